#pragma once
// The program-wide register of open report windows (and, while their show call runs, the
// search windows): entries in the order they were added, each under its window's key.
// The key is the decimal text of a number this process gives each window once and never
// again, so a key names one window for the program's whole run, even after the window is
// gone. The register only refers to its windows: removing an entry closes nothing, and a
// window deleted without being removed simply drops out of the walk.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace desk {

// The key of a window: given on first use and kept as the window's property.
[[nodiscard]] QString windowKey(QWidget& window);

class ReportWindows {
public:
    struct Entry {
        QString key;
        QPointer<QWidget> window;
    };

    // The one register of the program.
    static ReportWindows& Program();

    // Adds the window under its key; a window already registered keeps its place.
    void add(QWidget& window);
    // Removes the entry of that key; a missing key is ignored.
    void remove(const QString& key);
    [[nodiscard]] bool contains(const QString& key) const;
    // The entries whose window still exists, in insertion order: a copy, so a walk may
    // close windows and remove them while it runs.
    [[nodiscard]] std::vector<Entry> entries() const;
    [[nodiscard]] int count() const { return static_cast<int>(entries().size()); }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

// A window in the program's register for as long as this lives: the entry of a search
// window that is being shown goes however its show ends, an error included.
class RegisteredWhileShown {
public:
    explicit RegisteredWhileShown(QWidget& window) : key_(windowKey(window))
    {
        ReportWindows::Program().add(window);
    }
    ~RegisteredWhileShown() { ReportWindows::Program().remove(key_); }
    RegisteredWhileShown(const RegisteredWhileShown&) = delete;
    RegisteredWhileShown& operator=(const RegisteredWhileShown&) = delete;

private:
    QString key_;
};

} // namespace desk

#include "desk/common/ReportWindows.h"

#include <QVariant>

#include <algorithm>
#include <atomic>

namespace desk {

namespace {

constexpr const char* kKeyProperty = "qvWindowKey";

} // namespace

QString windowKey(QWidget& window)
{
    // Native handles are reused once a window is gone and do not exist for windows that
    // were never shown; a counter of our own names each window once.
    static std::atomic<qint64> next{1};
    QVariant key = window.property(kKeyProperty);
    if (!key.isValid()) {
        key = QString::number(next++);
        window.setProperty(kKeyProperty, key);
    }
    return key.toString();
}

ReportWindows& ReportWindows::Program()
{
    static ReportWindows windows;
    return windows;
}

void ReportWindows::add(QWidget& window)
{
    const QString key = windowKey(window);
    if (!contains(key)) entries_.push_back({key, &window});
}

void ReportWindows::remove(const QString& key)
{
    std::erase_if(entries_, [&](const Entry& entry) { return entry.key == key; });
}

bool ReportWindows::contains(const QString& key) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.key == key; });
}

std::vector<ReportWindows::Entry> ReportWindows::entries() const
{
    std::vector<Entry> alive;
    for (const Entry& entry : entries_)
        if (entry.window) alive.push_back(entry);
    return alive;
}

} // namespace desk

#pragma once
// The clipboard guard of a window whose version may not be copied: every 1500 ms it takes
// off the clipboard what this program put there, so that text copied out of the version
// does not stay to be pasted elsewhere. What another program owns is never touched, and
// the X11 primary selection is never written.
#include <QObject>
#include <QTimer>

namespace desk {

class ClipboardGuard : public QObject {
public:
    static constexpr int kInterval = 1500; // ms

    explicit ClipboardGuard(QObject* parent = nullptr);

    void start();
    [[nodiscard]] bool active() const { return timer_.isActive(); }
    // One tick: empties the clipboard when this program owns it.
    void Tick();

private:
    QTimer timer_;
};

// Puts text on the clipboard (not the primary selection) as plain text.
void putTextOnClipboard(const QString& text);

} // namespace desk

#include "desk/reportwin/ClipboardGuard.h"

#include "desk/common/CommandGuard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace desk {

ClipboardGuard::ClipboardGuard(QObject* parent) : QObject(parent)
{
    timer_.setInterval(kInterval);
    QObject::connect(&timer_, &QTimer::timeout, this, guarded(this, [this] { Tick(); }));
}

void ClipboardGuard::start()
{
    timer_.start();
}

void ClipboardGuard::Tick()
{
    // Emptying the clipboard whoever filled it would wipe what the user copied in other
    // programs every second and a half; only our own data can come from this version.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard && clipboard->ownsClipboard()) clipboard->clear(QClipboard::Clipboard);
}

void putTextOnClipboard(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear(QClipboard::Clipboard);
        clipboard->setText(text, QClipboard::Clipboard);
    }
}

} // namespace desk

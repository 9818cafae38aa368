#include "unhook/UninstallHook.h"

#include "platform/ui/MessageBox.h"
#include "platform/x11/Connection.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace {

const char* const kWarning =
    "The Quivra Client uninstall procedure will uninstall the following:\n"
    "          - All the registry entries for the client.\n"
    "          - All the executables and programs used by the client.\n"
    "\n"
    "Quivra client will not work on this machine as well as on any other workstation that "
    "uses these files.\n"
    "\n"
    "Are you sure you want to continue? (Click OK to continue, Cancel to exit from the "
    "uninstall).";

const char* const kCompleted =
    "The Quivra Client uninstall procedure has completed successfully.\n"
    "\n"
    "Note: Quivra Client uninstall may not remove the following items:\n"
    "\n"
    "   - Resource files created since the installation\n"
    "   - CacheRes directory- if any cached resources exist.\n"
    "You will need to manually remove these components to complete the uninstall.";

bool envSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt ends the process when its platform cannot start, so a display is looked for first:
// an explicit platform is trusted, else an X server must answer (or Wayland be named).
bool displayAvailable()
{
    if (envSet("QT_QPA_PLATFORM") || envSet("WAYLAND_DISPLAY")) return true;
    return x11::Connection::open().has_value();
}

// The uninstaller is usually no Qt program: the box then gets an application of its own
// for the length of the call.
class ScopedApplication {
public:
    ScopedApplication()
    {
        if (QApplication::instance() == nullptr && displayAvailable())
            app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    bool ready() const { return QApplication::instance() != nullptr; }

private:
    int argc_ = 1;
    char name_[10] = "qvunhook";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Only a window of this process can own the box; any other id shows it unowned.
QWidget* ownerWidget(std::uint32_t owner)
{
    return owner != 0 ? QWidget::find(static_cast<WId>(owner)) : nullptr;
}

} // namespace

extern "C" std::int32_t UninstInitialize(std::uint32_t owner, std::int32_t, std::int32_t)
{
    ScopedApplication app;
    if (!app.ready()) return -1;
    const std::int32_t answer =
        ui::MsgBox(QString::fromLatin1(kWarning), ui::vbOKCancel | ui::vbExclamation,
                   QString::fromLatin1(unhook::kCaption), ownerWidget(owner));
    return answer == ui::vbOK ? 0 : -1;
}

extern "C" std::int32_t UninstUnInitialize(std::uint32_t owner, std::int32_t, std::int32_t)
{
    ScopedApplication app;
    if (!app.ready()) return 0;
    (void)ui::MsgBox(QString::fromLatin1(kCompleted), ui::vbOKOnly | ui::vbInformation,
                     QString::fromLatin1(unhook::kCaption), ownerWidget(owner));
    return 0;
}

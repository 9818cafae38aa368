#include "unhook/UninstallHook.h"

#include "platform/ui/MessageBox.h"
#include "platform/win/Socket.h"
#include "platform/x11/Connection.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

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

std::string envValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// How long the display check waits for a display to answer. A display that does not
// answer in this time counts as none: no box can be shown on it.
constexpr std::chrono::seconds kDisplayCheckLimit(5);

// Whether a Wayland compositor takes a connection on the socket the session names.
bool waylandAnswers()
{
    std::string socketPath = envValue("WAYLAND_DISPLAY");
    if (socketPath.empty()) socketPath = "wayland-0";
    if (socketPath.front() != '/') {
        const std::string runtime = envValue("XDG_RUNTIME_DIR");
        if (runtime.empty()) return false;
        socketPath = runtime + "/" + socketPath;
    }
    win::Socket socket;
    return static_cast<bool>(socket.connectLocal(socketPath, kDisplayCheckLimit));
}

// Whether the X display answers within the limit: a server that takes the connection and
// then says nothing (a forwarded connection whose far end is gone) counts as silent.
bool xDisplayAnswers()
{
    return x11::Connection::open({}, kDisplayCheckLimit).has_value();
}

// Whether the display a platform shows its windows on answers now. Only the desktop
// platforms count: the others show nothing a user could answer (offscreen, minimal) or
// cannot be checked from here, and a box nobody can see would hold the uninstaller for
// ever.
bool displayAnswers(const QString& key)
{
    if (key == QLatin1String("xcb")) return xDisplayAnswers();
    if (key.startsWith(QLatin1String("wayland"))) return waylandAnswers();
    return false;
}

// Whether a platform plugin of that key is installed and loads (with what it needs).
bool pluginLoads(const QString& key)
{
    QStringList directories;
    for (const QString& path : QCoreApplication::libraryPaths())
        directories << path + QStringLiteral("/platforms");
    const QString own = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"));
    if (!own.isEmpty()) directories.prepend(own);
    for (const QString& directory : directories) {
        for (const QFileInfo& file : QDir(directory).entryInfoList(QDir::Files)) {
            QPluginLoader loader(file.absoluteFilePath());
            const QJsonArray keys = loader.metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            for (const QJsonValue& k : keys)
                if (k.toString().compare(key, Qt::CaseInsensitive) == 0 && loader.load())
                    return true;
        }
    }
    return false;
}

// The platforms to hand the toolkit, in its order of trial: those of QT_QPA_PLATFORM (the
// toolkit's own list, each maybe with options after a colon), else the session's Wayland
// and then X. The toolkit ends the process when none of the platforms it is given can
// start, so it is given only those whose display answers and whose plugin loads; empty
// when there is none, and then no box can be shown.
QString answeringPlatforms()
{
    const QString named = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    QStringList candidates;
    if (!named.isEmpty())
        candidates = named.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    else {
        if (!envValue("WAYLAND_DISPLAY").empty()) candidates << QStringLiteral("wayland");
        candidates << QStringLiteral("xcb");
    }
    QStringList answering;
    for (const QString& candidate : candidates) {
        const QString key = candidate.section(QLatin1Char(':'), 0, 0);
        if (displayAnswers(key) && pluginLoads(key)) answering << candidate;
    }
    return answering.join(QLatin1Char(';'));
}

// The uninstaller is usually no Qt program: the box then gets an application of its own
// for the length of the call, on a platform known to start.
class ScopedApplication {
public:
    ScopedApplication()
    {
        if (QApplication::instance() != nullptr) return;
        platforms_ = answeringPlatforms().toLocal8Bit();
        if (platforms_.isEmpty()) return;
        argv_[2] = platforms_.data();
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    ScopedApplication(const ScopedApplication&) = delete;
    ScopedApplication& operator=(const ScopedApplication&) = delete;

    bool ready() const { return QApplication::instance() != nullptr; }

private:
    QByteArray platforms_;
    char name_[10] = "qvunhook";
    char option_[10] = "-platform";
    int argc_ = 3;
    char* argv_[4] = {name_, option_, nullptr, nullptr};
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

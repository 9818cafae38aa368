#include "desk/common/LogonWindows.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace desk {

namespace {

// The server object's address: one clsServer stands for its registration for the main
// window's whole life, through every logon.
constexpr const char* kLogonProperty = "qvdesk.logonServer";

QVariant serverValue(const clsServer* server)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(server));
}

// Closes the bound windows whose server the predicate takes; false at the first that stays.
template <class Takes> bool closeBoundWindows(const Takes& takes)
{
    std::vector<QPointer<QWidget>> bound;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QVariant value = window->property(kLogonProperty);
        if (value.isValid() && takes(value)) bound.emplace_back(window);
    }
    for (const QPointer<QWidget>& window : bound) {
        // Gone with an earlier one that closed it. A hidden one (a search that handed over
        // to its versions) is closed all the same.
        if (!window) continue;
        if (!window->close()) return false;
    }
    return true;
}

} // namespace

void bindToLogon(QWidget& window, const clsServer* server)
{
    if (server) window.setProperty(kLogonProperty, serverValue(server));
}

bool closeLogonWindows(const clsServer& server)
{
    const QVariant value = serverValue(&server);
    return closeBoundWindows([&](const QVariant& bound) { return bound == value; });
}

bool closeAllLogonWindows()
{
    return closeBoundWindows([](const QVariant&) { return true; });
}

} // namespace desk

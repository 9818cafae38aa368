// qvdesk: the Quivra desktop client. It reads no command line; its machine settings and
// server registrations come from the registry, and it runs until its main window closes.
#include "desk/app/SubMain.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/CurrentRowChosen.h"
#include "platform/ui/WindowsOnScreen.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QvDesk"));
    QApplication::setDesktopFileName(QStringLiteral("qvdesk"));
    ui::setAppTitle(QStringLiteral("QvDesk"));
    ui::keepWindowsOnScreen();
    ui::chooseCurrentRows();
    desk::SubMain::Main();
    return QApplication::exec();
}

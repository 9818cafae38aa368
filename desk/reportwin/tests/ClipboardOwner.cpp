// Another program on the X display that owns the clipboard: it puts a text there, says
// "owning", and answers "check" with whether it still owns the clipboard and, while it
// does, what the clipboard holds, until its input ends.
#include <QApplication>
#include <QClipboard>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("FROM ANOTHER PROGRAM"), QClipboard::Clipboard);
    std::cout << "owning" << std::endl;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            app.quit();
            return;
        }
        // Only its own text is read: asking the owner for another's would wait on the test,
        // which waits on this answer.
        if (line == "check" && clipboard->ownsClipboard())
            std::cout << "owner " << clipboard->text(QClipboard::Clipboard).toStdString()
                      << std::endl;
        else if (line == "check")
            std::cout << "not-owner" << std::endl;
        else
            std::cout << "?" << std::endl;
    });
    return app.exec();
}

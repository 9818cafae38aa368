#pragma once
// Typing a PDF file's password into the reader that was started on it. The reader's
// "Password" window is looked for on a timer (a bounded number of tries, no event loop of
// its own); the password is typed through Typomat only into a "Password" window of the
// reader's own processes, and only while no other program shows one (the windows of the
// other readers its report window started are not another program's), so that it never
// reaches another program. It is never put on a command line, in a log or in a box, and is
// wiped when typed or given up; a password given up is reported. The object goes with its
// report window, and the search with it.
#include "desk/reportwin/ReaderProcesses.h"

#include <QString>
#include <QTimer>

#include <functional>

#include <sys/types.h>

namespace desk {

// The text as Typomat key names, so that its command characters (+ ^ % @ ~ ( ) { }) are
// typed as themselves.
[[nodiscard]] QString literalKeys(const QString& text);
// The key string typed into the password window: the password and Enter.
[[nodiscard]] QString passwordKeyString(const QString& password);

class ReaderPassword {
public:
    // Starts looking for the window of `reader` (the started program's processes). `ours`
    // tells the processes of the other readers the same window started, whose Password
    // windows are not another program's: each of them gets its own hand-off. `givenUp` runs
    // when the password could not be typed (no window of the reader's within the tries, the
    // keys could not be sent, or the typing stopped before its end).
    ReaderPassword(ReaderProcesses reader, QString password, std::function<bool(pid_t)> ours,
                   std::function<void()> givenUp, int tries = kTries);
    ~ReaderPassword();
    ReaderPassword(const ReaderPassword&) = delete;
    ReaderPassword& operator=(const ReaderPassword&) = delete;

    [[nodiscard]] bool pending() const { return timer_.isActive(); }
    // The looks taken so far.
    [[nodiscard]] int tries() const { return tries_; }
    [[nodiscard]] const ReaderProcesses& reader() const { return reader_; }

    static constexpr int kTries = 300;
    static constexpr int kIntervalMs = 100;

private:
    void tick();
    void finish();
    void giveUp();

    ReaderProcesses reader_;
    QString password_;
    std::function<bool(pid_t)> ours_;
    std::function<void()> givenUp_;
    int limit_ = kTries;
    int tries_ = 0;
    QTimer timer_;
};

} // namespace desk

/*
 * Waits for a PDF reader's password window and types the password into it. A timer calls tick(),
 * which looks through the top-level windows and either leaves the matter to the next tick, types,
 * or gives up. Both endings pass through finish(), which stops the timer and wipes the stored
 * password, so a password is handed to Typomat at most once. Only giving up runs the caller's
 * callback.
 */
#include "desk/reportwin/ReaderPassword.h"

#include "components/typomat/TypomatLib.h"
#include "desk/common/CommandGuard.h"
#include "desk/reportwin/BstrText.h"
#include "platform/com/Activation.h"
#include "platform/x11/Connection.h"
#include "platform/x11/WindowControl.h"
#include "platform/x11/WindowList.h"

namespace desk {

namespace {

const QString kPasswordTitle = QStringLiteral("Password");

// The characters are overwritten before the text is released, because clear() alone would leave
// them readable in the freed memory.
void wipe(QString& text)
{
    text.fill(QLatin1Char(' '));
    text.clear();
}

} // namespace

// Builds a new text in one pass over the input, so the braces it adds are not escaped again: "a+{"
// becomes "a{PLUS}{LEFTBRACE}".
QString literalKeys(const QString& text)
{
    QString keys;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '+': keys += QStringLiteral("{PLUS}"); break;
        case '^': keys += QStringLiteral("{CARET}"); break;
        case '%': keys += QStringLiteral("{PERCENT}"); break;
        case '@': keys += QStringLiteral("{AT}"); break;
        case '~': keys += QStringLiteral("{TILDE}"); break;
        case '(': keys += QStringLiteral("{LEFTPAREN}"); break;
        case ')': keys += QStringLiteral("{RIGHTPAREN}"); break;
        case '{': keys += QStringLiteral("{LEFTBRACE}"); break;
        case '}': keys += QStringLiteral("{RIGHTBRACE}"); break;
        default: keys += c;
        }
    }
    return keys;
}

// Only the password goes through literalKeys(); the parts around it must keep their braces to work
// as commands. The password "a+1" ends the string as "a{PLUS}1{ENTER}".
QString passwordKeyString(const QString& password)
{
    return QStringLiteral("{DELAYI=1000}{ACTIVATE Password}{DELAY=20}") + literalKeys(password) +
           QStringLiteral("{ENTER}");
}

ReaderPassword::ReaderPassword(ReaderProcesses reader, QString password,
                               std::function<bool(pid_t)> ours, std::function<void()> givenUp,
                               int tries)
    : reader_(reader), password_(std::move(password)), ours_(std::move(ours)),
      givenUp_(std::move(givenUp)), limit_(tries)
{
    // The first look comes one interval after construction. With the default limit, 300 looks at
    // 100 ms each make about 30 seconds.
    timer_.setInterval(kIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, guarded(nullptr, [this] { tick(); }));
    timer_.start();
}

ReaderPassword::~ReaderPassword()
{
    // Covers a search still running when its report window goes; after finish() the text is
    // already empty.
    wipe(password_);
}

void ReaderPassword::tick()
{
    // Counted before looking, so a tick that finds no display connection uses up a try as well.
    // With a limit of 300, the 301st tick gives up without a look.
    if (++tries_ > limit_) {
        giveUp();
        return;
    }
    const std::optional<x11::Connection> connection = x11::Connection::open();
    if (!connection) return;
    // Every top-level "Password" window must be this reader's or another reader's of the same
    // report window: another program's would be as likely to get the keys.
    x11::WindowId mine = 0;
    for (const x11::WindowId window : x11::topLevelWindows(*connection)) {
        const QString title = QString::fromStdString(x11::windowTitle(*connection, window));
        if (title.compare(kPasswordTitle, Qt::CaseInsensitive) != 0) continue;
        const pid_t pid = x11::windowPid(*connection, window);
        if (reader_.contains(pid)) {
            // The first matching window is kept, but the loop runs on, since a window of another
            // program may still follow in the list.
            if (!mine) mine = window;
        } else if (!ours_ || !ours_(pid)) {
            // This only skips the current tick: the other program's window may be gone at the next
            // one.
            return;
        }
    }
    if (!mine || !x11::activate(*connection, mine)) return;
    com::ComPtr<typomat::IQVTypomat> typist;
    if (win::FAILED(com::CoCreateInstance(typomat::CLSID_QVTypomat, typist)) || !typist) {
        giveUp();
        return;
    }
    // The escaped string is a second copy of the password, so it is wiped right after the call,
    // before the result is checked and on either outcome.
    QString keys = passwordKeyString(password_);
    const com::HRESULT typed = typist->Typomat(bstrOf(keys).get(), 0);
    wipe(keys);
    // Only S_OK is the whole password and Enter typed: a typing that stopped before its end
    // (the focus gone midway) handed the reader nothing it can use.
    if (typed != win::S_OK) {
        giveUp();
        return;
    }
    finish();
}

void ReaderPassword::finish()
{
    timer_.stop();
    wipe(password_);
}

void ReaderPassword::giveUp()
{
    // Stopped and wiped first, so the callback already finds pending() false and no further tick
    // can follow.
    finish();
    if (givenUp_) givenUp_();
}

} // namespace desk

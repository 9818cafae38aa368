#include "desk/reportwin/ReaderPassword.h"

#include "components/typomat/TypomatLib.h"
#include "desk/common/AutomationText.h"
#include "platform/com/Activation.h"
#include "platform/x11/Connection.h"
#include "platform/x11/WindowControl.h"
#include "platform/x11/WindowList.h"

#include <QFile>

namespace desk {

namespace {

const QString kPasswordTitle = QStringLiteral("Password");

// The parent of a process, from its /proc entry; 0 when it cannot be read.
pid_t parentOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold blanks: the fields after its last ")".
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? static_cast<pid_t>(fields[1].toInt()) : 0;
}

void wipe(QString& text)
{
    text.fill(QLatin1Char(' '));
    text.clear();
}

} // namespace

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

QString passwordKeyString(const QString& password)
{
    return QStringLiteral("{DELAYI=1000}{ACTIVATE Password}{DELAY=20}") + literalKeys(password) +
           QStringLiteral("{ENTER}");
}

bool inProcessTree(pid_t pid, pid_t root)
{
    // A chain deeper than this is no reader's.
    for (int depth = 0; pid > 1 && depth < 32; ++depth) {
        if (pid == root) return true;
        pid = parentOf(pid);
    }
    return false;
}

ReaderPassword::ReaderPassword(pid_t reader, QString password)
    : reader_(reader), password_(std::move(password))
{
    timer_.setInterval(kIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start();
}

ReaderPassword::~ReaderPassword()
{
    wipe(password_);
}

void ReaderPassword::tick()
{
    if (++tries_ > kTries) {
        finish();
        return;
    }
    const std::optional<x11::Connection> connection = x11::Connection::open();
    if (!connection) return;
    // Every top-level "Password" window must be the reader's: another program's would be
    // as likely to get the keys.
    x11::WindowId ours = 0;
    for (const x11::WindowId window : x11::topLevelWindows(*connection)) {
        const QString title = QString::fromStdString(x11::windowTitle(*connection, window));
        if (title.compare(kPasswordTitle, Qt::CaseInsensitive) != 0) continue;
        if (!inProcessTree(x11::windowPid(*connection, window), reader_)) return;
        if (!ours) ours = window;
    }
    if (!ours || !x11::activate(*connection, ours)) return;
    com::ComPtr<typomat::IQVTypomat> typist;
    if (win::SUCCEEDED(com::CoCreateInstance(typomat::CLSID_QVTypomat, typist)) && typist) {
        QString keys = passwordKeyString(password_);
        (void)typist->Typomat(toBstr(keys).get(), 0);
        wipe(keys);
    }
    finish();
}

void ReaderPassword::finish()
{
    timer_.stop();
    wipe(password_);
}

} // namespace desk

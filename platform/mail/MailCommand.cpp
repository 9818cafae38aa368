#include "platform/mail/MailCommand.h"

#include "platform/mail/MimeMessage.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>

#include <unistd.h>

namespace mail {

namespace {

constexpr int kStartMilliseconds = 30000;
// A composer that fails (no mail program for the desktop) says so at once; one that is
// still running after this has the message in front of the user, and is left to it.
constexpr int kHandOverMilliseconds = 5000;
// A sendmail command queues the message and ends; one that hangs must not hold the
// program for ever.
constexpr int kSendmailMilliseconds = 120000;
// The message goes to the sendmail command in pieces of this size, each waited for at most
// this long before the progress and the user's Cancel are looked at again.
constexpr qsizetype kSendmailPieceBytes = 64 * 1024;
constexpr int kPollMilliseconds = 100;

QString endedText(const QString& program, QProcess& process)
{
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("The mail program '%1' stopped abnormally.").arg(program);
    QString text = QStringLiteral("The mail program '%1' ended with code %2.")
                       .arg(program)
                       .arg(process.exitCode());
    if (!errors.isEmpty()) text += QLatin1Char(' ') + errors.left(255);
    return text;
}

QString notStartedText(const QString& program)
{
    return QStringLiteral("The mail program '%1' could not be started.").arg(program);
}

// A composer still open when the program ends holds the user's unsent message, and a
// destroyed QProcess kills its process: the handles of running composers are kept here,
// never destroyed, and each is let go when its composer ends.
class RunningComposers {
public:
    static void keep(QProcess* process)
    {
        {
            std::lock_guard lock(mutex());
            handles().insert(process);
        }
        QObject::connect(process, &QProcess::finished, process, [process] {
            {
                std::lock_guard lock(mutex());
                handles().erase(process);
            }
            process->deleteLater();
        });
    }

private:
    static std::set<QProcess*>& handles()
    {
        static auto* running = new std::set<QProcess*>;
        return *running;
    }
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
};

} // namespace

QStringList composerArguments(const Message& message)
{
    QStringList arguments{QStringLiteral("--utf8")};
    for (const QString& cc : message.cc)
        arguments << QStringLiteral("--cc") << cc;
    arguments << QStringLiteral("--subject") << message.subject;
    arguments << QStringLiteral("--body") << message.body;
    for (const QString& path : message.attachments)
        arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    arguments << message.to;
    return arguments;
}

SendResult composeInDesktopClient(const QString& composer, const Message& message,
                                  qint64* composerPid)
{
    if (composerPid) *composerPid = 0;
    if (const QString problem = unreadableAttachment(message); !problem.isEmpty())
        return SendResult::failed(problem);
    // A composer that stays open must not hold the program: past the hand-over it is left
    // running, its handle kept until it ends.
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    // The session marks the mail program a launcher starts as started for this message, also
    // once the launcher has ended.
    process->setChildProcessModifier([] { ::setsid(); });
    process->start(composer, composerArguments(message));
    if (!process->waitForStarted(kStartMilliseconds))
        return SendResult::failed(notStartedText(composer));
    if (composerPid) *composerPid = process->processId();
    if (!process->waitForFinished(kHandOverMilliseconds)) {
        RunningComposers::keep(process.release());
        return SendResult::sent();
    }
    const bool failed = process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0;
    return failed ? SendResult::failed(endedText(composer, *process)) : SendResult::sent();
}

SendResult sendBySendmail(const QString& sendmail, const QByteArray& mime, SendProgress* progress)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(sendmail, {QStringLiteral("-i"), QStringLiteral("-t")});
    if (!process.waitForStarted(kStartMilliseconds))
        return SendResult::failed(notStartedText(sendmail));
    const QDeadlineTimer deadline(kSendmailMilliseconds);
    const auto stop = [&] {
        process.kill();
        process.waitForFinished(kStartMilliseconds);
    };
    const auto unfinished = [&] {
        stop();
        return SendResult::failed(
            QStringLiteral("The mail program '%1' did not finish.").arg(sendmail));
    };
    // The message goes in pieces, so that the progress is told and a Cancel is seen while the
    // program takes it. A program ended before the message's end says why by its exit.
    qsizetype handed = 0;
    while ((handed < mime.size() || process.bytesToWrite() > 0) &&
           process.state() == QProcess::Running) {
        // The program is killed before it has the message's end, and so queues none of it.
        if (progress && progress->cancelled.load()) {
            stop();
            return SendResult::cancelled();
        }
        if (deadline.hasExpired()) return unfinished();
        if (process.bytesToWrite() == 0) {
            const qsizetype piece = std::min(kSendmailPieceBytes, mime.size() - handed);
            if (process.write(mime.constData() + handed, piece) != piece) break;
            handed += piece;
        }
        if (!process.waitForBytesWritten(kPollMilliseconds) &&
            process.error() == QProcess::WriteError)
            break;
        if (progress) progress->sent.store(handed - process.bytesToWrite());
    }
    // Once the whole message is the program's, a Cancel no longer takes it back: the program's
    // answer is waited for.
    process.closeWriteChannel();
    if (process.state() != QProcess::NotRunning &&
        !process.waitForFinished(static_cast<int>(std::max<qint64>(0, deadline.remainingTime()))))
        return unfinished();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return SendResult::failed(endedText(sendmail, process));
    // A program that ended well before it had the whole message has sent none of it whole.
    if (handed < mime.size() || process.bytesToWrite() > 0)
        return SendResult::failed(
            QStringLiteral("The mail program '%1' ended before it took the whole message.")
                .arg(sendmail));
    return SendResult::sent();
}

} // namespace mail

#include "platform/mail/MailCommand.h"

#include "platform/mail/MimeMessage.h"

#include <QFileInfo>
#include <QProcess>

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

SendResult sendBySendmail(const QString& sendmail, const QByteArray& mime)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(sendmail, {QStringLiteral("-i"), QStringLiteral("-t")});
    if (!process.waitForStarted(kStartMilliseconds))
        return SendResult::failed(notStartedText(sendmail));
    process.write(mime);
    process.closeWriteChannel();
    if (!process.waitForFinished(kSendmailMilliseconds)) {
        process.kill();
        process.waitForFinished(kStartMilliseconds);
        return SendResult::failed(
            QStringLiteral("The mail program '%1' did not finish.").arg(sendmail));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return SendResult::failed(endedText(sendmail, process));
    return SendResult::sent();
}

} // namespace mail

#include "platform/ui/Process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace ui {

namespace {

class QtProcessLauncher final : public ProcessLauncher {
public:
    bool startProgram(const QString& program, const QStringList& arguments, qint64* pid) override
    {
        if (program.isEmpty()) return false;
        return QProcess::startDetached(program, arguments, QString(), pid);
    }

    bool openDocument(const QString& opener, const QString& path, int* exitStatus,
                      qint64* pid) override
    {
        if (path.isEmpty()) return false;
        const QString program = opener.isEmpty() ? QStringLiteral("xdg-open") : opener;
        // An absolute path never begins with "-", so it cannot be read as an option.
        const QStringList arguments{QFileInfo(path).absoluteFilePath()};
        if (!exitStatus) return QProcess::startDetached(program, arguments);
        auto* process = new QProcess(QCoreApplication::instance());
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        // The session marks what the opener starts as started by it, also once it has ended.
        process->setChildProcessModifier([] { ::setsid(); });
        // Nothing is said to it, and what it says is not read: an open pipe would hold an
        // opener that reads its input, or the program it leaves running, for ever.
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(program, arguments);
        if (!process->waitForStarted()) {
            process->deleteLater();
            return false;
        }
        if (pid) *pid = process->processId();
        // An opener that runs the program in front of it would block the caller for as
        // long; after this it is taken as having opened the document and goes on alone.
        constexpr int kOpenerWaitMs = 5000;
        if (!process->waitForFinished(kOpenerWaitMs)) {
            *exitStatus = 0;
            return true;
        }
        if (process->exitStatus() != QProcess::NormalExit) return false;
        *exitStatus = process->exitCode();
        return true;
    }
};

} // namespace

template <> ServiceSlot<ProcessLauncher>& Service<ProcessLauncher>::slot()
{
    static ServiceSlot<ProcessLauncher> instance(
        []() -> std::shared_ptr<ProcessLauncher> { return std::make_shared<QtProcessLauncher>(); });
    return instance;
}

bool startProgram(const QString& program, const QStringList& arguments, qint64* pid)
{
    return ProcessLauncher::current()->startProgram(program, arguments, pid);
}

bool openDocument(const QString& path, const QString& opener, int* exitStatus, qint64* pid)
{
    return ProcessLauncher::current()->openDocument(opener, path, exitStatus, pid);
}

} // namespace ui

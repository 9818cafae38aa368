#include "platform/ui/Process.h"

#include <QFileInfo>
#include <QProcess>

namespace ui {

namespace {

class QtProcessLauncher final : public ProcessLauncher {
public:
    bool startProgram(const QString& program, const QStringList& arguments, qint64* pid) override
    {
        if (program.isEmpty()) return false;
        return QProcess::startDetached(program, arguments, QString(), pid);
    }

    bool openDocument(const QString& path) override
    {
        if (path.isEmpty()) return false;
        // An absolute path never begins with "-", so it cannot be read as an option.
        return QProcess::startDetached(QStringLiteral("xdg-open"),
                                       {QFileInfo(path).absoluteFilePath()});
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

bool openDocument(const QString& path)
{
    return ProcessLauncher::current()->openDocument(path);
}

} // namespace ui

#include "desk/reportwin/ReaderProcesses.h"

#include "platform/win/OrdinaryFile.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace desk {

namespace {

// The parent of a process, from its /proc entry; 0 when it cannot be read.
pid_t parentOf(pid_t pid)
{
    std::string text;
    if (!win::readWholeFile("/proc/" + std::to_string(pid) + "/stat", text)) return 0;
    const QByteArray line = QByteArray::fromStdString(text);
    // The command name in parentheses may hold blanks: the fields after its last ")".
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? static_cast<pid_t>(fields[1].toInt()) : 0;
}

pid_t sessionOf(pid_t pid)
{
    const pid_t session = ::getsid(pid);
    return session > 0 ? session : 0;
}

} // namespace

bool inProcessTree(pid_t pid, pid_t root)
{
    // A chain deeper than this is no reader's.
    for (int depth = 0; pid > 1 && depth < 32; ++depth) {
        if (pid == root) return true;
        pid = parentOf(pid);
    }
    return false;
}

ReaderProcesses::ReaderProcesses(pid_t started)
    : ReaderProcesses(started, started > 0 ? sessionOf(started) : 0)
{
}

ReaderProcesses::ReaderProcesses(pid_t started, pid_t session) : root_(started)
{
    // A program left in this program's session shares it with everything started from the
    // same terminal or desktop: the session then tells nothing.
    if (session > 0 && session != sessionOf(::getpid())) session_ = session;
}

bool ReaderProcesses::contains(pid_t pid) const
{
    if (empty() || pid <= 0) return false;
    if (inProcessTree(pid, root_)) return true;
    return session_ != 0 && sessionOf(pid) == session_;
}

} // namespace desk

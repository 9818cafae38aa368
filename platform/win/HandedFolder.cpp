#include "platform/win/HandedFolder.h"

#include "platform/win/OrdinaryFile.h"
#include "platform/win/Paths.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/UserPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace win {

namespace {

constexpr std::string_view kRecordName = ".handed-to";

struct ProcessStat {
    unsigned long long start = 0; // clock ticks after boot
    pid_t session = 0;
};

// The start time and session of a process, from its /proc entry.
std::optional<ProcessStat> statOf(pid_t pid)
{
    std::string line;
    if (!readWholeFile("/proc/" + std::to_string(pid) + "/stat", line)) return std::nullopt;
    // The command name in parentheses may hold blanks: the fields after its last ")".
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::vector<std::string> after;
    for (std::string field; fields >> field;)
        after.push_back(field);
    // state, ppid, pgrp, session, ... starttime is the 20th field after the name.
    if (after.size() < 20) return std::nullopt;
    ProcessStat stat;
    stat.session = static_cast<pid_t>(std::atol(after[3].c_str()));
    stat.start = std::strtoull(after[19].c_str(), nullptr, 10);
    return stat;
}

bool sessionRuns(pid_t session)
{
    DIR* proc = ::opendir("/proc");
    if (!proc) return true; // what cannot be asked is taken as running: nothing is lost
    bool found = false;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        const auto stat = statOf(static_cast<pid_t>(pid));
        if (stat && stat->session == session) {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

// The folders whose hand-over could not be written into them, by normalFolderPath. Never
// destroyed: an exit handler asks it.
std::set<std::string>& unrecorded()
{
    static auto* folders = new std::set<std::string>;
    return *folders;
}

std::mutex& unrecordedMutex()
{
    static std::mutex mutex;
    return mutex;
}

struct Receiver {
    pid_t pid = 0;
    unsigned long long start = 0;
    pid_t session = 0;
};

// The receivers a folder's record names. It is read as a plain file only, never through a
// link nor from a pipe that would hold the clean-up for ever, and only as far as a record
// of many hand-overs goes.
std::optional<std::vector<Receiver>> receiversOf(const std::string& folder)
{
    const UniqueFd fd =
        openOrdinaryFile(joinPath(folder, std::string(kRecordName)), nullptr, false);
    if (!fd) return std::nullopt;
    constexpr std::size_t kMostRecord = 64 * 1024;
    std::string text(kMostRecord, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    std::istringstream in(text);
    std::vector<Receiver> receivers;
    for (Receiver r; in >> r.pid >> r.start >> r.session;)
        receivers.push_back(r);
    return receivers;
}

// Whether the session `session` is still the one the files were handed to. A process id is
// not given again while a session of that id lives, so a process that now has the id and
// was not its leader at the hand-over (recorded with its start time) shows that session
// ended and the id was taken again.
bool sameSession(pid_t session, const std::vector<Receiver>& recorded)
{
    const auto leader = statOf(session);
    if (!leader) return true;
    for (const Receiver& r : recorded)
        if (r.pid == session && r.start != 0 && r.start == leader->start) return true;
    return false;
}

bool runs(const Receiver& r, const std::vector<Receiver>& recorded)
{
    if (r.pid > 0) {
        const auto stat = statOf(r.pid);
        if (stat && stat->start == r.start) return true;
    }
    return r.session > 0 && sameSession(r.session, recorded) && sessionRuns(r.session);
}

bool anyRuns(const std::vector<Receiver>& recorded)
{
    for (const Receiver& r : recorded)
        if (runs(r, recorded)) return true;
    return false;
}

std::string recordLine(const Receiver& r)
{
    return std::to_string(r.pid) + ' ' + std::to_string(r.start) + ' ' + std::to_string(r.session) +
           '\n';
}

} // namespace

void recordHandOver(const std::string& folder, pid_t receiver, pid_t session)
{
    Receiver r;
    if (receiver > 0) {
        r.pid = receiver;
        const auto stat = statOf(receiver);
        r.start = stat ? stat->start : 0;
        if (session < 0) {
            // This program's own session is shared with everything started from the same
            // desktop: it would keep the folder for as long as the desktop runs.
            const pid_t own = ::getsid(0);
            session = stat && stat->session != own ? stat->session : 0;
        }
    }
    r.session = session > 0 ? session : 0;
    std::string line = recordLine(r);
    // The session's leader, running now, is recorded with its start time: a later process
    // with its id is then told from it.
    if (r.session > 0 && r.session != r.pid)
        if (const auto leader = statOf(r.session))
            line += recordLine({r.session, leader->start, r.session});
    // The folder is this program's alone; the record is never followed through a link.
    UserPath record;
    UniqueFd fd;
    if (record.resolve(joinPath(folder, std::string(kRecordName)), UserPath::LastLink::Refuse) == 0)
        fd = record.openOrCreate(O_WRONLY | O_APPEND, 0600);
    if (fd && ::write(fd.get(), line.data(), line.size()) == static_cast<ssize_t>(line.size()))
        return;
    // Not written down (a full disk): this program's end still leaves the folder, as for a
    // receiver not known, and the next start's sweep takes it.
    const std::lock_guard guard(unrecordedMutex());
    unrecorded().insert(normalFolderPath(folder));
}

bool keptAtOwnEnd(const std::string& folder)
{
    {
        const std::lock_guard guard(unrecordedMutex());
        if (unrecorded().contains(normalFolderPath(folder))) return true;
    }
    const auto receivers = receiversOf(folder);
    if (!receivers) return false;
    // A receiver not known, or one that had ended by the hand-over (no start time), may have
    // handed the files to a program this one cannot name.
    for (const Receiver& r : *receivers)
        if (r.pid == 0 || r.start == 0) return true;
    return anyRuns(*receivers);
}

bool keptBySweep(const std::string& folder)
{
    const auto receivers = receiversOf(folder);
    return receivers && anyRuns(*receivers);
}

} // namespace win

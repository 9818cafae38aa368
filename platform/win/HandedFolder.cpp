#include "platform/win/HandedFolder.h"

#include "platform/win/Paths.h"
#include "platform/win/UniqueFd.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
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
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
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

struct Receiver {
    pid_t pid = 0;
    unsigned long long start = 0;
    pid_t session = 0;
};

std::optional<std::vector<Receiver>> receiversOf(const std::string& folder)
{
    std::ifstream in(joinPath(folder, std::string(kRecordName)));
    if (!in) return std::nullopt;
    std::vector<Receiver> receivers;
    for (Receiver r; in >> r.pid >> r.start >> r.session;)
        receivers.push_back(r);
    return receivers;
}

bool runs(const Receiver& r)
{
    if (r.pid > 0) {
        const auto stat = statOf(r.pid);
        if (stat && stat->start == r.start) return true;
    }
    return r.session > 0 && sessionRuns(r.session);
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
    const std::string line = std::to_string(r.pid) + ' ' + std::to_string(r.start) + ' ' +
                             std::to_string(r.session) + '\n';
    // The folder is this program's alone; the record is never followed through a link.
    const UniqueFd fd(::open(joinPath(folder, std::string(kRecordName)).c_str(),
                             O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd) (void)!::write(fd.get(), line.data(), line.size());
}

bool keptAtOwnEnd(const std::string& folder)
{
    const auto receivers = receiversOf(folder);
    return receivers && std::any_of(receivers->begin(), receivers->end(), [](const Receiver& r) {
               return (r.pid == 0 && r.session == 0) || runs(r);
           });
}

bool keptBySweep(const std::string& folder)
{
    const auto receivers = receiversOf(folder);
    return receivers && std::any_of(receivers->begin(), receivers->end(), runs);
}

} // namespace win

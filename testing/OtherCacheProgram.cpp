/*
 * Forks a child that makes a cache folder and stays alive until told to end. One pipe brings the
 * folder's name to the parent, and closing the other tells the child to finish. The constructor
 * returns only after the name's line has come or the child has gone.
 */
#include "testing/OtherCacheProgram.h"

#include "platform/win/ProgramCacheFolder.h"

#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

OtherCacheProgram::OtherCacheProgram(const std::string& cacheDirectory)
{
    int toParent[2];
    int toChild[2];
    if (::pipe(toParent) != 0) return;
    if (::pipe(toChild) != 0) {
        ::close(toParent[0]);
        ::close(toParent[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(toParent[0]);
        ::close(toChild[1]);
        const auto folder = win::programCacheFolder(cacheDirectory);
        // Written and closed before the name is sent, so the file is there by the time the
        // constructor returns.
        if (folder) std::ofstream(*folder + "/r1.pdf") << "%PDF";
        const std::string said = folder.value_or("") + "\n";
        [[maybe_unused]] const auto written = ::write(toParent[1], said.data(), said.size());
        char c;
        // No byte is ever sent: the read returns when the last write end closes, which is why the
        // child closed its own copy.
        [[maybe_unused]] const auto read = ::read(toChild[0], &c, 1); // until finish()
        ::_exit(0);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    // Set before the fork is checked, so that finish() closes it after a failed fork too.
    finish_ = toChild[1];
    if (pid_ < 0) {
        ::close(toParent[0]);
        return;
    }
    char c;
    while (::read(toParent[0], &c, 1) == 1 && c != '\n')
        folder_ += c;
    ::close(toParent[0]);
}

void OtherCacheProgram::finish()
{
    if (finish_ >= 0) ::close(finish_);
    // Reset, like pid_ below, so that the destructor's call after an explicit finish() does
    // nothing.
    finish_ = -1;
    if (pid_ <= 0) return;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

} // namespace qvtest

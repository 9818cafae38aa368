/*
 * Saves the variable's value, replaces it, and restores it on destruction; objects that overlap
 * must therefore go in reverse order.
 */
#include "testing/TempIpcDirectory.h"

#include <cstdlib>

namespace qvtest {

namespace {
constexpr const char* kVariable = "QUIVRA_IPC_DIR";
}

TempIpcDirectory::TempIpcDirectory() : path_(dir_.file("ipc"))
{
    // previous_ stays empty only when the variable was unset.
    if (const char* old = std::getenv(kVariable)) previous_ = old;
    ::setenv(kVariable, path_.c_str(), 1);
}

TempIpcDirectory::~TempIpcDirectory()
{
    if (previous_)
        ::setenv(kVariable, previous_->c_str(), 1);
    else
        ::unsetenv(kVariable);
}

} // namespace qvtest

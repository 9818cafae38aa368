/*
 * Swaps the variable for the object's lifetime; overlapping objects must go in reverse order.
 */
#include "testing/TempRegistry.h"

#include <cstdlib>

namespace qvtest {

namespace {
constexpr const char* kVariable = "QUIVRA_REGISTRY";
}

TempRegistry::TempRegistry()
{
    // Copied, because setenv() may invalidate getenv()'s pointer.
    if (const char* old = std::getenv(kVariable)) previous_ = old;
    ::setenv(kVariable, dir_.path().c_str(), 1);
}

TempRegistry::~TempRegistry()
{
    if (previous_)
        ::setenv(kVariable, previous_->c_str(), 1);
    else
        ::unsetenv(kVariable);
}

} // namespace qvtest

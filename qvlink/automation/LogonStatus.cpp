#include "qvlink/automation/LogonStatus.h"

namespace qvlink {

namespace {

struct CodeIstat {
    std::int32_t code;
    std::int32_t istat;
};

constexpr CodeIstat kLogonIstats[] = {
    {3, -2},   // the logon port cannot be reached
    {6, -11},  // transport failure, or status 3
    {7, -4},   // invalid user id or password
    {8, -9},   // status 42
    {9, -10},  // status 44
    {10, -6},  // the password has expired
    {11, -7},  // the new password breaks the rules
    {12, -8},  // status 51, the new password breaks the rules
    {14, -13}, // the user id is disabled
    {15, -14}, // outside the user id's active dates
};

constexpr std::int32_t kOtherFailure = -5;

} // namespace

std::int32_t logonIstat(std::int32_t exceptionCode)
{
    for (const CodeIstat& entry : kLogonIstats)
        if (entry.code == exceptionCode) return entry.istat;
    return kOtherFailure;
}

} // namespace qvlink

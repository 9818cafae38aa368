#pragma once
// The status a logon member answers for the code of the exception a failed logon raised.
#include <cstdint>

namespace qvlink {

std::int32_t logonIstat(std::int32_t exceptionCode);

} // namespace qvlink

#pragma once
// The logon of CLERK as the protocol's tables lay it out, for tests that talk to a scripted
// peer: the request a session sends and the reply that logs it on.

namespace qvtest {

// CLERK / clerk1, no change, client type 1.
inline const char* const kLogonRequest = R"(
    ca 20000000
    434c45524b 00000000      # user id, 9 bytes
    636c65726b31 000000      # password, 9 bytes
    00                       # change flag
    000000000000000000       # new password, 9 bytes
    01000000                 # client type
)";

// Client id 0x12345678, authority '2', department ACCOUNTS, show-logon 1.
inline const char* const kLogonReply = R"(
    ffff 1f00
    02 ca 0000
    78563412
    32
    4143434f554e5453 00000000000000000000000000
    01
)";

} // namespace qvtest

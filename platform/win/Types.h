#pragma once
// Fixed-width names for the Win32 integer types the system's code is written in.
// The system's `long` is 32 bits wide; these aliases keep that true on LP64 Linux.
#include <cstdint>

namespace win {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using BOOL = std::int32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;

constexpr BOOL TRUE_ = 1;
constexpr BOOL FALSE_ = 0;

} // namespace win

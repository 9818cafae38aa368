#pragma once
// The two calls an uninstaller makes around its removal of the client: one warning box
// before anything is removed, one notice after. The library keeps no state and removes
// nothing itself.
//
// The owner is a native window id (0 for none). A box that cannot be shown (no display
// to show it on) makes UninstInitialize answer as Cancel does.
#include <cstdint>

extern "C" {

// 0 when the user chose OK, -1 for Cancel, Esc, the close box or no box at all.
__attribute__((visibility("default"))) std::int32_t
UninstInitialize(std::uint32_t owner, std::int32_t unused1, std::int32_t unused2);
// Always 0.
__attribute__((visibility("default"))) std::int32_t
UninstUnInitialize(std::uint32_t owner, std::int32_t unused1, std::int32_t unused2);
}

namespace unhook {

// Exported by name for loaders that look the two calls up with dlsym.
using HookFunction = std::int32_t (*)(std::uint32_t, std::int32_t, std::int32_t);

inline constexpr const char* kCaption = "Quivra Client uninstall";

} // namespace unhook

#pragma once
// The levels command security is kept at and the commands the dialog offers of the 32 flags
// a level holds: what the dialog shows and what its record store compares alike.
#include <array>
#include <cstdint>

namespace desk {

enum class CommandSecurityMode { GeneralDefault, UserDefault, ProfileDefault, UserProfile };

// The commands offered, in the lists' order: caption and slot number.
struct CommandEntry {
    const char* text;
    std::int32_t slot;
};
inline constexpr std::array<CommandEntry, 9> kCommandEntries{{{"Print Reports", 0},
                                                              {"E-mail Reports", 1},
                                                              {"Export Reports", 5},
                                                              {"View Annotations", 2},
                                                              {"Update Annotations", 3},
                                                              {"Delete Annotations", 4},
                                                              {"Display Forms Overlay", 6},
                                                              {"Copy to Clipboard", 8},
                                                              {"Export Templates", 9}}};

// One level's flags as the server keeps them: element n is the flag of slot n.
using CommandFlags = std::array<std::int32_t, 32>;

} // namespace desk

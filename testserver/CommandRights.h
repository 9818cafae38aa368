#pragma once
// The command security in force for a user on a report profile, and the report commands
// the report-server port refuses by it. The four levels an administrator keeps (a user on a
// profile, the user's default, the profile's default, the general default) are looked at in
// that order; the catalogue's "reportRights" entries stand beside them at the level their
// user and profile give, the administrator's values first. With neither, every command of
// the ten is allowed.
#include <array>
#include <cstdint>
#include <string_view>

namespace testserver {

struct Catalogue;

// The positions of the commands in the values, as the client reads them.
enum class Command : std::size_t {
    Print = 0,
    Email = 1,
    ViewNotes = 2,
    UpdateNotes = 3,
    DeleteNotes = 4,
    Export = 5,
    Overlay = 6,
    Notify = 7,
    CopyToClipboard = 8,
    ExportTemplates = 9,
};

inline constexpr std::size_t kCommandValues = 37;

// The 37 values a rights request answers: the local or the remote ones.
[[nodiscard]] std::array<std::int32_t, kCommandValues> commandRights(const Catalogue& catalogue,
                                                                     std::string_view user,
                                                                     std::string_view profile,
                                                                     bool lanClient);

// Any value but 0 allows the command.
[[nodiscard]] bool commandAllowed(const Catalogue& catalogue, std::string_view user,
                                  std::string_view profile, bool lanClient, Command command);

} // namespace testserver

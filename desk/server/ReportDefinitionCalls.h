#pragma once
// What the report window reads and writes of the report profile it defines, through the
// gateway. A write changes the profile object alone; the profile reaches the server when it is
// saved (ReportDefinitionStore.h).
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>

namespace desk {

// The profile's name as the server keeps it.
[[nodiscard]] ServerValue<QString> definedProfileName(const ReportProfileHandle& profile);

// The profile's texts the window reads.
enum class DefinedText {
    Name,
    FormOverlay,
    SeparationOnly, // "Y" for a profile for report separation only
    ArchiveGroup,
    Description,
};
[[nodiscard]] ServerValue<QString> definedProfileText(const ReportProfileHandle& profile,
                                                      DefinedText which);
// How many report identifiers the profile says it holds.
[[nodiscard]] ServerValue<std::int32_t> definedIdentifierCount(const ReportProfileHandle& profile);
// Gives the profile its name.
[[nodiscard]] ServerResult nameDefinedProfile(const ReportProfileHandle& profile,
                                              const QString& name);
// What a write of numbers that only mean something together came to: the read or write that
// failed (answered when none did), and whether part of it stays in the profile because a value
// written before the failure could not be put back.
struct [[nodiscard]] ProfileWrite {
    ServerResult result;
    bool leftInProfile = false;
};

// The form overlay's box, in 1/96 inch, written whole or not at all: a write the profile
// refuses answers, and the profile keeps the box it had unless a put-back failed too.
ProfileWrite setDefinedOverlayBox(const ReportProfileHandle& profile, std::int32_t x,
                                  std::int32_t y, std::int32_t width, std::int32_t height);
// An information field's place on the page: its row, column and length, written whole or not
// at all; a write the profile refuses answers, and the profile keeps the place it had unless a
// put-back failed too.
enum class InfoField { Date, Time };
ProfileWrite setDefinedInfoField(const ReportProfileHandle& profile, InfoField field,
                                 std::int32_t row, std::int32_t column, std::int32_t length);

} // namespace desk

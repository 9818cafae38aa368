#pragma once
// The values of a report profile object that the definition dialogs read and write one by
// one: numbers and texts, each named by the member it is. Only the object handed in
// changes; nothing reaches the server until the profile is stored.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>

namespace desk {

enum class ProfileNumber {
    DateRow,
    DateColumn,
    DateLength,
    TimeRow,
    TimeColumn,
    TimeLength,
    HeaderRows,
    FooterRows,
    MaxRptToKeep,
    MaxVerToKeep,
    MaxToKeep,
    CacheType,
    AutoPurgeValue,
    OverlayX,
    OverlayY,
    OverlayWidth,
    OverlayHeight,
};

enum class ProfileText {
    Description,
    ArchGroup,
    RepSepOnly,
    AutoPurge,
    AutoPurgeOption,
    // The identification criteria as the one text the profile keeps them in.
    DataValue,
    // Reading it fetches the overlay's picture into the cache and names the local file.
    FormOverlay,
};

[[nodiscard]] ServerValue<std::int32_t> readProfileNumber(const ReportProfileHandle& profile,
                                                          ProfileNumber number);
[[nodiscard]] ServerResult writeProfileNumber(const ReportProfileHandle& profile,
                                              ProfileNumber number, std::int32_t value);
[[nodiscard]] ServerValue<QString> readProfileText(const ReportProfileHandle& profile,
                                                   ProfileText text);
[[nodiscard]] ServerResult writeProfileText(const ReportProfileHandle& profile, ProfileText text,
                                            const QString& value);

} // namespace desk

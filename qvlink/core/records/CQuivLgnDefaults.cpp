/*
 * Moves the six logon settings between the struct and their 24 wire bytes; decode and encode walk
 * the same offset table, so both directions agree on the layout.
 */
#include "qvlink/core/records/CQuivLgnDefaults.h"

#include "qvlink/core/wire/RecordLayout.h"

namespace qvlink {

namespace {
using Setting = FieldAt<LgnDefaultsRecord, std::int32_t>;
constexpr Setting kSettings[] = {
    {0, 4, &LgnDefaultsRecord::passwordMinLength},    {4, 4, &LgnDefaultsRecord::passwordDuration},
    {8, 4, &LgnDefaultsRecord::passwordNeverExpires}, {12, 4, &LgnDefaultsRecord::idleLogoffTime},
    {16, 4, &LgnDefaultsRecord::logonAttempts},       {20, 4, &LgnDefaultsRecord::userIdAsPassword},
};
} // namespace

bool LgnDefaultsRecord::decode(WireReader& r, std::size_t at)
{
    // One check covers all six settings, so a short record returns before a setting changes.
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kSettings);
    return r.ok();
}

void LgnDefaultsRecord::encode(WireWriter& w, std::size_t at) const
{
    writeFields(w, at, *this, kSettings);
}

} // namespace qvlink

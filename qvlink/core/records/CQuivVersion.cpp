/*
 * Maps a version entry to and from its 84 bytes through two tables, one for texts and one for
 * unsigned numbers, which decode and encode share. It also builds a version from separate values.
 */
#include "qvlink/core/records/CQuivVersion.h"

#include "qvlink/core/wire/RecordLayout.h"

namespace qvlink {

namespace {
using Text = FieldAt<REPORT_VERSION_STR, std::string>;
// Texts and numbers interleave: the gaps at 8 and 53 belong to kNumbers. The last text starts at
// 68 and ends at 84, the record size.
constexpr Text kTexts[] = {
    {0, 8, &REPORT_VERSION_STR::profile},        {12, 4, &REPORT_VERSION_STR::extension},
    {16, 12, &REPORT_VERSION_STR::archiveLabel}, {28, 11, &REPORT_VERSION_STR::dateOfCtlg},
    {39, 14, &REPORT_VERSION_STR::timeOfCtlg},   {57, 11, &REPORT_VERSION_STR::reportDate},
    {68, 16, &REPORT_VERSION_STR::reportTime},
};
using Number = FieldAt<REPORT_VERSION_STR, std::uint32_t>;
constexpr Number kNumbers[] = {
    {8, 4, &REPORT_VERSION_STR::version},
    {53, 4, &REPORT_VERSION_STR::fileSize},
};
} // namespace

bool REPORT_VERSION_STR::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kTexts);
    readFields(r, at, *this, kNumbers);
    return r.ok();
}

void REPORT_VERSION_STR::encode(WireWriter& w, std::size_t at) const
{
    writeFields(w, at, *this, kTexts);
    writeFields(w, at, *this, kNumbers);
}

// The braces fill the record by position, so this order must follow its member order; two texts
// swapped would still compile. The texts are stored untrimmed.
CQuivVersion::CQuivVersion(std::string_view profile, std::uint32_t version,
                           std::string_view extension, std::string_view archiveLabel,
                           std::string_view dateOfCtlg, std::string_view timeOfCtlg,
                           std::uint32_t fileSize, std::string_view reportDate,
                           std::string_view reportTime)
    : m_{std::string(profile),
         version,
         std::string(extension),
         std::string(archiveLabel),
         std::string(dateOfCtlg),
         std::string(timeOfCtlg),
         fileSize,
         std::string(reportDate),
         std::string(reportTime)}
{
}

} // namespace qvlink

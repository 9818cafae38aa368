/*
 * Decodes and encodes the entry that describes one version of a report, and builds a version
 * object from it. A single table lists the text fields, and both directions walk it, so their
 * offsets cannot drift apart; the two numbers are handled separately.
 */
#include "core/CQuivVersion.h"

namespace qvlink {

namespace {
// Offset and width of each text field.
struct TextField {
    std::size_t offset;
    std::size_t width;
    // A pointer to member lets one loop read or write whichever string the row names.
    std::string REPORT_VERSION_STR::*member;
};
// The gaps in the table are the two 32-bit numbers: bytes 8 to 11 hold the version and 53 to 56
// the file size. The last text ends at 68 + 16 = 84. A new text field needs just a row here, as
// long as it overlaps no other field.
constexpr TextField kTexts[] = {
    {0, 8, &REPORT_VERSION_STR::profile},        {12, 4, &REPORT_VERSION_STR::extension},
    {16, 12, &REPORT_VERSION_STR::archiveLabel}, {28, 11, &REPORT_VERSION_STR::dateOfCtlg},
    {39, 14, &REPORT_VERSION_STR::timeOfCtlg},   {57, 11, &REPORT_VERSION_STR::reportDate},
    {68, 16, &REPORT_VERSION_STR::reportTime},
};
constexpr std::size_t kVersion = 8;
constexpr std::size_t kFileSize = 53;
} // namespace

bool REPORT_VERSION_STR::decode(WireReader& r, std::size_t at) {
    if (!r.require(at, Size)) return false;
    for (const auto& f : kTexts)
        this->*f.member = r.text(at + f.offset, f.width);
    version = r.u32(at + kVersion);
    fileSize = r.u32(at + kFileSize);
    return r.ok();
}

void REPORT_VERSION_STR::encode(WireWriter& w, std::size_t at) const {
    for (const auto& f : kTexts)
        w.text(at + f.offset, f.width, this->*f.member);
    w.u32(at + kVersion, version);
    w.u32(at + kFileSize, fileSize);
}

CQuivVersion::CQuivVersion(std::string_view profile, std::uint32_t version,
                           std::string_view extension, std::string_view archiveLabel,
                           std::string_view dateOfCtlg, std::string_view timeOfCtlg,
                           std::uint32_t fileSize, std::string_view reportDate,
                           std::string_view reportTime)
    : profile_(profile), version_(version), extension_(extension), archiveLabel_(archiveLabel),
      dateOfCtlg_(dateOfCtlg), timeOfCtlg_(timeOfCtlg), fileSize_(fileSize),
      reportDate_(reportDate), reportTime_(reportTime) {}

CQuivVersion::CQuivVersion(const REPORT_VERSION_STR& r)
    : CQuivVersion(r.profile, r.version, r.extension, r.archiveLabel, r.dateOfCtlg, r.timeOfCtlg,
                   r.fileSize, r.reportDate, r.reportTime) {}

} // namespace qvlink

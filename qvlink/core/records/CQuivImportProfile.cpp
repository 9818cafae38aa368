/*
 * Converts an import profile between its 298-byte wire record and ImportProfileRecord, and builds
 * a CQuivImportProfile with its texts trimmed. One table of texts serves decode, encode and the
 * trimming.
 */
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/wire/FieldWidth.h"

#include "qvlink/core/wire/RecordLayout.h"
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

namespace {
using R = ImportProfileRecord;
// A text added here is read, written and trimmed without further code; one left out gets none of
// the three.
constexpr FieldAt<R, std::string> kTexts[] = {
    {0, widths::ImportProfileName.width, &R::profName},
    {9, widths::ImportFileName.width, &R::fileName},
    {264, widths::ProfileName.width, &R::pcRptName},
    {272, 2, &R::sourceData},
    {274, 2, &R::crrtCntl},
    {292, 2, &R::autoImp},
};
// blockLength starts at 294, not 292, because the 2-byte autoImp stands between it and fileSize;
// it ends at 298, the record size.
constexpr FieldAt<R, std::int32_t> kNumbers[] = {
    {276, 4, &R::lRecl},    {280, 4, &R::fileDate},    {284, 4, &R::fileTime},
    {288, 4, &R::fileSize}, {294, 4, &R::blockLength},
};
} // namespace

bool ImportProfileRecord::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kTexts);
    readFields(r, at, *this, kNumbers);
    return r.ok();
}

void ImportProfileRecord::encode(WireWriter& w, std::size_t at) const
{
    writeFields(w, at, *this, kTexts);
    writeFields(w, at, *this, kNumbers);
}

// Packs the values by position in the record's declaration order and delegates, so that both
// constructors trim in one place.
CQuivImportProfile::CQuivImportProfile(std::string_view profName, std::string_view fileName,
                                       std::string_view pcRptName, std::string_view sourceData,
                                       std::string_view crrtCntl, std::int32_t lRecl,
                                       std::int32_t fileDate, std::int32_t fileTime,
                                       std::int32_t fileSize, std::string_view autoImp,
                                       std::int32_t blockLength)
    : CQuivImportProfile(ImportProfileRecord{std::string(profName), std::string(fileName),
                                             std::string(pcRptName), std::string(sourceData),
                                             std::string(crrtCntl), lRecl, fileDate, fileTime,
                                             fileSize, std::string(autoImp), blockLength})
{
}

// Each table entry's member pointer selects one text of the copy; the caller's record stays as it
// was. The setters do not pass through here and store their text untrimmed.
CQuivImportProfile::CQuivImportProfile(const ImportProfileRecord& record) : m_(record)
{
    for (const auto& f : kTexts)
        m_.*f.member = trimRight(m_.*f.member);
}

} // namespace qvlink

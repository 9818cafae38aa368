/*
 * Holds a report version in two layers: a plain record that knows its wire form, and a class that
 * wraps one record and gives access to its fields. The class has no other state, so its setters
 * change its own copy and not the record it was built from. The two layers compare differently:
 * records by every field, versions by profile and number.
 */
#pragma once
// A report version as the catalogue lists it.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// One entry of a version list (also inside master index and custom index matches).
struct REPORT_VERSION_STR {
    // The sum of the field widths in wire order: 8 + 4 + 4 + 12 + 11 + 14 + 4 + 11 + 16 = 84.
    static constexpr std::size_t Size = 84;

    // CQuivVersion's long constructor fills these members by position, so a change of order here
    // must be made there too.
    std::string profile;
    std::uint32_t version = 0;
    std::string extension;
    std::string archiveLabel;
    std::string dateOfCtlg;
    std::string timeOfCtlg;
    std::uint32_t fileSize = 0;
    std::string reportDate;
    std::string reportTime;

    bool operator==(const REPORT_VERSION_STR&) const = default;
    // Returns false with the members unchanged when the entry does not fit at that position.
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivVersion {
public:
    CQuivVersion() = default;
    CQuivVersion(std::string_view profile, std::uint32_t version, std::string_view extension,
                 std::string_view archiveLabel, std::string_view dateOfCtlg,
                 std::string_view timeOfCtlg, std::uint32_t fileSize, std::string_view reportDate,
                 std::string_view reportTime);
    // Explicit, so a record does not turn into a version unnoticed and switch to the looser
    // comparison.
    explicit CQuivVersion(const REPORT_VERSION_STR& record) : m_(record) {}

    std::string Profile() const { return m_.profile; }
    void Profile(std::string_view v) { m_.profile = v; }
    std::uint32_t Version() const { return m_.version; }
    void Version(std::uint32_t v) { m_.version = v; }
    std::string Extension() const { return m_.extension; }
    void Extension(std::string_view v) { m_.extension = v; }
    std::string ArchiveLabel() const { return m_.archiveLabel; }
    void ArchiveLabel(std::string_view v) { m_.archiveLabel = v; }
    std::string DateOfCtlg() const { return m_.dateOfCtlg; }
    void DateOfCtlg(std::string_view v) { m_.dateOfCtlg = v; }
    std::string TimeOfCtlg() const { return m_.timeOfCtlg; }
    void TimeOfCtlg(std::string_view v) { m_.timeOfCtlg = v; }
    std::uint32_t FileSize() const { return m_.fileSize; }
    void FileSize(std::uint32_t v) { m_.fileSize = v; }
    std::string ReportDate() const { return m_.reportDate; }
    void ReportDate(std::string_view v) { m_.reportDate = v; }
    std::string ReportTime() const { return m_.reportTime; }
    void ReportTime(std::string_view v) { m_.reportTime = v; }

    // File size, label and dates do not count: version 3 of a profile equals another version 3 of
    // it even when their sizes differ. Since the order below looks at the profile alone, two
    // versions of which neither is less may still be unequal.
    bool operator==(const CQuivVersion& other) const
    {
        return this == &other || (m_.profile == other.m_.profile && m_.version == other.m_.version);
    }
    // By profile name alone: versions of one profile are unordered among themselves.
    bool operator<(const CQuivVersion& other) const { return m_.profile < other.m_.profile; }

private:
    REPORT_VERSION_STR m_;
};

} // namespace qvlink

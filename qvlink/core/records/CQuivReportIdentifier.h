#pragma once
// A report identification field of a report profile: a named place on the page whose
// text tells which profile a delivered report belongs to.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

struct ReportIdentifierRecord {
    static constexpr std::size_t Size = 39;
    static constexpr std::size_t ProfileWidth = 8;
    static constexpr std::size_t IdNameWidth = 21;

    std::string profileName;
    std::string idName;
    std::int32_t sequenceNumber = 0;
    std::int16_t row = 0;
    std::int16_t column = 0;
    std::int16_t length = 0;

    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivReportIdentifier {
public:
    CQuivReportIdentifier() = default;
    // The ID name is kept without trailing white space, the profile name as given.
    CQuivReportIdentifier(std::string_view profileName, std::string_view idName, int sequenceNumber,
                          std::int16_t row, std::int16_t column, std::int16_t length);
    explicit CQuivReportIdentifier(const ReportIdentifierRecord& record) { *this = record; }
    CQuivReportIdentifier& operator=(const ReportIdentifierRecord& record);
    CQuivReportIdentifier(const CQuivReportIdentifier&) = default;
    CQuivReportIdentifier& operator=(const CQuivReportIdentifier&) = default;
    CQuivReportIdentifier(CQuivReportIdentifier&&) = default;
    CQuivReportIdentifier& operator=(CQuivReportIdentifier&&) = default;
    virtual ~CQuivReportIdentifier() = default;

    void GetReportIdDef(ReportIdentifierRecord& record) const;

    std::string ProfileName() const { return profileName_; }
    void ProfileName(std::string_view v) { profileName_ = v; }
    std::string IDName() const { return idName_; }
    void IDName(std::string_view v) { idName_ = v; }
    int SequenceNum() const { return sequenceNumber_; }
    void SequenceNum(int v) { sequenceNumber_ = v; }
    std::int16_t Row() const { return row_; }
    void Row(std::int16_t v) { row_ = v; }
    std::int16_t Column() const { return column_; }
    void Column(std::int16_t v) { column_ = v; }
    std::int16_t Length() const { return length_; }
    void Length(std::int16_t v) { length_ = v; }

private:
    std::string profileName_;
    std::string idName_;
    int sequenceNumber_ = 0;
    std::int16_t row_ = 0;
    std::int16_t column_ = 0;
    std::int16_t length_ = 0;
};

} // namespace qvlink

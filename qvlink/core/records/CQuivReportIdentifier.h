#pragma once
// A report identification field of a report profile: a named place on the page whose
// text tells which profile a delivered report belongs to.
#include "qvlink/core/wire/FieldWidth.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

struct ReportIdentifierRecord {
    static constexpr std::size_t Size = 39;
    static constexpr std::size_t ProfileWidth = widths::ProfileName.width;
    static constexpr std::size_t IdNameWidth = widths::ReportIdName.width;

    std::string profileName;
    std::string idName;
    std::int32_t sequenceNumber = 0;
    std::int16_t row = 0;
    std::int16_t column = 0;
    std::int16_t length = 0;

    bool operator==(const ReportIdentifierRecord&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivReportIdentifier {
public:
    CQuivReportIdentifier() = default;
    // The ID name is kept without trailing white space, the profile name as given.
    CQuivReportIdentifier(std::string_view profileName, std::string_view idName, int sequenceNumber,
                          std::int16_t row, std::int16_t column, std::int16_t length);
    explicit CQuivReportIdentifier(const ReportIdentifierRecord& record);
    CQuivReportIdentifier& operator=(const ReportIdentifierRecord& record);

    void GetReportIdDef(ReportIdentifierRecord& record) const { record = m_; }

    std::string ProfileName() const { return m_.profileName; }
    void ProfileName(std::string_view v) { m_.profileName = v; }
    std::string IDName() const { return m_.idName; }
    void IDName(std::string_view v) { m_.idName = v; }
    int SequenceNum() const { return m_.sequenceNumber; }
    void SequenceNum(int v) { m_.sequenceNumber = v; }
    std::int16_t Row() const { return m_.row; }
    void Row(std::int16_t v) { m_.row = v; }
    std::int16_t Column() const { return m_.column; }
    void Column(std::int16_t v) { m_.column = v; }
    std::int16_t Length() const { return m_.length; }
    void Length(std::int16_t v) { m_.length = v; }

private:
    ReportIdentifierRecord m_;
};

} // namespace qvlink

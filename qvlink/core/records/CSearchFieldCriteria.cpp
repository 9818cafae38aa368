/*
 * Turns search criteria into the 54-byte records a request carries. A criterion maps its operator
 * and connector codes and cuts its value on construction; Record() narrows the numbers to wire
 * width, and encodeSearchCriteria writes one such record per list entry. decode reads the same
 * layout back into a record.
 */
#include "qvlink/core/records/CSearchFieldCriteria.h"

#include <cstring>

namespace qvlink {

bool SearchCriterionRecord::decode(WireReader& r, std::size_t at)
{
    // Checks all 54 bytes up front: the codes at 0 and 1, the value at 2 to 52, the connector at
    // 53.
    if (!r.require(at, Size)) return false;
    fieldNumber = r.u8(at);
    compareOperator = r.u8(at + 1);
    value = r.text(at + 2, ValueWidth);
    connector = r.u8(at + 53);
    return r.ok();
}

void SearchCriterionRecord::encode(WireWriter& w, std::size_t at) const
{
    w.u8(at, fieldNumber);
    w.u8(at + 1, compareOperator);
    w.text(at + 2, ValueWidth, value);
    w.u8(at + 53, connector);
}

CSearchFieldCriteria::CSearchFieldCriteria(int fieldNumber, int compareCode, std::string_view value,
                                           int connectorCode)
    : fieldNumber_(fieldNumber), compare_(SearchOperator(compareCode)),
      value_(value.substr(0, MaxValueLength)), connector_(LogicalOperator(connectorCode))
{
}

CSearchFieldCriteria::CSearchOperator CSearchFieldCriteria::SearchOperator(int code)
{
    // The cast is reached only for codes that have an enumerator, so 8 yields Unknown.
    if ((code >= 1 && code <= 7) || code == 255) return static_cast<CSearchOperator>(code);
    return CSearchOperator::Unknown;
}

CSearchFieldCriteria::CLogicalOperator CSearchFieldCriteria::LogicalOperator(int code)
{
    if (code >= 1 && code <= 3) return static_cast<CLogicalOperator>(code);
    return CLogicalOperator::Unknown;
}

void CSearchFieldCriteria::IndexValue(char* out) const
{
    // The value holds at most 50 characters (the constructor cuts it), so 51 bytes do.
    std::memcpy(out, value_.c_str(), value_.size() + 1);
}

SearchCriterionRecord CSearchFieldCriteria::Record() const
{
    SearchCriterionRecord record;
    // Only the low byte survives: field number 300 travels as 44.
    record.fieldNumber = static_cast<std::uint8_t>(fieldNumber_ & 0xFF);
    record.compareOperator = static_cast<std::uint8_t>(static_cast<int>(compare_) & 0xFF);
    record.value = value_;
    record.connector = static_cast<std::uint8_t>(static_cast<int>(connector_) & 0xFF);
    return record;
}

std::size_t encodeSearchCriteria(WireWriter& w, std::size_t at,
                                 const std::vector<CSearchFieldCriteria>& criteria)
{
    // With `at` 10, the second record starts at 64; an empty list writes nothing and returns 0.
    for (std::size_t i = 0; i < criteria.size(); ++i)
        criteria[i].Record().encode(w, at + i * SearchCriterionRecord::Size);
    return criteria.size() * SearchCriterionRecord::Size;
}

} // namespace qvlink

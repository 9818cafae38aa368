#pragma once
// One search criterion: field number, comparison, value and the connector to the next
// criterion. Index searches, report identification and security indexes use them.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// One criterion of a criteria list in a request; the codes travel as their low bytes.
struct SearchCriterionRecord {
    static constexpr std::size_t Size = 54;
    static constexpr std::size_t ValueWidth = 51;

    std::uint8_t fieldNumber = 0;
    std::uint8_t compareOperator = 0;
    std::string value;
    std::uint8_t connector = 0;

    bool operator==(const SearchCriterionRecord&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CSearchFieldCriteria {
public:
    static constexpr std::size_t MaxValueLength = 50;

    enum class CSearchOperator : int {
        Unknown = 0,
        Equal = 1,        // "="
        NotEqual = 2,     // "!="
        Greater = 3,      // ">"
        Less = 4,         // "<"
        GreaterEqual = 5, // ">="
        LessEqual = 6,    // "<="
        Between = 7,      // "BW"
        Carried = 255,    // passed to the server unchanged
    };
    enum class CLogicalOperator : int {
        Unknown = 0,
        And = 1, // "AND"
        Or = 2,  // "OR"
        End = 3, // "END", carried by the last criterion of a list
    };

    CSearchFieldCriteria() = default;
    // The codes are mapped (unknown ones become 0); the value is cut to 50 characters.
    CSearchFieldCriteria(int fieldNumber, int compareCode, std::string_view value,
                         int connectorCode);

    // 1 to 7 and 255 map to themselves, anything else to 0.
    [[nodiscard]] static CSearchOperator SearchOperator(int code);
    // 1 to 3 map to themselves, anything else to 0.
    [[nodiscard]] static CLogicalOperator LogicalOperator(int code);

    int FieldNumber() const { return fieldNumber_; }
    // Copies the value with its terminator into `out`, which must hold 51 bytes.
    void IndexValue(char* out) const;
    const std::string& IndexValue() const { return value_; }

    CSearchOperator CompareOperator() const { return compare_; }
    // Stored as given, without mapping.
    void CompareOperator(CSearchOperator op) { compare_ = op; }
    CLogicalOperator LogicalOperator() const { return connector_; }
    void LogicalOperator(CLogicalOperator op) { connector_ = op; }

    // The criterion as it goes into a request.
    SearchCriterionRecord Record() const;

    // Criteria are distinct entries of a list: equal only to themselves.
    bool operator==(const CSearchFieldCriteria& other) const { return this == &other; }
    bool operator<(const CSearchFieldCriteria& other) const
    {
        return fieldNumber_ < other.fieldNumber_;
    }

private:
    int fieldNumber_ = 0;
    CSearchOperator compare_ = CSearchOperator::Unknown;
    std::string value_;
    CLogicalOperator connector_ = CLogicalOperator::Unknown;
};

// Writes the criteria back to back from `at`, in list order; returns the bytes written.
std::size_t encodeSearchCriteria(WireWriter& w, std::size_t at,
                                 const std::vector<CSearchFieldCriteria>& criteria);

} // namespace qvlink

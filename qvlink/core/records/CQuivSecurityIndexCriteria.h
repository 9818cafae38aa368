#pragma once
// One criterion of a security index: an index field of the report compared with the
// owner's values of a security field, joined to the next criterion by a connector.
#include <cstdint>
#include <string>

namespace qvlink {

class CQuivSecurityIndexCriteria {
public:
    CQuivSecurityIndexCriteria() = default;
    // The security field name may be null (none); it is trimmed.
    CQuivSecurityIndexCriteria(std::int32_t indexField, std::int32_t compareOp,
                               const char* securityField, std::int32_t booleanOp,
                               std::int32_t order);

    std::int32_t IndexField() const { return indexField_; }
    void IndexField(std::int32_t v) { indexField_ = v; }
    // The comparison operator code (1 "=" to 7 "BW").
    std::int32_t CompareOp() const { return compareOp_; }
    void CompareOp(std::int32_t v) { compareOp_ = v; }
    std::string SecurityField() const { return securityField_; }
    // Trimmed; a null name leaves the field unchanged.
    void SecurityField(const char* name);
    // The connector code (1 "AND", 2 "OR", 3 "END").
    std::int32_t BooleanOp() const { return booleanOp_; }
    void BooleanOp(std::int32_t v) { booleanOp_ = v; }
    std::int32_t Order() const { return order_; }
    void Order(std::int32_t v) { order_ = v; }

    bool operator<(const CQuivSecurityIndexCriteria& other) const { return order_ < other.order_; }

private:
    std::int32_t order_ = 0;
    std::int32_t indexField_ = -1;
    std::int32_t compareOp_ = 0;
    std::int32_t booleanOp_ = 0;
    std::string securityField_;
};

} // namespace qvlink

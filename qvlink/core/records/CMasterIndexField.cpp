/*
 * Builds and copies master index fields, trimming the name each time.
 */
#include "qvlink/core/records/CMasterIndexField.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

CMasterIndexField::CMasterIndexField(std::string_view name, std::int32_t type, std::int32_t length,
                                     std::int32_t orderNumber)
    : name_(trimRight(name)), type_(type), length_(length), orderNumber_(orderNumber)
{
}

CMasterIndexField::CMasterIndexField(const CMasterIndexField& other)
    : CMasterIndexField(other.name_, other.type_, other.length_, other.orderNumber_)
{
}

CMasterIndexField& CMasterIndexField::operator=(const CMasterIndexField& other)
{
    if (this != &other) {
        // The name setter does not trim, so a copy can differ from its source: "Acct " is copied
        // as "Acct", and the two then compare unequal.
        name_ = trimRight(other.name_);
        type_ = other.type_;
        length_ = other.length_;
        orderNumber_ = other.orderNumber_;
    }
    return *this;
}

} // namespace qvlink

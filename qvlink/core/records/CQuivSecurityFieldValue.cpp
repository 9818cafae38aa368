/*
 * Sets the two texts of a security field value; the constructor and both setters trim alike, so
 * lookups and saves see one form.
 */
#include "qvlink/core/records/CQuivSecurityFieldValue.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

CQuivSecurityFieldValue::CQuivSecurityFieldValue(std::string_view fieldName, std::string_view value)
    : name_(trimRight(fieldName)), value_(trimRight(value))
{
}

void CQuivSecurityFieldValue::Name(std::string_view v)
{
    name_ = trimRight(v);
}

void CQuivSecurityFieldValue::Value(std::string_view v)
{
    value_ = trimRight(v);
}

} // namespace qvlink

/*
 * Keeps a server object's name and description, the name right-trimmed on either path, the
 * description only when set after construction.
 */
#include "qvlink/core/records/NamedServerObject.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

NamedServerObject::NamedServerObject(std::string_view name, std::string_view description)
    : name_(trimRight(name)), description_(description)
{
}

void NamedServerObject::Name(std::string_view v)
{
    name_ = trimRight(v);
}

void NamedServerObject::Description(std::string_view v)
{
    description_ = trimRight(v);
}

} // namespace qvlink

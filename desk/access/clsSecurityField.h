#pragma once
// The record of one pending change of a security field or of one owner's security field
// value: the fields dialog uses the name and description, the values dialog the name, the
// value and the value stored on the server before.
#include <QString>

namespace desk {

struct clsSecurityField {
    QString FieldName;
    QString Description;
    QString Value;
    QString OldValue;
};

} // namespace desk

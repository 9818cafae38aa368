#pragma once
// One test field of a definition as the index definition dialogs edit it, read and written
// through the gateway (IndexDefCalls.h). A value: copying it is the record's Copy.
#include <QString>

#include <cstdint>

namespace desk {

struct clsIndexTestField {
    QString IndexName;
    QString FieldName;
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    std::int32_t Length = 0;
    std::int32_t OrderNumber = 0;
    QString Level;
    std::int32_t TestType = 0;
    // The literal of the literal test, else "".
    QString Literal;
    bool TrueTest = false;
};

} // namespace desk

#pragma once
// One index field of a definition as the index definition dialogs edit it, read and written
// through the gateway (IndexDefCalls.h). A value: copying it is the record's Copy.
#include <QString>

#include <cstdint>

namespace desk {

struct clsIndexField {
    // The owning definition's name; never written to the server object.
    QString IndexName;
    QString FieldName;
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    std::int32_t Length = 0;
    std::int32_t OrderNumber = 0;
    QString Level;
    std::int32_t FieldType = 0;
    bool SortAscending = false;
    std::int32_t DateProcess = 0;
};

} // namespace desk

#pragma once
// One index field of a definition as the index definition dialogs edit it, loaded from and
// saved into QvLink's IIndexFld. A value: copying it is the record's Copy.
#include "qvlink/automation/QvLinkLib.h"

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

    // Everything but IndexName from the server field.
    // False when a member could not be read (the record then holds what was read before it).
    [[nodiscard]] bool Initialize(qvlink::IIndexFld& field);
    // False when a member call failed; members before it stay written.
    [[nodiscard]] bool SaveIndexField(qvlink::IIndexFld& field) const;
};

} // namespace desk

#pragma once
// One test field of a definition as the index definition dialogs edit it, loaded from and
// saved into QvLink's ITestFld. A value: copying it is the record's Copy.
#include "qvlink/automation/QvLinkLib.h"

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

    // False when a member could not be read (the record then holds what was read before it).
    [[nodiscard]] bool Initialize(qvlink::ITestFld& field);
    // False when a member call failed; members before it stay written.
    [[nodiscard]] bool SaveTestField(qvlink::ITestFld& field) const;
};

} // namespace desk

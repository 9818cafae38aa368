/*
 * Moves one test field between the record and QvLink's test field object, stopping at the first
 * member call that fails. The record's Level travels as the object's Frequency, and its TrueTest
 * flag as the text "T" or "F".
 */
#include "desk/indexdefs/clsIndexTestField.h"
#include "desk/indexdefs/FieldMembers.h"

namespace desk {

using qvlink::ITestFld;
using namespace fieldmembers;

bool clsIndexTestField::Initialize(ITestFld& field)
{
    QString trueTest;
    const bool whole =
        read(field, &ITestFld::get_Name, FieldName) && read(field, &ITestFld::get_Line, Row) &&
        read(field, &ITestFld::get_Column, Column) && read(field, &ITestFld::get_Length, Length) &&
        read(field, &ITestFld::get_Frequency, Level) &&
        read(field, &ITestFld::get_TestType, TestType) &&
        read(field, &ITestFld::get_TrueTest, trueTest) &&
        read(field, &ITestFld::get_Literal, Literal) &&
        read(field, &ITestFld::get_OrderNum, OrderNumber);
    // Just the exact text "T" is true; "t", an empty text or a member not reached is false, and
    // SaveTestField would then write "F".
    TrueTest = trueTest == QLatin1String("T");
    return whole;
}

bool clsIndexTestField::SaveTestField(ITestFld& field) const
{
    return write(field, &ITestFld::put_Name, FieldName) && write(field, &ITestFld::put_Line, Row) &&
           write(field, &ITestFld::put_Column, Column) &&
           write(field, &ITestFld::put_Length, Length) &&
           write(field, &ITestFld::put_Frequency, Level) &&
           write(field, &ITestFld::put_TestType, TestType) &&
           write(field, &ITestFld::put_TrueTest,
                 TrueTest ? QStringLiteral("T") : QStringLiteral("F")) &&
           write(field, &ITestFld::put_Literal, Literal) &&
           write(field, &ITestFld::put_OrderNum, OrderNumber);
}

} // namespace desk

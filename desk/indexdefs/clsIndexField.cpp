/*
 * Moves one index field between the record and QvLink's field object, member by member. Both
 * directions are chains of calls joined by &&, so the first failure ends the transfer and the
 * members after it are not touched.
 */
#include "desk/indexdefs/clsIndexField.h"
#include "desk/indexdefs/FieldMembers.h"

namespace desk {

using qvlink::IIndexFld;
using namespace fieldmembers;

bool clsIndexField::Initialize(IIndexFld& field)
{
    std::int32_t ascending = 0;
    const bool whole =
        read(field, &IIndexFld::get_Name, FieldName) && read(field, &IIndexFld::get_Line, Row) &&
        read(field, &IIndexFld::get_Column, Column) &&
        read(field, &IIndexFld::get_Length, Length) && read(field, &IIndexFld::get_Level, Level) &&
        read(field, &IIndexFld::get_Type, FieldType) &&
        read(field, &IIndexFld::get_CenturyProcess, DateProcess) &&
        read(field, &IIndexFld::get_IsAscending, ascending) &&
        read(field, &IIndexFld::get_OrderNum, OrderNumber);
    // Any value but 0 counts as ascending, so the -1 written by SaveIndexField comes back as true.
    // If the chain stopped before this member was read, the 0 set above makes it false.
    SortAscending = ascending != 0;
    return whole;
}

bool clsIndexField::SaveIndexField(IIndexFld& field) const
{
    return write(field, &IIndexFld::put_Name, FieldName) &&
           write(field, &IIndexFld::put_Line, Row) &&
           write(field, &IIndexFld::put_Column, Column) &&
           write(field, &IIndexFld::put_Length, Length) &&
           write(field, &IIndexFld::put_Level, Level) &&
           write(field, &IIndexFld::put_Type, FieldType) &&
           write(field, &IIndexFld::put_CenturyProcess, DateProcess) &&
           write(field, &IIndexFld::put_IsAscending, SortAscending ? -1 : 0) &&
           write(field, &IIndexFld::put_OrderNum, OrderNumber);
}

} // namespace desk

/*
 * Exposes one key field of a master index as COM properties that read and write the shared
 * CMasterIndexField directly. CMasterIndexDef hands these objects out bound to fields of its own
 * list, so a put here changes what a later InsertDB of that definition passes on.
 */
#include "qvlink/automation/CMasterIndexFld.h"

#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

// What an unbound master index object gives for a text.
constexpr const char* kUnboundText = " ";

} // namespace

bool CMasterIndexFld::Bind(std::shared_ptr<CMasterIndexField> field)
{
    // Tested before the assignment, so a null field does not undo an earlier binding.
    if (!field) return false;
    field_ = std::move(field);
    return true;
}

HRESULT CMasterIndexFld::get_Name(BSTR* value)
{
    return getterMember(CLSID_MasterIndexFld, value,
                        [&] { return newString(value, field_ ? field_->Name() : kUnboundText); });
}

HRESULT CMasterIndexFld::put_Name(BSTR value)
{
    if (field_) field_->Name(ansiOf(value));
    return win::S_OK;
}

HRESULT CMasterIndexFld::get_Type(std::int32_t* value)
{
    // An unbound object gives 0 too, so 0 alone does not show that a field is bound.
    return giveNumber(value, field_ ? field_->Type() : 0);
}

HRESULT CMasterIndexFld::put_Type(std::int32_t value)
{
    if (field_) field_->Type(value);
    return win::S_OK;
}

HRESULT CMasterIndexFld::get_Length(std::int32_t* value)
{
    return giveNumber(value, field_ ? field_->Length() : 0);
}

HRESULT CMasterIndexFld::put_Length(std::int32_t value)
{
    if (field_) field_->Length(value);
    return win::S_OK;
}

HRESULT CMasterIndexFld::get_OrderNumber(std::int32_t* value)
{
    return giveNumber(value, field_ ? field_->OrderNumber() : 0);
}

HRESULT CMasterIndexFld::put_OrderNumber(std::int32_t value)
{
    // The number is passed on as given: this layer checks neither its range nor whether another
    // field has it.
    if (field_) field_->OrderNumber(value);
    return win::S_OK;
}

HRESULT CMasterIndexFld::get_DisplayText(BSTR* value)
{
    return getterMember(CLSID_MasterIndexFld, value, [&] {
        return newString(value, field_ ? field_->DisplayText() : kUnboundText);
    });
}

HRESULT CMasterIndexFld::put_DisplayText(BSTR value)
{
    if (field_) field_->DisplayText(ansiOf(value));
    return win::S_OK;
}

} // namespace qvlink

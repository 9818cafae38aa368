/*
 * Declares the two COM automation classes that wrap an export field and a test field. Both start
 * unbound and get their record through Bind; their properties then forward to that record.
 * CExportField also looks up, creates, deletes and steps through test fields, and gives each one
 * out as a CExportTestField that shares ownership of the entry and the template.
 */
#pragma once
// ExportField and ExportTestField: one export field of a template, and one test field of
// an export field. Each works on the live entry of its parent, so a change through it is
// part of the template's next Update, and keeps the template alive. An entry deleted
// through its parent stays with the objects that still show it, outside the template:
// changes to it reach nothing.
#include "qvlink/automation/QvLinkDefinitions.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivExpTestField.h"
#include "qvlink/core/records/CQuivExportField.h"
#include "qvlink/core/records/CQuivExportTemplate.h"

#include <memory>
#include <string>
#include <string_view>

namespace qvlink {

// Holds the field and template by shared_ptr, so a record given to Bind lives at least as long as
// this object stays bound to it. The only state of its own is the test field cursor.
class CExportField
    : public com::Object<CExportField, IExportField, com::SupportErrorInfoFor<IExportField>> {
public:
    // False (and the object stays unbound) for no field.
    bool Bind(std::shared_ptr<CQuivExportField> field,
              std::shared_ptr<CQuivExportTemplate> exportTemplate);

    // Raises an error when unbound, whereas the other number getters of this class report 0.
    HRESULT get_FieldNumber(std::int32_t* value) override;
    HRESULT put_FieldNumber(std::int32_t value) override;
    HRESULT get_ColumnName(BSTR* value) override;
    HRESULT put_ColumnName(BSTR value) override;
    HRESULT get_ColumnType(BSTR* value) override;
    HRESULT put_ColumnType(BSTR value) override;
    HRESULT get_FieldLevel(BSTR* value) override;
    HRESULT put_FieldLevel(BSTR value) override;
    // The getter and the put below do not mirror each other: this one counts the test fields held,
    // while the put stores a separate number.
    HRESULT get_TestFldCount(std::int32_t* value) override;
    HRESULT put_TestFldCount(std::int32_t value) override;
    HRESULT get_FlagRepeatData(BSTR* value) override;
    HRESULT put_FlagRepeatData(BSTR value) override;
    HRESULT get_Line(std::int32_t* value) override;
    HRESULT put_Line(std::int32_t value) override;
    HRESULT get_Column(std::int32_t* value) override;
    HRESULT put_Column(std::int32_t value) override;
    HRESULT get_Width(std::int32_t* value) override;
    HRESULT put_Width(std::int32_t value) override;
    HRESULT get_TargetColPos(std::int32_t* value) override;
    HRESULT put_TargetColPos(std::int32_t value) override;
    // Selects by field number, not by position in the list; the cursor of GetFirstTestField and
    // GetNextTestField is not moved.
    HRESULT GetExportTestField(std::int32_t lField, VARIANT* ppvarExpTestFld,
                               std::int32_t* istat) override;
    // The entry is made in the parent field at once, before the caller sets any of its properties.
    HRESULT CreateExportTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat) override;
    // Success shows in istat, not in the HRESULT, which is also S_OK when nothing was deleted.
    HRESULT DeleteExportTestField(BSTR FieldName, std::int32_t* istat) override;
    HRESULT GetFirstTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat) override;
    // Needs an earlier GetFirstTestField on the same binding; otherwise it raises an error.
    HRESULT GetNextTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat) override;

private:
    using GetText = std::string (CQuivExportField::*)() const;
    using PutText = void (CQuivExportField::*)(std::string_view);
    using GetInt = std::int32_t (CQuivExportField::*)() const;
    using PutInt = void (CQuivExportField::*)(std::int32_t);
    // The Get and Put overloads are told apart by value type, which lets each property be a
    // one-line forward with an accessor pointer.
    HRESULT Get(BSTR* value, GetText get);
    HRESULT Put(BSTR value, PutText put);
    HRESULT Get(std::int32_t* value, GetInt get) const;
    HRESULT Put(std::int32_t value, PutInt put);
    template <class F> HRESULT FieldMember(std::int32_t* istat, F&& body);
    // Takes a raw pointer that must belong to an entry in the bound field's list; null or an
    // unknown pointer ends in a failed Bind.
    HRESULT HandOutTestField(CQuivExpTestField* test, VARIANT* out, std::int32_t* istat);

    std::shared_ptr<CQuivExportField> field_;
    // Held for its lifetime and passed on to each test field object; the members of this class
    // call nothing on it.
    std::shared_ptr<CQuivExportTemplate> template_;
    // Index of the test field last asked for; -1 means that no sequence has started. Bind resets
    // it to -1.
    std::int32_t testCursor_ = -1;
};

// Has no link to the CExportField that gave it out, so it can outlive that object; its own shared
// pointers keep the entry and the template.
class CExportTestField : public com::Object<CExportTestField, IExportTestField,
                                            com::SupportErrorInfoFor<IExportTestField>> {
public:
    // False (and the object stays unbound) for no test field.
    bool Bind(std::shared_ptr<CQuivExpTestField> test,
              std::shared_ptr<CQuivExportTemplate> exportTemplate);

    // Raises an error when unbound; the other number getters here report 0.
    HRESULT get_FieldNum(std::int32_t* value) override;
    HRESULT put_FieldNum(std::int32_t value) override;
    HRESULT get_FieldName(BSTR* value) override;
    HRESULT put_FieldName(BSTR value) override;
    HRESULT get_TestForTrue(BSTR* value) override;
    HRESULT put_TestForTrue(BSTR value) override;
    HRESULT get_TestValue(BSTR* value) override;
    HRESULT put_TestValue(BSTR value) override;
    HRESULT get_FieldLevel(BSTR* value) override;
    HRESULT put_FieldLevel(BSTR value) override;
    HRESULT get_TestType(std::int32_t* value) override;
    HRESULT put_TestType(std::int32_t value) override;
    HRESULT get_Line(std::int32_t* value) override;
    HRESULT put_Line(std::int32_t value) override;
    HRESULT get_Column(std::int32_t* value) override;
    HRESULT put_Column(std::int32_t value) override;
    HRESULT get_Width(std::int32_t* value) override;
    HRESULT put_Width(std::int32_t value) override;

private:
    using GetText = std::string (CQuivExpTestField::*)() const;
    using PutText = void (CQuivExpTestField::*)(std::string_view);
    using GetInt = std::int32_t (CQuivExpTestField::*)() const;
    using PutInt = void (CQuivExpTestField::*)(std::int32_t);
    // Work as in CExportField, with accessor pointers of CQuivExpTestField.
    HRESULT Get(BSTR* value, GetText get);
    HRESULT Put(BSTR value, PutText put);
    HRESULT Get(std::int32_t* value, GetInt get) const;
    HRESULT Put(std::int32_t value, PutInt put);

    // Shared with the parent's list, so a put changes the same entry that the parent field holds.
    std::shared_ptr<CQuivExpTestField> test_;
    // Only held, never called through, so that the template lasts as long as this object.
    std::shared_ptr<CQuivExportTemplate> template_;
};

} // namespace qvlink

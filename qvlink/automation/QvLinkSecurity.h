/*
 * Declares the calls with which a client reads and edits access groups, security fields and
 * security indexes. The editable objects follow one pattern: the client sets a property or adds
 * and removes entries, then calls Update and reads the status from plStat. Members and criteria
 * are listed by a First call followed by Next calls, with the position held behind the interface.
 * The last two interfaces have getters only; they describe a security index or one of its criteria
 * and cannot change it.
 */
#pragma once
// One family of QvLinkLib's interfaces (QvLinkLib.h includes them all): page and user
// access groups, security fields and their values, and security indexes with their
// criteria.
#include "platform/com/DispatchTable.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkIds.h"

#include <cstdint>

namespace qvlink {

// A page access group with a description and its member user ids; changes stay here until Update.
struct ISecurityGroup : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityGroup;

    // Has no put partner, so a group cannot be renamed here. Name has DISPID 0, Automation's
    // number for the default member, so script that uses the object where a value is wanted gets
    // the name.
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT GetFirstMemberName(VARIANT* Member, std::int32_t* plStat) = 0;
    // Takes nothing that says where to go on, so GetFirstMemberName has to come first. The
    // interface does not tell what adding or removing does to a walk in progress; finish reading
    // before changing members.
    virtual HRESULT GetNextMemberName(VARIANT* Member, std::int32_t* plStat) = 0;
    // Takes one user id a call, so a list is added in a loop, and a single Update after the loop
    // is enough.
    virtual HRESULT AddMember(BSTR Member, std::int32_t* plStat) = 0;
    virtual HRESULT RemoveMember(BSTR Member, std::int32_t* plStat) = 0;
    virtual HRESULT Update(std::int32_t* plStat) = 0;
    virtual HRESULT RemoveAll(std::int32_t* plStat) = 0;

protected:
    ~ISecurityGroup() = default;
};

// The numbers go from 0 to 2; 1 is not used. New members take a number after 8, so that existing
// callers keep reaching the same ones.
QV_DISPATCH_TABLE(
    ISecurityGroup, com::propget<&ISecurityGroup::get_Name>(0, "Name"),
    com::propget<&ISecurityGroup::get_Description>(2, "Description"),
    com::propput<&ISecurityGroup::put_Description>(2, "Description"),
    com::method<&ISecurityGroup::GetFirstMemberName, com::retval>(3, "GetFirstMemberName"),
    com::method<&ISecurityGroup::GetNextMemberName, com::retval>(4, "GetNextMemberName"),
    com::method<&ISecurityGroup::AddMember, com::retval>(5, "AddMember"),
    com::method<&ISecurityGroup::RemoveMember, com::retval>(6, "RemoveMember"),
    com::method<&ISecurityGroup::Update, com::retval>(7, "Update"),
    com::method<&ISecurityGroup::RemoveAll, com::retval>(8, "RemoveAll"))

// A user access group with a description and its member user ids; changes stay here until Update.
struct ISupervisorGroup : IDispatch {
    // The members, slots and numbers match those of ISecurityGroup, so script written for one kind
    // of group can drive the other. The interface id is a different one, though, and C++ callers
    // must ask for the right kind.
    static constexpr com::IID kIid = IID_ISupervisorGroup;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT GetFirstMemberName(VARIANT* Member, std::int32_t* plStat) = 0;
    virtual HRESULT GetNextMemberName(VARIANT* Member, std::int32_t* plStat) = 0;
    virtual HRESULT AddMember(BSTR Member, std::int32_t* plStat) = 0;
    virtual HRESULT RemoveMember(BSTR Member, std::int32_t* plStat) = 0;
    virtual HRESULT Update(std::int32_t* plStat) = 0;
    virtual HRESULT RemoveAll(std::int32_t* plStat) = 0;

protected:
    ~ISupervisorGroup() = default;
};

// Mirrors the table of ISecurityGroup number for number; changing one alone would break callers
// that treat both alike.
QV_DISPATCH_TABLE(
    ISupervisorGroup, com::propget<&ISupervisorGroup::get_Name>(0, "Name"),
    com::propget<&ISupervisorGroup::get_Description>(2, "Description"),
    com::propput<&ISupervisorGroup::put_Description>(2, "Description"),
    com::method<&ISupervisorGroup::GetFirstMemberName, com::retval>(3, "GetFirstMemberName"),
    com::method<&ISupervisorGroup::GetNextMemberName, com::retval>(4, "GetNextMemberName"),
    com::method<&ISupervisorGroup::AddMember, com::retval>(5, "AddMember"),
    com::method<&ISupervisorGroup::RemoveMember, com::retval>(6, "RemoveMember"),
    com::method<&ISupervisorGroup::Update, com::retval>(7, "Update"),
    com::method<&ISupervisorGroup::RemoveAll, com::retval>(8, "RemoveAll"))

// A security field with its description.
struct ISecurityField : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityField;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT Update(std::int32_t* plStat) = 0;

protected:
    ~ISecurityField() = default;
};

// DISPIDs hold within one interface only: 2 is Update here but Description on a group, so a number
// kept from one object must not be used on another kind.
QV_DISPATCH_TABLE(ISecurityField, com::propget<&ISecurityField::get_Name>(0, "Name"),
                  com::propget<&ISecurityField::get_Description>(1, "Description"),
                  com::propput<&ISecurityField::put_Description>(1, "Description"),
                  com::method<&ISecurityField::Update, com::retval>(2, "Update"))

// One value of a security field; the owner it belongs to is named when it is saved.
struct ISecurityFieldValue : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityFieldValue;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Value(BSTR* value) = 0;
    virtual HRESULT put_Value(BSTR value) = 0;
    // The object holds one Value, so the caller supplies the one being replaced: to change A to B
    // it reads A, sets B with put_Value, then calls Update with A as OldValue. Read A first, since
    // no member gives it back after put_Value.
    virtual HRESULT Update(BSTR Owner, BSTR OldValue, std::int32_t* plStat) = 0;

protected:
    ~ISecurityFieldValue() = default;
};

QV_DISPATCH_TABLE(ISecurityFieldValue, com::propget<&ISecurityFieldValue::get_Name>(0, "Name"),
                  com::propget<&ISecurityFieldValue::get_Value>(1, "Value"),
                  com::propput<&ISecurityFieldValue::put_Value>(1, "Value"),
                  com::method<&ISecurityFieldValue::Update, com::retval>(2, "Update"))

// A security index of an owner on one index of a report profile, with its criteria.
struct ISecurityIndex : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityIndex;

    // This and the next three properties have no put member, so a security index cannot be moved
    // to another owner or index; its criteria are what can be edited.
    virtual HRESULT get_Owner(BSTR* owner) = 0;
    virtual HRESULT get_ReportName(BSTR* reportName) = 0;
    virtual HRESULT get_IndexNumber(std::int32_t* indexNumber) = 0;
    virtual HRESULT get_IndexName(BSTR* indexName) = 0;
    // Compares with a security field given by name, where AddCriteria of the index searches takes
    // the text itself. The argument order differs too: the string stands between the two operators
    // here and after both there.
    virtual HRESULT AddSecurityCriteria(std::int32_t lFieldNumber, std::int32_t lCompareOp,
                                        BSTR SecurityField, std::int32_t BooleanOp,
                                        std::int32_t Order, std::int32_t* plStat) = 0;
    // The criterion read back has no put members. To change one, note its values, call
    // RemoveCriteria with its Order, add it again with the new values, then call Update.
    virtual HRESULT GetFirstCriteria(VARIANT* Criteria, std::int32_t* plStat) = 0;
    virtual HRESULT GetNextCriteria(VARIANT* Criteria, std::int32_t* plStat) = 0;
    // Order is the key for removal, the same number AddSecurityCriteria takes and get_Order
    // returns, so give each criterion its own.
    virtual HRESULT RemoveCriteria(std::int32_t Order, std::int32_t* plStat) = 0;
    virtual HRESULT Update(std::int32_t* plStat) = 0;
    virtual HRESULT RemoveAll(std::int32_t* plStat) = 0;

protected:
    ~ISecurityIndex() = default;
};

// The last number, 0xa, is 10 and simply follows 9.
QV_DISPATCH_TABLE(
    ISecurityIndex, com::propget<&ISecurityIndex::get_Owner>(1, "Owner"),
    com::propget<&ISecurityIndex::get_ReportName>(2, "ReportName"),
    com::propget<&ISecurityIndex::get_IndexNumber>(3, "IndexNumber"),
    com::propget<&ISecurityIndex::get_IndexName>(4, "IndexName"),
    com::method<&ISecurityIndex::AddSecurityCriteria, com::retval>(5, "AddSecurityCriteria"),
    com::method<&ISecurityIndex::GetFirstCriteria, com::retval>(6, "GetFirstCriteria"),
    com::method<&ISecurityIndex::GetNextCriteria, com::retval>(7, "GetNextCriteria"),
    com::method<&ISecurityIndex::RemoveCriteria, com::retval>(8, "RemoveCriteria"),
    com::method<&ISecurityIndex::Update, com::retval>(9, "Update"),
    com::method<&ISecurityIndex::RemoveAll, com::retval>(0xa, "RemoveAll"))

// One criterion of a security index, by value.
struct ISecurityIndexCriteria : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityIndexCriteria;

    // The five getters answer to the five inputs of AddSecurityCriteria under partly other names:
    // IndexField is its lFieldNumber, BooleanOperator its BooleanOp.
    virtual HRESULT get_IndexField(std::int32_t* value) = 0;
    virtual HRESULT get_CompareOperator(std::int32_t* value) = 0;
    virtual HRESULT get_BooleanOperator(std::int32_t* value) = 0;
    virtual HRESULT get_SecurityField(BSTR* value) = 0;
    virtual HRESULT get_Order(std::int32_t* value) = 0;

protected:
    ~ISecurityIndexCriteria() = default;
};

QV_DISPATCH_TABLE(ISecurityIndexCriteria,
                  com::propget<&ISecurityIndexCriteria::get_IndexField>(1, "IndexField"),
                  com::propget<&ISecurityIndexCriteria::get_CompareOperator>(2, "CompareOperator"),
                  com::propget<&ISecurityIndexCriteria::get_BooleanOperator>(3, "BooleanOperator"),
                  com::propget<&ISecurityIndexCriteria::get_SecurityField>(4, "SecurityField"),
                  com::propget<&ISecurityIndexCriteria::get_Order>(5, "Order"))

// The summary of one security index in an owner's list, by value.
struct ISecurityIndexInfo : IDispatch {
    static constexpr com::IID kIid = IID_ISecurityIndexInfo;

    // The same four properties, with numbers 1 to 4, as at the start of ISecurityIndex, but no
    // criteria and no Update. Editing needs the ISecurityIndex itself.
    virtual HRESULT get_Owner(BSTR* owner) = 0;
    virtual HRESULT get_ReportName(BSTR* reportName) = 0;
    virtual HRESULT get_IndexNumber(std::int32_t* indexNumber) = 0;
    virtual HRESULT get_IndexName(BSTR* indexName) = 0;

protected:
    ~ISecurityIndexInfo() = default;
};

QV_DISPATCH_TABLE(ISecurityIndexInfo, com::propget<&ISecurityIndexInfo::get_Owner>(1, "Owner"),
                  com::propget<&ISecurityIndexInfo::get_ReportName>(2, "ReportName"),
                  com::propget<&ISecurityIndexInfo::get_IndexNumber>(3, "IndexNumber"),
                  com::propget<&ISecurityIndexInfo::get_IndexName>(4, "IndexName"))

} // namespace qvlink

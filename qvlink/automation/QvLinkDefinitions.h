/*
 * Declares COM Automation interfaces as abstract structs, with no implementation here. Each struct
 * carries its interface id and is followed by a dispatch table giving its methods the numbers and
 * names that late-bound callers use, so the same object can be called through the vtable or
 * through IDispatch. Objects are reached from the top down: a profile hands out index definitions
 * and report ids, an index definition its fields, an export template its export fields, and these
 * their test fields. Methods report twice, an HRESULT for the call and an integer status for the
 * outcome. Virtual order, ids and names together form the contract with clients.
 */
#pragma once
// One family of QvLinkLib's interfaces (QvLinkLib.h includes them all): the definitions
// kept on the server, report profiles with their report ids and index definitions (index
// and test fields), image mappings, import profiles, master indexes, and export templates
// with their export and test fields.
#include "platform/com/DispatchTable.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkIds.h"

#include <cstdint>

namespace qvlink {

// One report profile with the report groups it is assigned to.
struct IReportProfileInfo : IDispatch {
    // Being a static constexpr member, the id can be found from the type alone, so generic code
    // can write T::kIid without a lookup table. By COM's rules an interface id stands for one
    // fixed vtable: a client compiled against this id relies on exactly the methods below, in this
    // order.
    static constexpr com::IID kIid = IID_IReportProfileInfo;

    // The first method after the seven inherited ones (three of IUnknown, four of IDispatch), so
    // it sits in vtable slot 7 counting from 0, and get_Description in slot 8. Inserting a method
    // above shifts every later slot and breaks clients compiled earlier. Name and Description have
    // no put method here, so they can only be read through this interface.
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    // The group name comes back in a VARIANT although it is text, because script languages such as
    // VBScript pass by-reference arguments as VARIANTs. The integer status is separate from the
    // HRESULT: a caller tests the HRESULT first and then istat, since a call that succeeded as a
    // call can still report another outcome.
    virtual HRESULT GetFirstGroupName(VARIANT* pvarGroupName, std::int32_t* istat) = 0;
    // Takes no position, so the place in the walk has to be remembered between calls. Start with
    // GetFirstGroupName and let one loop finish before starting another on the same object, since
    // nothing in the arguments tells two walks apart.
    virtual HRESULT GetNextGroupName(VARIANT* pvarGroupName, std::int32_t* istat) = 0;
    // The group is named by text, just as GetFirstGroupName and GetNextGroupName give it out;
    // there is no group number to pass. By COM's rules the caller keeps ownership of an input BSTR
    // and frees it after the call.
    virtual HRESULT AssignReportGroup(BSTR GroupName, std::int32_t* istat) = 0;
    virtual HRESULT UnassignReportGroup(BSTR GroupName, std::int32_t* istat) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;

protected:
    // Protected and not virtual: client code can't delete an object through this pointer, it has
    // to call Release. Leaving out "virtual" also matters for the layout, because a virtual
    // destructor would add entries to the vtable that COM clients don't expect. The other
    // interfaces below repeat this pattern for the same reasons.
    ~IReportProfileInfo() = default;
};

// Has to follow the struct, since it takes the addresses of its members. Each entry ties a method
// to a dispatch id and a name; com::retval marks the trailing status pointer as the value a script
// gets back, so a script writes status = info.Update(). The compiler checks the member pointer but
// not the quoted name, so a misspelt name compiles and fails only when a late-bound caller asks
// for it.
QV_DISPATCH_TABLE(
    IReportProfileInfo, com::propget<&IReportProfileInfo::get_Name>(1, "Name"),
    com::propget<&IReportProfileInfo::get_Description>(2, "Description"),
    com::method<&IReportProfileInfo::GetFirstGroupName, com::retval>(3, "GetFirstGroupName"),
    com::method<&IReportProfileInfo::GetNextGroupName, com::retval>(4, "GetNextGroupName"),
    com::method<&IReportProfileInfo::AssignReportGroup, com::retval>(5, "AssignReportGroup"),
    com::method<&IReportProfileInfo::UnassignReportGroup, com::retval>(6, "UnassignReportGroup"),
    com::method<&IReportProfileInfo::Update, com::retval>(7, "Update"))

// The status of Add and Update when the form overlay picture changed (another program still
// writing it) while it was sent: nothing was stored.
inline constexpr std::int32_t kProfilePictureChanged = -4;

// One report profile (report definition): changes stay local until Add or Update.
struct IReportProfile : IDispatch {
    static constexpr com::IID kIid = IID_IReportProfile;

    // Starts a long run of get and put pairs, two vtable slots per property. A get method hands
    // back a BSTR that the caller must free with SysFreeString; a put method receives one that
    // stays the caller's, so an implementation that needs the text later has to copy it.
    virtual HRESULT get_PcRptName(BSTR* value) = 0;
    virtual HRESULT put_PcRptName(BSTR value) = 0;
    virtual HRESULT get_Description(BSTR* value) = 0;
    virtual HRESULT put_Description(BSTR value) = 0;
    virtual HRESULT get_ArchGroup(BSTR* value) = 0;
    virtual HRESULT put_ArchGroup(BSTR value) = 0;
    // A position is given by three separate properties, row, column and length. Each put is its
    // own call, so while a caller moves the date field the object briefly holds a mix of old and
    // new values; set all three before calling Add or Update.
    virtual HRESULT get_DateRow(std::int32_t* value) = 0;
    virtual HRESULT put_DateRow(std::int32_t value) = 0;
    virtual HRESULT get_DateColumn(std::int32_t* value) = 0;
    virtual HRESULT put_DateColumn(std::int32_t value) = 0;
    virtual HRESULT get_DateLength(std::int32_t* value) = 0;
    virtual HRESULT put_DateLength(std::int32_t value) = 0;
    // The same three-part position as the date has, but held apart from it: setting DateRow leaves
    // TimeRow alone, and a caller that moves both fields makes six put calls.
    virtual HRESULT get_TimeRow(std::int32_t* value) = 0;
    virtual HRESULT put_TimeRow(std::int32_t value) = 0;
    virtual HRESULT get_TimeColumn(std::int32_t* value) = 0;
    virtual HRESULT put_TimeColumn(std::int32_t value) = 0;
    virtual HRESULT get_TimeLength(std::int32_t* value) = 0;
    virtual HRESULT put_TimeLength(std::int32_t value) = 0;
    // Easily confused with its neighbours: MaxVerToKeep (id 10), MaxVers (id 16), MaxRptToKeep (id
    // 19) and MaxToKeep (id 26) are four distinct properties. All four are 32-bit integers, so
    // swapping two of them compiles without a warning.
    virtual HRESULT get_MaxVerToKeep(std::int32_t* value) = 0;
    virtual HRESULT put_MaxVerToKeep(std::int32_t value) = 0;
    virtual HRESULT get_DataValue(BSTR* value) = 0;
    virtual HRESULT put_DataValue(BSTR value) = 0;
    virtual HRESULT get_FormOverlay(BSTR* value) = 0;
    virtual HRESULT put_FormOverlay(BSTR value) = 0;
    virtual HRESULT get_HeaderRows(std::int32_t* value) = 0;
    virtual HRESULT put_HeaderRows(std::int32_t value) = 0;
    virtual HRESULT get_FooterRows(std::int32_t* value) = 0;
    virtual HRESULT put_FooterRows(std::int32_t value) = 0;
    virtual HRESULT get_MinVers(std::int32_t* value) = 0;
    virtual HRESULT put_MinVers(std::int32_t value) = 0;
    virtual HRESULT get_MaxVers(std::int32_t* value) = 0;
    virtual HRESULT put_MaxVers(std::int32_t value) = 0;
    virtual HRESULT get_CacheCount(std::int32_t* value) = 0;
    virtual HRESULT put_CacheCount(std::int32_t value) = 0;
    virtual HRESULT get_RepSepOnly(BSTR* value) = 0;
    virtual HRESULT put_RepSepOnly(BSTR value) = 0;
    virtual HRESULT get_MaxRptToKeep(std::int32_t* value) = 0;
    virtual HRESULT put_MaxRptToKeep(std::int32_t value) = 0;
    virtual HRESULT get_CurrentExt(BSTR* value) = 0;
    virtual HRESULT put_CurrentExt(BSTR value) = 0;
    // AutoPurgeOption and AutoPurge are text while AutoPurgeValue below is an integer. The three
    // have ids 21, 22 and 23 and are set by separate calls, so a caller changing the purge
    // settings must make sure all of them agree before storing the profile.
    virtual HRESULT get_AutoPurgeOption(BSTR* value) = 0;
    virtual HRESULT put_AutoPurgeOption(BSTR value) = 0;
    virtual HRESULT get_AutoPurge(BSTR* value) = 0;
    virtual HRESULT put_AutoPurge(BSTR value) = 0;
    virtual HRESULT get_AutoPurgeValue(std::int32_t* value) = 0;
    virtual HRESULT put_AutoPurgeValue(std::int32_t value) = 0;
    virtual HRESULT get_ResourceID(BSTR* value) = 0;
    virtual HRESULT put_ResourceID(BSTR value) = 0;
    virtual HRESULT get_ReportType(BSTR* value) = 0;
    virtual HRESULT put_ReportType(BSTR value) = 0;
    virtual HRESULT get_MaxToKeep(std::int32_t* value) = 0;
    virtual HRESULT put_MaxToKeep(std::int32_t value) = 0;
    virtual HRESULT get_CacheType(std::int32_t* value) = 0;
    virtual HRESULT put_CacheType(std::int32_t value) = 0;
    // The count sits in slot 61, directly after put_CacheType in slot 60, although its dispatch id
    // jumps from 27 to 29. The gap in the ids has no counterpart in the vtable, so a slot can't be
    // worked out from an id. Unlike RptIDCnt below, this count also has a put method.
    virtual HRESULT get_IndexDefCnt(std::int32_t* value) = 0;
    virtual HRESULT put_IndexDefCnt(std::int32_t value) = 0;
    // Picks a definition by number, while DeleteIndex below picks one by name. The result travels
    // in a VARIANT, whose C++ type doesn't say which interface is inside, so a caller checks the
    // variant's type and queries for the interface it wants before use.
    virtual HRESULT GetIndexDefinition(std::int32_t iIndexNum, VARIANT* ppvarInxDef,
                                       std::int32_t* istat) = 0;
    // Takes no name or number: the new definition is handed out first and filled in afterwards
    // through its own put methods. The caller owns the contents of the VARIANT and releases them
    // with VariantClear.
    virtual HRESULT CreateIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat) = 0;
    // The identifier is looked up by SeqNum, and IReportId carries a SequenceNum property of its
    // own. DeleteReportIdentifier takes the name instead, so a caller holding only the number
    // first fetches the identifier and reads its IDName.
    virtual HRESULT GetReportIdentifier(std::int32_t SeqNum, VARIANT* ppvarRptIdent,
                                        std::int32_t* istat) = 0;
    virtual HRESULT CreateReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat) = 0;
    // Has no put method, so the number of report identifiers can be read but not assigned. Its id,
    // 34, lies between those of methods because the ids follow the order of declaration.
    virtual HRESULT get_RptIDCnt(std::int32_t* value) = 0;
    // Works on names, not positions, so a caller need not worry about which number a definition
    // has at the moment of the call. The status pointer is the script's return value here too.
    virtual HRESULT DeleteIndex(BSTR IndexName, std::int32_t* istat) = 0;
    virtual HRESULT DeleteReportIdentifier(BSTR RptIDName, std::int32_t* istat) = 0;
    // Walks the definitions without a count or an index. Use this pair for a plain loop and
    // GetIndexDefinition when the number is already known. Its dispatch id is 43, six numbers
    // being left unused after DeleteReportIdentifier's 36, while its vtable slot follows on
    // directly.
    virtual HRESULT GetFirstIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat) = 0;
    // A separate walk from the one over index definitions, with its own First and Next methods.
    // Call this one before GetNextReportIdentifier, which takes no starting point.
    virtual HRESULT GetFirstReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat) = 0;
    virtual HRESULT GetNextReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat) = 0;
    // Leads from the editable profile to an information object. That side offers Name and
    // Description for reading only and works on report groups, so group assignments aren't among
    // the properties of this interface.
    virtual HRESULT GetReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat) = 0;
    // Only hands out a criteria object; applying criteria to the profile is a separate call,
    // SetReportIDCriteria, which takes a collection rather than a single object.
    virtual HRESULT CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* pstat) = 0;
    // The only VARIANT of this interface that is passed in rather than filled, hence the reference
    // to const instead of a pointer. The caller's variant therefore stays the caller's to clear,
    // while the one GetReportIDCriteria fills must be cleared by whoever receives it.
    virtual HRESULT SetReportIDCriteria(const VARIANT& pvarCriteriaCollection,
                                        std::int32_t* pstat) = 0;
    virtual HRESULT GetReportIDCriteria(VARIANT* pvarCriteriaCollection, std::int32_t* pstat) = 0;
    // Sends the values gathered by the put methods, so it belongs after them. The outcome must be
    // read from istat: kProfilePictureChanged, -4, is a status value and not an HRESULT, and a
    // caller that looks only at the HRESULT can miss that nothing was stored. After that status
    // the local values are still unsaved, and the call can be repeated once the picture file is no
    // longer being written.
    virtual HRESULT Add(std::int32_t* istat) = 0;
    // Takes no key or list of changes: the object itself is what gets stored. It shares the -4
    // status with Add, so both need the same check of istat.
    virtual HRESULT Update(std::int32_t* istat) = 0;
    // The font and overlay properties stand after Add and Update, in slots 80 and up, so the
    // earlier slots are independent of them. Moving them up to the other properties would shift
    // the slots of the methods in between and break compiled clients.
    virtual HRESULT get_FontName(BSTR* value) = 0;
    virtual HRESULT put_FontName(BSTR value) = 0;
    virtual HRESULT get_FontSize(std::int32_t* value) = 0;
    virtual HRESULT put_FontSize(std::int32_t value) = 0;
    // A 32-bit integer, not a VARIANT_BOOL. Under Automation's standard conversion a script's True
    // becomes -1 and its False 0, so code that reads the value should compare with 0 instead of
    // testing for exactly 1.
    virtual HRESULT get_FontBold(std::int32_t* value) = 0;
    virtual HRESULT put_FontBold(std::int32_t value) = 0;
    // Position and size are four independent integers, set by four calls. They are kept apart from
    // the FormOverlay text, which has id 12, so replacing that text and adjusting the rectangle
    // are separate steps before the profile is stored.
    virtual HRESULT get_OverlayX(std::int32_t* value) = 0;
    virtual HRESULT put_OverlayX(std::int32_t value) = 0;
    virtual HRESULT get_OverlayY(std::int32_t* value) = 0;
    virtual HRESULT put_OverlayY(std::int32_t value) = 0;
    virtual HRESULT get_OverlayWidth(std::int32_t* value) = 0;
    virtual HRESULT put_OverlayWidth(std::int32_t value) = 0;
    virtual HRESULT get_OverlayHeight(std::int32_t* value) = 0;
    virtual HRESULT put_OverlayHeight(std::int32_t value) = 0;

protected:
    ~IReportProfile() = default;
};

// A get and a put share one id: PcRptName is 1 for both, and Invoke tells them apart by its
// property-get or property-put flag. The ids aren't continuous, since 28 and 37 to 42 have no
// entry. Don't renumber to close the gaps, because clients may have stored the ids when they were
// built. A property added later needs an id of its own, and 59 is the highest in use.
QV_DISPATCH_TABLE(
    IReportProfile, com::propget<&IReportProfile::get_PcRptName>(1, "PcRptName"),
    com::propput<&IReportProfile::put_PcRptName>(1, "PcRptName"),
    com::propget<&IReportProfile::get_Description>(2, "Description"),
    com::propput<&IReportProfile::put_Description>(2, "Description"),
    com::propget<&IReportProfile::get_ArchGroup>(3, "ArchGroup"),
    com::propput<&IReportProfile::put_ArchGroup>(3, "ArchGroup"),
    com::propget<&IReportProfile::get_DateRow>(4, "DateRow"),
    com::propput<&IReportProfile::put_DateRow>(4, "DateRow"),
    com::propget<&IReportProfile::get_DateColumn>(5, "DateColumn"),
    com::propput<&IReportProfile::put_DateColumn>(5, "DateColumn"),
    com::propget<&IReportProfile::get_DateLength>(6, "DateLength"),
    com::propput<&IReportProfile::put_DateLength>(6, "DateLength"),
    com::propget<&IReportProfile::get_TimeRow>(7, "TimeRow"),
    com::propput<&IReportProfile::put_TimeRow>(7, "TimeRow"),
    com::propget<&IReportProfile::get_TimeColumn>(8, "TimeColumn"),
    com::propput<&IReportProfile::put_TimeColumn>(8, "TimeColumn"),
    com::propget<&IReportProfile::get_TimeLength>(9, "TimeLength"),
    com::propput<&IReportProfile::put_TimeLength>(9, "TimeLength"),
    com::propget<&IReportProfile::get_MaxVerToKeep>(10, "MaxVerToKeep"),
    com::propput<&IReportProfile::put_MaxVerToKeep>(10, "MaxVerToKeep"),
    com::propget<&IReportProfile::get_DataValue>(11, "DataValue"),
    com::propput<&IReportProfile::put_DataValue>(11, "DataValue"),
    com::propget<&IReportProfile::get_FormOverlay>(12, "FormOverlay"),
    com::propput<&IReportProfile::put_FormOverlay>(12, "FormOverlay"),
    com::propget<&IReportProfile::get_HeaderRows>(13, "HeaderRows"),
    com::propput<&IReportProfile::put_HeaderRows>(13, "HeaderRows"),
    com::propget<&IReportProfile::get_FooterRows>(14, "FooterRows"),
    com::propput<&IReportProfile::put_FooterRows>(14, "FooterRows"),
    com::propget<&IReportProfile::get_MinVers>(15, "MinVers"),
    com::propput<&IReportProfile::put_MinVers>(15, "MinVers"),
    com::propget<&IReportProfile::get_MaxVers>(16, "MaxVers"),
    com::propput<&IReportProfile::put_MaxVers>(16, "MaxVers"),
    com::propget<&IReportProfile::get_CacheCount>(17, "CacheCount"),
    com::propput<&IReportProfile::put_CacheCount>(17, "CacheCount"),
    com::propget<&IReportProfile::get_RepSepOnly>(18, "RepSepOnly"),
    com::propput<&IReportProfile::put_RepSepOnly>(18, "RepSepOnly"),
    com::propget<&IReportProfile::get_MaxRptToKeep>(19, "MaxRptToKeep"),
    com::propput<&IReportProfile::put_MaxRptToKeep>(19, "MaxRptToKeep"),
    com::propget<&IReportProfile::get_CurrentExt>(20, "CurrentExt"),
    com::propput<&IReportProfile::put_CurrentExt>(20, "CurrentExt"),
    com::propget<&IReportProfile::get_AutoPurgeOption>(21, "AutoPurgeOption"),
    com::propput<&IReportProfile::put_AutoPurgeOption>(21, "AutoPurgeOption"),
    com::propget<&IReportProfile::get_AutoPurge>(22, "AutoPurge"),
    com::propput<&IReportProfile::put_AutoPurge>(22, "AutoPurge"),
    com::propget<&IReportProfile::get_AutoPurgeValue>(23, "AutoPurgeValue"),
    com::propput<&IReportProfile::put_AutoPurgeValue>(23, "AutoPurgeValue"),
    com::propget<&IReportProfile::get_ResourceID>(24, "ResourceID"),
    com::propput<&IReportProfile::put_ResourceID>(24, "ResourceID"),
    com::propget<&IReportProfile::get_ReportType>(25, "ReportType"),
    com::propput<&IReportProfile::put_ReportType>(25, "ReportType"),
    com::propget<&IReportProfile::get_MaxToKeep>(26, "MaxToKeep"),
    com::propput<&IReportProfile::put_MaxToKeep>(26, "MaxToKeep"),
    com::propget<&IReportProfile::get_CacheType>(27, "CacheType"),
    com::propput<&IReportProfile::put_CacheType>(27, "CacheType"),
    com::propget<&IReportProfile::get_IndexDefCnt>(29, "IndexDefCnt"),
    com::propput<&IReportProfile::put_IndexDefCnt>(29, "IndexDefCnt"),
    com::method<&IReportProfile::GetIndexDefinition, com::retval>(30, "GetIndexDefinition"),
    com::method<&IReportProfile::CreateIndexDefinition, com::retval>(31, "CreateIndexDefinition"),
    com::method<&IReportProfile::GetReportIdentifier, com::retval>(32, "GetReportIdentifier"),
    com::method<&IReportProfile::CreateReportIdentifier, com::retval>(33, "CreateReportIdentifier"),
    com::propget<&IReportProfile::get_RptIDCnt>(34, "RptIDCnt"),
    com::method<&IReportProfile::DeleteIndex, com::retval>(35, "DeleteIndex"),
    com::method<&IReportProfile::DeleteReportIdentifier, com::retval>(36, "DeleteReportIdentifier"),
    com::method<&IReportProfile::GetFirstIndexDefinition, com::retval>(43,
                                                                       "GetFirstIndexDefinition"),
    com::method<&IReportProfile::GetNextIndexDefinition, com::retval>(44, "GetNextIndexDefinition"),
    com::method<&IReportProfile::GetFirstReportIdentifier, com::retval>(45,
                                                                        "GetFirstReportIdentifier"),
    com::method<&IReportProfile::GetNextReportIdentifier, com::retval>(46,
                                                                       "GetNextReportIdentifier"),
    com::method<&IReportProfile::GetReportProfileInfo, com::retval>(47, "GetReportProfileInfo"),
    com::method<&IReportProfile::CreateSearchCriteria, com::retval>(48, "CreateSearchCriteria"),
    com::method<&IReportProfile::SetReportIDCriteria, com::retval>(49, "SetReportIDCriteria"),
    com::method<&IReportProfile::GetReportIDCriteria, com::retval>(50, "GetReportIDCriteria"),
    com::method<&IReportProfile::Add, com::retval>(51, "Add"),
    com::method<&IReportProfile::Update, com::retval>(52, "Update"),
    com::propget<&IReportProfile::get_FontName>(53, "FontName"),
    com::propput<&IReportProfile::put_FontName>(53, "FontName"),
    com::propget<&IReportProfile::get_FontSize>(54, "FontSize"),
    com::propput<&IReportProfile::put_FontSize>(54, "FontSize"),
    com::propget<&IReportProfile::get_FontBold>(55, "FontBold"),
    com::propput<&IReportProfile::put_FontBold>(55, "FontBold"),
    com::propget<&IReportProfile::get_OverlayX>(56, "OverlayX"),
    com::propput<&IReportProfile::put_OverlayX>(56, "OverlayX"),
    com::propget<&IReportProfile::get_OverlayY>(57, "OverlayY"),
    com::propput<&IReportProfile::put_OverlayY>(57, "OverlayY"),
    com::propget<&IReportProfile::get_OverlayWidth>(58, "OverlayWidth"),
    com::propput<&IReportProfile::put_OverlayWidth>(58, "OverlayWidth"),
    com::propget<&IReportProfile::get_OverlayHeight>(59, "OverlayHeight"),
    com::propput<&IReportProfile::put_OverlayHeight>(59, "OverlayHeight"))

// One report identification field of a report profile.
struct IReportId : IDispatch {
    static constexpr com::IID kIid = IID_IReportId;

    // The name is also the key for removal: DeleteReportIdentifier on the profile takes a name, so
    // a caller that renames an identifier should use the text it now carries.
    virtual HRESULT get_IDName(BSTR* value) = 0;
    virtual HRESULT put_IDName(BSTR value) = 0;
    // Can be written here, while the profile's GetReportIdentifier takes a sequence number as its
    // argument. A caller that renumbers identifiers should therefore fetch them again rather than
    // rely on numbers noted earlier.
    virtual HRESULT get_SequenceNum(std::int32_t* value) = 0;
    virtual HRESULT put_SequenceNum(std::int32_t value) = 0;
    // Row, Column and Length describe one stretch of text on one row. This interface says Row
    // where the index and test fields below say Line, so late-bound code written for one fails on
    // the other at the name lookup.
    virtual HRESULT get_Row(std::int32_t* value) = 0;
    virtual HRESULT put_Row(std::int32_t value) = 0;
    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT put_Column(std::int32_t value) = 0;
    virtual HRESULT get_Length(std::int32_t* value) = 0;
    virtual HRESULT put_Length(std::int32_t value) = 0;

protected:
    ~IReportId() = default;
};

// Ten entries but only five ids, as every property here can be both read and written. There are no
// method entries, so the interface has no status value: whether a call worked shows only in its
// HRESULT.
QV_DISPATCH_TABLE(IReportId, com::propget<&IReportId::get_IDName>(1, "IDName"),
                  com::propput<&IReportId::put_IDName>(1, "IDName"),
                  com::propget<&IReportId::get_SequenceNum>(2, "SequenceNum"),
                  com::propput<&IReportId::put_SequenceNum>(2, "SequenceNum"),
                  com::propget<&IReportId::get_Row>(3, "Row"),
                  com::propput<&IReportId::put_Row>(3, "Row"),
                  com::propget<&IReportId::get_Column>(4, "Column"),
                  com::propput<&IReportId::put_Column>(4, "Column"),
                  com::propget<&IReportId::get_Length>(5, "Length"),
                  com::propput<&IReportId::put_Length>(5, "Length"))

// One index definition of a report profile or an open version.
struct IIndexDef : IDispatch {
    static constexpr com::IID kIid = IID_IIndexDef;

    // Counts index fields only; test fields have their own count, TestFieldCount. A loop over
    // GetIndexField must use this one and a loop over GetTestField the other. Both are read-only,
    // so the numbers change through the create and delete methods and not by assignment.
    virtual HRESULT get_FieldCount(std::int32_t* count) = 0;
    virtual HRESULT get_IndexLength(std::int32_t* length) = 0;
    // Readable but not writable, unlike Name below. The profile's GetIndexDefinition takes such a
    // number as its argument, and a master index assignment also refers to a profile's index by
    // number.
    virtual HRESULT get_IndexNumber(std::int32_t* number) = 0;
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    // A property that takes an argument: the field number goes in and the length comes back as the
    // value. A script writes definition.FieldLength(n), and there is no separate status, so a bad
    // number can only be reported through the HRESULT.
    virtual HRESULT get_FieldLength(std::int32_t FieldNumber, std::int32_t* length) = 0;
    virtual HRESULT GetIndexField(std::int32_t FieldNumber, VARIANT* pvarIndexField,
                                  std::int32_t* istat) = 0;
    // Gives the length of the first field without asking for a field number, so a caller needs
    // neither the numbering nor a field object to get it.
    virtual HRESULT get_FirstFieldLength(std::int32_t* length) = 0;
    // The new field arrives without any values passed in, and is described afterwards through the
    // put methods of IIndexFld. This interface has no storing call; for a definition that belongs
    // to a profile, that step is the profile's Add or Update.
    virtual HRESULT CreateIndexField(VARIANT* ppvarIndexField, std::int32_t* istat) = 0;
    // Field numbers are counted within their own kind: the same FieldNumber can be passed here and
    // to GetIndexField and means a test field in one case and an index field in the other.
    virtual HRESULT GetTestField(std::int32_t FieldNumber, VARIANT* ppvarTestFld,
                                 std::int32_t* istat) = 0;
    virtual HRESULT CreateTestField(VARIANT* ppvarTestFld, std::int32_t* istat) = 0;
    // Deletes by name, although GetIndexField reads by number. DeleteTestField is a separate
    // method, so a name is looked for among the kind of field that the caller chose.
    virtual HRESULT DeleteIndexField(BSTR FieldName, std::int32_t* istat) = 0;
    virtual HRESULT DeleteTestField(BSTR FieldName, std::int32_t* istat) = 0;
    virtual HRESULT get_TestFieldCount(std::int32_t* count) = 0;
    // The fields can be walked in two independent pairs of calls, this one for index fields and
    // GetFirstTestField with GetNextTestField for test fields. Each Next call relies on an earlier
    // First of the same pair.
    virtual HRESULT GetFirstIndexField(VARIANT* pvarIndexField, std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexField(VARIANT* pvarIndexField, std::int32_t* istat) = 0;
    virtual HRESULT GetFirstTestField(VARIANT* pvarTestField, std::int32_t* istat) = 0;
    virtual HRESULT GetNextTestField(VARIANT* pvarTestField, std::int32_t* istat) = 0;
    // Text here, whereas the Type of a single index field is an integer. The shared name means
    // that late-bound code gets a value of a different kind depending on which object it holds.
    virtual HRESULT get_Type(BSTR* type) = 0;
    virtual HRESULT put_Type(BSTR type) = 0;
    // HideFromUser and SecurityIndex are 32-bit integers, so a script's True is passed on as -1 by
    // the standard conversion. Treat any value other than 0 as set when comparing them.
    virtual HRESULT get_HideFromUser(std::int32_t* hide) = 0;
    virtual HRESULT put_HideFromUser(std::int32_t hide) = 0;
    virtual HRESULT get_SecurityIndex(std::int32_t* security) = 0;
    virtual HRESULT put_SecurityIndex(std::int32_t security) = 0;

protected:
    ~IIndexDef() = default;
};

// Name, Type, HideFromUser and SecurityIndex have two entries on one id; the remaining properties
// are read-only and have one. FieldLength is registered as a property although it takes a field
// number, which lets a script read it like an array element. Its get method must keep that
// argument ahead of the result pointer.
QV_DISPATCH_TABLE(
    IIndexDef, com::propget<&IIndexDef::get_FieldCount>(1, "FieldCount"),
    com::propget<&IIndexDef::get_IndexLength>(2, "IndexLength"),
    com::propget<&IIndexDef::get_IndexNumber>(3, "IndexNumber"),
    com::propget<&IIndexDef::get_Name>(4, "Name"), com::propput<&IIndexDef::put_Name>(4, "Name"),
    com::propget<&IIndexDef::get_FieldLength>(5, "FieldLength"),
    com::method<&IIndexDef::GetIndexField, com::retval>(6, "GetIndexField"),
    com::propget<&IIndexDef::get_FirstFieldLength>(7, "FirstFieldLength"),
    com::method<&IIndexDef::CreateIndexField, com::retval>(8, "CreateIndexField"),
    com::method<&IIndexDef::GetTestField, com::retval>(9, "GetTestField"),
    com::method<&IIndexDef::CreateTestField, com::retval>(10, "CreateTestField"),
    com::method<&IIndexDef::DeleteIndexField, com::retval>(11, "DeleteIndexField"),
    com::method<&IIndexDef::DeleteTestField, com::retval>(12, "DeleteTestField"),
    com::propget<&IIndexDef::get_TestFieldCount>(13, "TestFieldCount"),
    com::method<&IIndexDef::GetFirstIndexField, com::retval>(14, "GetFirstIndexField"),
    com::method<&IIndexDef::GetNextIndexField, com::retval>(15, "GetNextIndexField"),
    com::method<&IIndexDef::GetFirstTestField, com::retval>(16, "GetFirstTestField"),
    com::method<&IIndexDef::GetNextTestField, com::retval>(17, "GetNextTestField"),
    com::propget<&IIndexDef::get_Type>(18, "Type"), com::propput<&IIndexDef::put_Type>(18, "Type"),
    com::propget<&IIndexDef::get_HideFromUser>(19, "HideFromUser"),
    com::propput<&IIndexDef::put_HideFromUser>(19, "HideFromUser"),
    com::propget<&IIndexDef::get_SecurityIndex>(20, "SecurityIndex"),
    com::propput<&IIndexDef::put_SecurityIndex>(20, "SecurityIndex"))

// One index field of a definition.
struct IIndexFld : IDispatch {
    static constexpr com::IID kIid = IID_IIndexFld;

    // Column, Length and Line place the field on the page, each through its own call. No call sets
    // them together, so a new field is complete only after all of them have been given.
    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT put_Column(std::int32_t value) = 0;
    virtual HRESULT get_Length(std::int32_t* value) = 0;
    virtual HRESULT put_Length(std::int32_t value) = 0;
    virtual HRESULT get_Line(std::int32_t* value) = 0;
    virtual HRESULT put_Line(std::int32_t value) = 0;
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    // A number, unlike the BSTR Type of the index definition that owns the field. The two should
    // not be copied from one to the other.
    virtual HRESULT get_Type(std::int32_t* value) = 0;
    virtual HRESULT put_Type(std::int32_t value) = 0;
    // The sort direction belongs to the single field, so the fields of one definition can differ
    // in it. It is an integer, and a script's True arrives as -1 under the standard conversion.
    virtual HRESULT get_IsAscending(std::int32_t* value) = 0;
    virtual HRESULT put_IsAscending(std::int32_t value) = 0;
    // The order number is a property that can be written, so it is data of the field itself.
    // Changing it on one field doesn't touch the number held by another through this interface; a
    // caller that swaps two fields sets both.
    virtual HRESULT get_OrderNum(std::int32_t* value) = 0;
    virtual HRESULT put_OrderNum(std::int32_t value) = 0;
    virtual HRESULT get_CenturyProcess(std::int32_t* value) = 0;
    virtual HRESULT put_CenturyProcess(std::int32_t value) = 0;
    virtual HRESULT get_Level(BSTR* value) = 0;
    virtual HRESULT put_Level(BSTR value) = 0;

protected:
    ~IIndexFld() = default;
};

// Ids count only within one interface. Line is 3 both here and in ITestFld, but Column is 1 here
// and 4 there, so a client that caches ids must keep a separate set for each interface.
QV_DISPATCH_TABLE(IIndexFld, com::propget<&IIndexFld::get_Column>(1, "Column"),
                  com::propput<&IIndexFld::put_Column>(1, "Column"),
                  com::propget<&IIndexFld::get_Length>(2, "Length"),
                  com::propput<&IIndexFld::put_Length>(2, "Length"),
                  com::propget<&IIndexFld::get_Line>(3, "Line"),
                  com::propput<&IIndexFld::put_Line>(3, "Line"),
                  com::propget<&IIndexFld::get_Name>(4, "Name"),
                  com::propput<&IIndexFld::put_Name>(4, "Name"),
                  com::propget<&IIndexFld::get_Type>(5, "Type"),
                  com::propput<&IIndexFld::put_Type>(5, "Type"),
                  com::propget<&IIndexFld::get_IsAscending>(6, "IsAscending"),
                  com::propput<&IIndexFld::put_IsAscending>(6, "IsAscending"),
                  com::propget<&IIndexFld::get_OrderNum>(7, "OrderNum"),
                  com::propput<&IIndexFld::put_OrderNum>(7, "OrderNum"),
                  com::propget<&IIndexFld::get_CenturyProcess>(8, "CenturyProcess"),
                  com::propput<&IIndexFld::put_CenturyProcess>(8, "CenturyProcess"),
                  com::propget<&IIndexFld::get_Level>(9, "Level"),
                  com::propput<&IIndexFld::put_Level>(9, "Level"))

// One test field of a definition.
struct ITestFld : IDispatch {
    static constexpr com::IID kIid = IID_ITestFld;

    // The wanted outcome of the test is text and not a boolean, so a script should pass the string
    // that is expected rather than True or False, which would first be converted to text.
    virtual HRESULT get_TrueTest(BSTR* value) = 0;
    virtual HRESULT put_TrueTest(BSTR value) = 0;
    // The text to test against is kept apart from Length below. Changing the literal through this
    // property is one call and changing the length another, so a caller that replaces one by a
    // longer or shorter text should look at both.
    virtual HRESULT get_Literal(BSTR* value) = 0;
    virtual HRESULT put_Literal(BSTR value) = 0;
    virtual HRESULT get_Line(std::int32_t* value) = 0;
    virtual HRESULT put_Line(std::int32_t value) = 0;
    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT put_Column(std::int32_t value) = 0;
    virtual HRESULT get_Length(std::int32_t* value) = 0;
    virtual HRESULT put_Length(std::int32_t value) = 0;
    // An integer code, while TrueTest and Frequency on the same object are strings.
    // IExportTestField has a TestType of the same integer type.
    virtual HRESULT get_TestType(std::int32_t* value) = 0;
    virtual HRESULT put_TestType(std::int32_t value) = 0;
    virtual HRESULT get_OrderNum(std::int32_t* value) = 0;
    virtual HRESULT put_OrderNum(std::int32_t value) = 0;
    virtual HRESULT get_Frequency(BSTR* value) = 0;
    virtual HRESULT put_Frequency(BSTR value) = 0;
    // The name comes last here, with id 9, though it is the key that DeleteTestField on the index
    // definition takes. Give a new test field a name if it is to be removed individually later.
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;

protected:
    ~ITestFld() = default;
};

// The entries follow the order of the virtual methods, which makes the two lists easy to compare.
// Only the ids and names matter to late-bound callers; the order inside this table doesn't replace
// the vtable order above.
QV_DISPATCH_TABLE(ITestFld, com::propget<&ITestFld::get_TrueTest>(1, "TrueTest"),
                  com::propput<&ITestFld::put_TrueTest>(1, "TrueTest"),
                  com::propget<&ITestFld::get_Literal>(2, "Literal"),
                  com::propput<&ITestFld::put_Literal>(2, "Literal"),
                  com::propget<&ITestFld::get_Line>(3, "Line"),
                  com::propput<&ITestFld::put_Line>(3, "Line"),
                  com::propget<&ITestFld::get_Column>(4, "Column"),
                  com::propput<&ITestFld::put_Column>(4, "Column"),
                  com::propget<&ITestFld::get_Length>(5, "Length"),
                  com::propput<&ITestFld::put_Length>(5, "Length"),
                  com::propget<&ITestFld::get_TestType>(6, "TestType"),
                  com::propput<&ITestFld::put_TestType>(6, "TestType"),
                  com::propget<&ITestFld::get_OrderNum>(7, "OrderNum"),
                  com::propput<&ITestFld::put_OrderNum>(7, "OrderNum"),
                  com::propget<&ITestFld::get_Frequency>(8, "Frequency"),
                  com::propput<&ITestFld::put_Frequency>(8, "Frequency"),
                  com::propget<&ITestFld::get_Name>(9, "Name"),
                  com::propput<&ITestFld::put_Name>(9, "Name"))

// The index definitions of one report profile or open version.
struct IIndexDefCollection : IDispatch {
    static constexpr com::IID kIid = IID_IIndexDefCollection;

    // The property is called _NewEnum, so the get_ prefix gives two underscores in the C++ name.
    // By Automation's convention the returned IUnknown is queried for IEnumVARIANT, which is what
    // For Each loops walk, and the caller must release the pointer.
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    // Takes an index and returns the element in a VARIANT, with no status pointer beside it. An
    // index outside the list can therefore be reported only through the HRESULT, unlike the
    // GetIndexDefinition method of the profile, which also has istat.
    virtual HRESULT get_Item(std::int32_t Index, VARIANT* item) = 0;

protected:
    ~IIndexDefCollection() = default;
};

// All three entries are property gets, so the collection can't be changed through this interface:
// definitions are added and removed on the profile, by CreateIndexDefinition and DeleteIndex.
QV_DISPATCH_TABLE(IIndexDefCollection,
                  com::propget<&IIndexDefCollection::get__NewEnum>(1, "_NewEnum"),
                  com::propget<&IIndexDefCollection::get_Count>(2, "Count"),
                  com::propget<&IIndexDefCollection::get_Item>(3, "Item"))

// The image mapping of one report profile; changes stay in the object.
struct IImageMapping : IDispatch {
    static constexpr com::IID kIid = IID_IImageMapping;

    // Plain get and put pairs run from here to the end of the interface, with no method that
    // stores the mapping. Setting a value therefore changes only this object, and whoever wants
    // the mapping kept has to pass the object on.
    virtual HRESULT get_QV_Report(BSTR* value) = 0;
    virtual HRESULT put_QV_Report(BSTR value) = 0;
    virtual HRESULT get_JU_App(BSTR* value) = 0;
    virtual HRESULT put_JU_App(BSTR value) = 0;
    // The index is given by number and the field in QV_IndxFld below by text. Both are needed to
    // point to one field, and they are set by separate calls.
    virtual HRESULT get_QV_IndxNum(std::int32_t* value) = 0;
    virtual HRESULT put_QV_IndxNum(std::int32_t value) = 0;
    virtual HRESULT get_QV_IndxFld(BSTR* value) = 0;
    virtual HRESULT put_QV_IndxFld(BSTR value) = 0;
    virtual HRESULT get_Map1Type(BSTR* value) = 0;
    virtual HRESULT put_Map1Type(BSTR value) = 0;
    // Stands between Map1Type and QV_Map1, so the members numbered 1 aren't adjacent. Keep it
    // there: its slots and its id 6 are fixed by this position.
    virtual HRESULT get_JU_Sub(std::int32_t* value) = 0;
    virtual HRESULT put_JU_Sub(std::int32_t value) = 0;
    virtual HRESULT get_QV_Map1(BSTR* value) = 0;
    virtual HRESULT put_QV_Map1(BSTR value) = 0;
    virtual HRESULT get_QV_Type1(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Type1(std::int32_t value) = 0;
    virtual HRESULT get_QV_Len1(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Len1(std::int32_t value) = 0;
    virtual HRESULT get_Map2Type(BSTR* value) = 0;
    virtual HRESULT put_Map2Type(BSTR value) = 0;
    virtual HRESULT get_QV_Map2(BSTR* value) = 0;
    virtual HRESULT put_QV_Map2(BSTR value) = 0;
    virtual HRESULT get_QV_Type2(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Type2(std::int32_t value) = 0;
    virtual HRESULT get_QV_Len2(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Len2(std::int32_t value) = 0;
    virtual HRESULT get_Map3Type(BSTR* value) = 0;
    virtual HRESULT put_Map3Type(BSTR value) = 0;
    virtual HRESULT get_QV_Map3(BSTR* value) = 0;
    virtual HRESULT put_QV_Map3(BSTR value) = 0;
    // From here the order differs from the first two groups. QV_Len3 (id 16) is followed by
    // Map4Type (id 17) and only then by QV_Type3 (id 18), so the ids of group 3 can't be worked
    // out by adding a constant to those of group 2: QV_Type2 is 12 and QV_Len2 13, but QV_Type3 is
    // 18 and QV_Len3 16.
    virtual HRESULT get_QV_Len3(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Len3(std::int32_t value) = 0;
    virtual HRESULT get_Map4Type(BSTR* value) = 0;
    virtual HRESULT put_Map4Type(BSTR value) = 0;
    virtual HRESULT get_QV_Type3(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Type3(std::int32_t value) = 0;
    virtual HRESULT get_QV_Map4(BSTR* value) = 0;
    virtual HRESULT put_QV_Map4(BSTR value) = 0;
    virtual HRESULT get_QV_Type4(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Type4(std::int32_t value) = 0;
    virtual HRESULT get_QV_Len4(std::int32_t* value) = 0;
    virtual HRESULT put_QV_Len4(std::int32_t value) = 0;
    // NumVer, LastVer and ProcessVer are three separate integers, each readable and writable.
    // Nothing in the interface ties them together, so setting one leaves it to the caller to bring
    // the others in line.
    virtual HRESULT get_NumVer(std::int32_t* value) = 0;
    virtual HRESULT put_NumVer(std::int32_t value) = 0;
    virtual HRESULT get_LastVer(std::int32_t* value) = 0;
    virtual HRESULT put_LastVer(std::int32_t value) = 0;
    virtual HRESULT get_ProcessVer(std::int32_t* value) = 0;
    virtual HRESULT put_ProcessVer(std::int32_t value) = 0;

protected:
    ~IImageMapping() = default;
};

// Every one of the 24 properties has a get and a put, giving 48 entries for the 48 virtual
// methods. When adding an entry, copy the id from its partner: a put with a different id would
// make a script's assignment reach another property.
QV_DISPATCH_TABLE(IImageMapping, com::propget<&IImageMapping::get_QV_Report>(1, "QV_Report"),
                  com::propput<&IImageMapping::put_QV_Report>(1, "QV_Report"),
                  com::propget<&IImageMapping::get_JU_App>(2, "JU_App"),
                  com::propput<&IImageMapping::put_JU_App>(2, "JU_App"),
                  com::propget<&IImageMapping::get_QV_IndxNum>(3, "QV_IndxNum"),
                  com::propput<&IImageMapping::put_QV_IndxNum>(3, "QV_IndxNum"),
                  com::propget<&IImageMapping::get_QV_IndxFld>(4, "QV_IndxFld"),
                  com::propput<&IImageMapping::put_QV_IndxFld>(4, "QV_IndxFld"),
                  com::propget<&IImageMapping::get_Map1Type>(5, "Map1Type"),
                  com::propput<&IImageMapping::put_Map1Type>(5, "Map1Type"),
                  com::propget<&IImageMapping::get_JU_Sub>(6, "JU_Sub"),
                  com::propput<&IImageMapping::put_JU_Sub>(6, "JU_Sub"),
                  com::propget<&IImageMapping::get_QV_Map1>(7, "QV_Map1"),
                  com::propput<&IImageMapping::put_QV_Map1>(7, "QV_Map1"),
                  com::propget<&IImageMapping::get_QV_Type1>(8, "QV_Type1"),
                  com::propput<&IImageMapping::put_QV_Type1>(8, "QV_Type1"),
                  com::propget<&IImageMapping::get_QV_Len1>(9, "QV_Len1"),
                  com::propput<&IImageMapping::put_QV_Len1>(9, "QV_Len1"),
                  com::propget<&IImageMapping::get_Map2Type>(10, "Map2Type"),
                  com::propput<&IImageMapping::put_Map2Type>(10, "Map2Type"),
                  com::propget<&IImageMapping::get_QV_Map2>(11, "QV_Map2"),
                  com::propput<&IImageMapping::put_QV_Map2>(11, "QV_Map2"),
                  com::propget<&IImageMapping::get_QV_Type2>(12, "QV_Type2"),
                  com::propput<&IImageMapping::put_QV_Type2>(12, "QV_Type2"),
                  com::propget<&IImageMapping::get_QV_Len2>(13, "QV_Len2"),
                  com::propput<&IImageMapping::put_QV_Len2>(13, "QV_Len2"),
                  com::propget<&IImageMapping::get_Map3Type>(14, "Map3Type"),
                  com::propput<&IImageMapping::put_Map3Type>(14, "Map3Type"),
                  com::propget<&IImageMapping::get_QV_Map3>(15, "QV_Map3"),
                  com::propput<&IImageMapping::put_QV_Map3>(15, "QV_Map3"),
                  com::propget<&IImageMapping::get_QV_Len3>(16, "QV_Len3"),
                  com::propput<&IImageMapping::put_QV_Len3>(16, "QV_Len3"),
                  com::propget<&IImageMapping::get_Map4Type>(17, "Map4Type"),
                  com::propput<&IImageMapping::put_Map4Type>(17, "Map4Type"),
                  com::propget<&IImageMapping::get_QV_Type3>(18, "QV_Type3"),
                  com::propput<&IImageMapping::put_QV_Type3>(18, "QV_Type3"),
                  com::propget<&IImageMapping::get_QV_Map4>(19, "QV_Map4"),
                  com::propput<&IImageMapping::put_QV_Map4>(19, "QV_Map4"),
                  com::propget<&IImageMapping::get_QV_Type4>(20, "QV_Type4"),
                  com::propput<&IImageMapping::put_QV_Type4>(20, "QV_Type4"),
                  com::propget<&IImageMapping::get_QV_Len4>(21, "QV_Len4"),
                  com::propput<&IImageMapping::put_QV_Len4>(21, "QV_Len4"),
                  com::propget<&IImageMapping::get_NumVer>(22, "NumVer"),
                  com::propput<&IImageMapping::put_NumVer>(22, "NumVer"),
                  com::propget<&IImageMapping::get_LastVer>(23, "LastVer"),
                  com::propput<&IImageMapping::put_LastVer>(23, "LastVer"),
                  com::propget<&IImageMapping::get_ProcessVer>(24, "ProcessVer"),
                  com::propput<&IImageMapping::put_ProcessVer>(24, "ProcessVer"))

// One import profile: how the server imports a file as reports of a profile.
struct IImportProfile : IDispatch {
    static constexpr com::IID kIid = IID_IImportProfile;

    // Two names live side by side: ProfName names the import profile and PcRptName the report
    // profile its reports belong to. Both are BSTRs, so an exchange of the two isn't noticed by
    // the compiler.
    virtual HRESULT get_ProfName(BSTR* value) = 0;
    virtual HRESULT put_ProfName(BSTR value) = 0;
    virtual HRESULT get_FileName(BSTR* value) = 0;
    virtual HRESULT put_FileName(BSTR value) = 0;
    virtual HRESULT get_PcRptName(BSTR* value) = 0;
    virtual HRESULT put_PcRptName(BSTR value) = 0;
    virtual HRESULT get_SourceData(BSTR* value) = 0;
    virtual HRESULT put_SourceData(BSTR value) = 0;
    virtual HRESULT get_CrrtCntl(BSTR* value) = 0;
    virtual HRESULT put_CrrtCntl(BSTR value) = 0;
    // An integer among text settings; CrrtCntl just above is a BSTR. BlockLength, another length,
    // is a separate property near the end with id 11, so setting one doesn't set the other.
    virtual HRESULT get_LRecl(std::int32_t* value) = 0;
    virtual HRESULT put_LRecl(std::int32_t value) = 0;
    // Date and time are two 32-bit integers here, not an Automation DATE and not text as in
    // IMasterIndexReport. They can't be passed from one interface to the other without conversion.
    virtual HRESULT get_FileDate(std::int32_t* value) = 0;
    virtual HRESULT put_FileDate(std::int32_t value) = 0;
    virtual HRESULT get_FileTime(std::int32_t* value) = 0;
    virtual HRESULT put_FileTime(std::int32_t value) = 0;
    // A signed 32-bit value, so 2147483647 is the largest size it can express.
    virtual HRESULT get_FileSize(std::int32_t* value) = 0;
    virtual HRESULT put_FileSize(std::int32_t value) = 0;
    virtual HRESULT get_AutoImp(BSTR* value) = 0;
    virtual HRESULT put_AutoImp(BSTR value) = 0;
    virtual HRESULT get_BlockLength(std::int32_t* value) = 0;
    virtual HRESULT put_BlockLength(std::int32_t value) = 0;
    // The only method of the interface and the only call with a status; the other members merely
    // read or set values. Fill in the properties first, then call this and check both the HRESULT
    // and istat.
    virtual HRESULT InsertDB(std::int32_t* istat) = 0;

protected:
    ~IImportProfile() = default;
};

// InsertDB is the only entry with com::retval, so it is the only one from which a script gets a
// status number. A failing property call shows up in a script as an error instead.
QV_DISPATCH_TABLE(IImportProfile, com::propget<&IImportProfile::get_ProfName>(1, "ProfName"),
                  com::propput<&IImportProfile::put_ProfName>(1, "ProfName"),
                  com::propget<&IImportProfile::get_FileName>(2, "FileName"),
                  com::propput<&IImportProfile::put_FileName>(2, "FileName"),
                  com::propget<&IImportProfile::get_PcRptName>(3, "PcRptName"),
                  com::propput<&IImportProfile::put_PcRptName>(3, "PcRptName"),
                  com::propget<&IImportProfile::get_SourceData>(4, "SourceData"),
                  com::propput<&IImportProfile::put_SourceData>(4, "SourceData"),
                  com::propget<&IImportProfile::get_CrrtCntl>(5, "CrrtCntl"),
                  com::propput<&IImportProfile::put_CrrtCntl>(5, "CrrtCntl"),
                  com::propget<&IImportProfile::get_LRecl>(6, "LRecl"),
                  com::propput<&IImportProfile::put_LRecl>(6, "LRecl"),
                  com::propget<&IImportProfile::get_FileDate>(7, "FileDate"),
                  com::propput<&IImportProfile::put_FileDate>(7, "FileDate"),
                  com::propget<&IImportProfile::get_FileTime>(8, "FileTime"),
                  com::propput<&IImportProfile::put_FileTime>(8, "FileTime"),
                  com::propget<&IImportProfile::get_FileSize>(9, "FileSize"),
                  com::propput<&IImportProfile::put_FileSize>(9, "FileSize"),
                  com::propget<&IImportProfile::get_AutoImp>(10, "AutoImp"),
                  com::propput<&IImportProfile::put_AutoImp>(10, "AutoImp"),
                  com::propget<&IImportProfile::get_BlockLength>(11, "BlockLength"),
                  com::propput<&IImportProfile::put_BlockLength>(11, "BlockLength"),
                  com::method<&IImportProfile::InsertDB, com::retval>(12, "InsertDB"))

// One key field of a master index.
struct IMasterIndexFld : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexFld;

    // The field is known by this name to the master index, whose DeleteIndexField takes the name
    // as its key. DisplayText below is a separate text, so changing what is displayed doesn't
    // change the key.
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    virtual HRESULT get_Type(std::int32_t* value) = 0;
    virtual HRESULT put_Type(std::int32_t value) = 0;
    // A key field has a length but no line or column, in contrast to IIndexFld. Where the text
    // stands on the page is described by the profile indexes assigned to the master index, not
    // here.
    virtual HRESULT get_Length(std::int32_t* value) = 0;
    virtual HRESULT put_Length(std::int32_t value) = 0;
    // Called OrderNumber here and OrderNum in IIndexFld and ITestFld. Late-bound code shared
    // between these kinds of field has to use the right name for each.
    virtual HRESULT get_OrderNumber(std::int32_t* value) = 0;
    virtual HRESULT put_OrderNumber(std::int32_t value) = 0;
    virtual HRESULT get_DisplayText(BSTR* value) = 0;
    virtual HRESULT put_DisplayText(BSTR value) = 0;

protected:
    ~IMasterIndexFld() = default;
};

// Type is a 32-bit integer as in IIndexFld, but has id 2 here and 5 there, so a cached id must not
// be carried over.
QV_DISPATCH_TABLE(IMasterIndexFld, com::propget<&IMasterIndexFld::get_Name>(1, "Name"),
                  com::propput<&IMasterIndexFld::put_Name>(1, "Name"),
                  com::propget<&IMasterIndexFld::get_Type>(2, "Type"),
                  com::propput<&IMasterIndexFld::put_Type>(2, "Type"),
                  com::propget<&IMasterIndexFld::get_Length>(3, "Length"),
                  com::propput<&IMasterIndexFld::put_Length>(3, "Length"),
                  com::propget<&IMasterIndexFld::get_OrderNumber>(4, "OrderNumber"),
                  com::propput<&IMasterIndexFld::put_OrderNumber>(4, "OrderNumber"),
                  com::propget<&IMasterIndexFld::get_DisplayText>(5, "DisplayText"),
                  com::propput<&IMasterIndexFld::put_DisplayText>(5, "DisplayText"))

// One report profile index that feeds a master index.
struct IMasterIndexAssignedProfIndex : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexAssignedProfIndex;

    // Kept with the single assignment, so each profile index feeding the same master index can
    // have a value of its own.
    virtual HRESULT get_VersionsToKeep(std::int32_t* value) = 0;
    virtual HRESULT put_VersionsToKeep(std::int32_t value) = 0;
    // ProfileName and IndexNumber form the key of an assignment: GetAssignedProfileIndex and
    // RemoveAssignedProfileIndex of the master index take exactly this pair. One profile can
    // therefore appear with several of its indexes, for example 1 and 2, as two different
    // assignments.
    virtual HRESULT get_ProfileName(BSTR* value) = 0;
    virtual HRESULT put_ProfileName(BSTR value) = 0;
    virtual HRESULT get_IndexNumber(std::int32_t* value) = 0;
    virtual HRESULT put_IndexNumber(std::int32_t value) = 0;

protected:
    ~IMasterIndexAssignedProfIndex() = default;
};

// Three properties with two entries each and no method. An assignment is taken away through the
// master index that holds it, by RemoveAssignedProfileIndex, not through this object.
QV_DISPATCH_TABLE(
    IMasterIndexAssignedProfIndex,
    com::propget<&IMasterIndexAssignedProfIndex::get_VersionsToKeep>(1, "VersionsToKeep"),
    com::propput<&IMasterIndexAssignedProfIndex::put_VersionsToKeep>(1, "VersionsToKeep"),
    com::propget<&IMasterIndexAssignedProfIndex::get_ProfileName>(2, "ProfileName"),
    com::propput<&IMasterIndexAssignedProfIndex::put_ProfileName>(2, "ProfileName"),
    com::propget<&IMasterIndexAssignedProfIndex::get_IndexNumber>(3, "IndexNumber"),
    com::propput<&IMasterIndexAssignedProfIndex::put_IndexNumber>(3, "IndexNumber"))

// One match of a master index search: a report version and where the hit is.
struct IMasterIndexReport : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexReport;

    // Dates and times of a match are strings, ready for display, and each comes as a separate BSTR
    // that the caller frees. The catalog pair and the report pair are different values, so take
    // both parts from the same pair.
    virtual HRESULT get_DateOfCatalog(BSTR* value) = 0;
    virtual HRESULT get_TimeOfCatalog(BSTR* value) = 0;
    virtual HRESULT get_ReportDate(BSTR* value) = 0;
    virtual HRESULT get_ReportTime(BSTR* value) = 0;
    // Written in lower case in C++ and in the dispatch table alike. C++ callers must keep the
    // spelling get_profile; capitalising it would also change the name the table publishes.
    virtual HRESULT get_profile(BSTR* value) = 0;
    // Together with profile this says which report version was hit, while IndexNumber and PageNo
    // below narrow it down to the place. A caller that opens the hit needs all of these values,
    // not the profile name alone.
    virtual HRESULT get_Version(std::int32_t* value) = 0;
    virtual HRESULT get_FileSize(std::int32_t* value) = 0;
    virtual HRESULT get_MasterXID(BSTR* value) = 0;
    virtual HRESULT get_IndexNumber(std::int32_t* value) = 0;
    virtual HRESULT get_PageNo(std::int32_t* value) = 0;
    virtual HRESULT get_QueryResults(BSTR* value) = 0;

protected:
    ~IMasterIndexReport() = default;
};

// Eleven properties, all get only: a match is a result to be read. No status pointer occurs
// either, so errors are reported by HRESULT alone.
QV_DISPATCH_TABLE(IMasterIndexReport,
                  com::propget<&IMasterIndexReport::get_DateOfCatalog>(1, "DateOfCatalog"),
                  com::propget<&IMasterIndexReport::get_TimeOfCatalog>(2, "TimeOfCatalog"),
                  com::propget<&IMasterIndexReport::get_ReportDate>(3, "ReportDate"),
                  com::propget<&IMasterIndexReport::get_ReportTime>(4, "ReportTime"),
                  com::propget<&IMasterIndexReport::get_profile>(5, "profile"),
                  com::propget<&IMasterIndexReport::get_Version>(6, "Version"),
                  com::propget<&IMasterIndexReport::get_FileSize>(7, "FileSize"),
                  com::propget<&IMasterIndexReport::get_MasterXID>(8, "MasterXID"),
                  com::propget<&IMasterIndexReport::get_IndexNumber>(9, "IndexNumber"),
                  com::propget<&IMasterIndexReport::get_PageNo>(10, "PageNo"),
                  com::propget<&IMasterIndexReport::get_QueryResults>(11, "QueryResults"))

// One master index definition with its key fields and assigned profile indexes.
struct IMasterIndexDef : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexDef;

    // Counts the key fields and can't be set. There is no matching count for assigned profile
    // indexes, which are gone through with GetFirstAssignedProfileIndex and
    // GetNextAssignedProfileIndex instead.
    virtual HRESULT get_FieldCount(std::int32_t* value) = 0;
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    virtual HRESULT GetIndexField(std::int32_t FieldNumber, VARIANT* pMasterIndexField,
                                  std::int32_t* istat) = 0;
    // Carries a status of its own and takes no arguments, so the definition has to be complete
    // beforehand: name, key fields and assignments. It is declared before the methods that create
    // those parts, but that order is only the vtable's, not the order of calls.
    virtual HRESULT InsertDB(std::int32_t* istat) = 0;
    // The field comes back without a name or a length, as none is passed in. Set these through
    // IMasterIndexFld before the definition is stored.
    virtual HRESULT CreateIndexField(VARIANT* pvarInxField, std::int32_t* istat) = 0;
    // Needs both parts of the key, since a profile name alone may match several assignments. The
    // VARIANT is filled with the assignment and the status tells how the search went, so look at
    // istat before using the variant.
    virtual HRESULT GetAssignedProfileIndex(BSTR ProfileName, std::int32_t IndexNbr,
                                            VARIANT* pvarAssignedProfInx, std::int32_t* istat) = 0;
    // Takes neither profile name nor index number, in contrast to the lookup above and the removal
    // below. The caller sets both on the returned object, and only then can it be told apart by
    // its key.
    virtual HRESULT NewAssignedProfileIndex(VARIANT* pvarAssignedProfInx, std::int32_t* istat) = 0;
    virtual HRESULT RemoveAssignedProfileIndex(BSTR ProfileName, std::int32_t IndexNbr,
                                               std::int32_t* istat) = 0;
    // A walk over assignments, separate from the one over key fields that starts at
    // GetFirstIndexField. When assignments are to be removed during a loop, it is simpler to note
    // the profile names and index numbers first and remove them afterwards.
    virtual HRESULT GetFirstAssignedProfileIndex(VARIANT* pvarAssignedProfInx,
                                                 std::int32_t* istat) = 0;
    virtual HRESULT GetNextAssignedProfileIndex(VARIANT* pvarAssignedProfInx,
                                                std::int32_t* istat) = 0;
    virtual HRESULT DeleteIndexField(BSTR FieldName, std::int32_t* istat) = 0;
    // An alternative to counting from FieldCount and calling GetIndexField. The walk needs no
    // field number, so the caller doesn't depend on how the fields are numbered.
    virtual HRESULT GetFirstIndexField(VARIANT* pvarMasterIndexField, std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexField(VARIANT* pvarMasterIndexField, std::int32_t* istat) = 0;

protected:
    ~IMasterIndexDef() = default;
};

// The long names are split over lines only for width; the id always precedes the name. Each name
// repeats that of its C++ method, so a rename has to be made in both places to keep compiled and
// late-bound callers in step.
QV_DISPATCH_TABLE(
    IMasterIndexDef, com::propget<&IMasterIndexDef::get_FieldCount>(1, "FieldCount"),
    com::propget<&IMasterIndexDef::get_Name>(2, "Name"),
    com::propput<&IMasterIndexDef::put_Name>(2, "Name"),
    com::method<&IMasterIndexDef::GetIndexField, com::retval>(3, "GetIndexField"),
    com::method<&IMasterIndexDef::InsertDB, com::retval>(4, "InsertDB"),
    com::method<&IMasterIndexDef::CreateIndexField, com::retval>(5, "CreateIndexField"),
    com::method<&IMasterIndexDef::GetAssignedProfileIndex, com::retval>(6,
                                                                        "GetAssignedProfileIndex"),
    com::method<&IMasterIndexDef::NewAssignedProfileIndex, com::retval>(7,
                                                                        "NewAssignedProfileIndex"),
    com::method<&IMasterIndexDef::RemoveAssignedProfileIndex, com::retval>(
        8, "RemoveAssignedProfileIndex"),
    com::method<&IMasterIndexDef::GetFirstAssignedProfileIndex, com::retval>(
        9, "GetFirstAssignedProfileIndex"),
    com::method<&IMasterIndexDef::GetNextAssignedProfileIndex, com::retval>(
        10, "GetNextAssignedProfileIndex"),
    com::method<&IMasterIndexDef::DeleteIndexField, com::retval>(11, "DeleteIndexField"),
    com::method<&IMasterIndexDef::GetFirstIndexField, com::retval>(12, "GetFirstIndexField"),
    com::method<&IMasterIndexDef::GetNextIndexField, com::retval>(13, "GetNextIndexField"))

// Master index definitions, one MasterIndexDef per definition in list order.
struct IMasterIndexDefCol : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexDefCol;

    // Lets a script loop over the definitions without using Count or Item. The enumerator is a COM
    // object of its own, with its own reference to release when the loop ends.
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    // The variant is the caller's to clear. Fetching by index suits random access; for a full pass
    // the enumerator avoids one lookup per element.
    virtual HRESULT get_Item(std::int32_t Index, VARIANT* item) = 0;

protected:
    ~IMasterIndexDefCol() = default;
};

// Same three names and ids as IIndexDefCollection and IMasterIndexRptCol, so a late-bound loop
// works on all of them. Keep them the same when changing one, or such shared loops stop working.
QV_DISPATCH_TABLE(IMasterIndexDefCol,
                  com::propget<&IMasterIndexDefCol::get__NewEnum>(1, "_NewEnum"),
                  com::propget<&IMasterIndexDefCol::get_Count>(2, "Count"),
                  com::propget<&IMasterIndexDefCol::get_Item>(3, "Item"))

// Master index matches, one MasterIndexReport per match in list order.
struct IMasterIndexRptCol : IDispatch {
    static constexpr com::IID kIid = IID_IMasterIndexRptCol;

    // The declarations equal those of IMasterIndexDefCol, but the interface id differs, so
    // QueryInterface can tell a list of matches from a list of definitions even though their
    // vtables have the same shape.
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    // The number of matches, which can be compared with 0 before any element is fetched. Several
    // matches may come from one report version, since each element also carries an index and a
    // page number, so this isn't a count of reports.
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_Item(std::int32_t Index, VARIANT* item) = 0;

protected:
    ~IMasterIndexRptCol() = default;
};

// Get entries only, as befits a search result: the list can be read and walked, but not extended
// or shortened through this interface.
QV_DISPATCH_TABLE(IMasterIndexRptCol,
                  com::propget<&IMasterIndexRptCol::get__NewEnum>(1, "_NewEnum"),
                  com::propget<&IMasterIndexRptCol::get_Count>(2, "Count"),
                  com::propget<&IMasterIndexRptCol::get_Item>(3, "Item"))

// One export template of a report profile with its export fields.
struct IExportTemplate : IDispatch {
    static constexpr com::IID kIid = IID_IExportTemplate;

    // The template names the report profile it belongs to by text and holds no reference to a
    // profile object. Changing the text doesn't touch the profile itself.
    virtual HRESULT get_PcRptName(BSTR* value) = 0;
    virtual HRESULT put_PcRptName(BSTR value) = 0;
    virtual HRESULT get_Description(BSTR* value) = 0;
    virtual HRESULT put_Description(BSTR value) = 0;
    virtual HRESULT get_ExportMethod(BSTR* value) = 0;
    virtual HRESULT put_ExportMethod(BSTR value) = 0;
    // The settings whose names start with Flag are BSTRs and not booleans, in this interface and
    // in IExportField. A script's True would be turned into text on the way, so pass the expected
    // string directly.
    virtual HRESULT get_FlagStartApp(BSTR* value) = 0;
    virtual HRESULT put_FlagStartApp(BSTR value) = 0;
    virtual HRESULT get_ApplName(BSTR* value) = 0;
    virtual HRESULT put_ApplName(BSTR value) = 0;
    // Quoting is spread over two properties, the flag here and the character in QuoteChar, with
    // the separator in a third. They are set independently, so check the combination before
    // calling Update.
    virtual HRESULT get_FlagQuote(BSTR* value) = 0;
    virtual HRESULT put_FlagQuote(BSTR value) = 0;
    virtual HRESULT get_QuoteChar(BSTR* value) = 0;
    virtual HRESULT put_QuoteChar(BSTR value) = 0;
    virtual HRESULT get_SepChar(BSTR* value) = 0;
    virtual HRESULT put_SepChar(BSTR value) = 0;
    // Directory and file name of the target are kept as two strings. A caller with a complete path
    // has to split it, and one that wants the path has to join the parts with a separator.
    virtual HRESULT get_TargetDataDir(BSTR* value) = 0;
    virtual HRESULT put_TargetDataDir(BSTR value) = 0;
    virtual HRESULT get_TargetDataFile(BSTR* value) = 0;
    virtual HRESULT put_TargetDataFile(BSTR value) = 0;
    virtual HRESULT get_FlagPassDataFile(BSTR* value) = 0;
    virtual HRESULT put_FlagPassDataFile(BSTR value) = 0;
    virtual HRESULT get_FlagCollapseData(BSTR* value) = 0;
    virtual HRESULT put_FlagCollapseData(BSTR value) = 0;
    // A 16-bit integer with a range of -32768 to 32767, while the properties of the same name on
    // IReportProfile are 32-bit. A C++ caller must pass the address of a 16-bit variable here, and
    // a value such as 40000 taken from a profile doesn't fit.
    virtual HRESULT get_HeaderRows(std::int16_t* value) = 0;
    virtual HRESULT put_HeaderRows(std::int16_t value) = 0;
    virtual HRESULT get_FooterRows(std::int16_t* value) = 0;
    virtual HRESULT put_FooterRows(std::int16_t value) = 0;
    virtual HRESULT get_FieldCount(std::int32_t* value) = 0;
    // Reads a field by number, to be used with FieldCount above. For removal the field's name is
    // needed instead, because DeleteExportField takes text.
    virtual HRESULT GetExportField(std::int32_t lField, VARIANT* pvarExpField,
                                   std::int32_t* istat) = 0;
    // Returns a field to be filled in through IExportField: column name, type, position and width.
    // Set these before calling Update on the template, which is the only storing call among the
    // export interfaces.
    virtual HRESULT CreateExportField(VARIANT* pvarExpField, std::int32_t* istat) = 0;
    virtual HRESULT DeleteExportField(BSTR FieldName, std::int32_t* istat) = 0;
    // Starts the walk over the export fields and has to come before GetNextExportField. Each field
    // received can in turn be walked for its test fields, and that inner walk runs on the field
    // object, so it doesn't interfere with this one.
    virtual HRESULT GetFirstExportField(VARIANT* pvarExpField, std::int32_t* istat) = 0;
    virtual HRESULT GetNextExportField(VARIANT* pvarExpField, std::int32_t* istat) = 0;
    // An integer, although the neighbouring settings of the yes-or-no kind are strings. Under the
    // standard conversion a script's True becomes -1, so compare the value with 0.
    virtual HRESULT get_ExportHeadings(std::int32_t* value) = 0;
    virtual HRESULT put_ExportHeadings(std::int32_t value) = 0;
    virtual HRESULT get_Owner(BSTR* value) = 0;
    virtual HRESULT put_Owner(BSTR value) = 0;
    // Stores the template through a status as well as an HRESULT. There is no Add beside it, in
    // contrast to IReportProfile. The differently named pointer plays the same part as istat
    // elsewhere, as com::retval in the table below shows.
    virtual HRESULT Update(std::int32_t* plStat) = 0;

protected:
    ~IExportTemplate() = default;
};

// The ids go from 1 to 3, so PcRptName is followed by Description with no entry for 2, though
// their virtual methods are adjacent. Leave the number free, as renumbering would make clients
// with stored ids reach the wrong member: closing the gap would turn 4 from ExportMethod into
// FlagStartApp.
QV_DISPATCH_TABLE(
    IExportTemplate, com::propget<&IExportTemplate::get_PcRptName>(1, "PcRptName"),
    com::propput<&IExportTemplate::put_PcRptName>(1, "PcRptName"),
    com::propget<&IExportTemplate::get_Description>(3, "Description"),
    com::propput<&IExportTemplate::put_Description>(3, "Description"),
    com::propget<&IExportTemplate::get_ExportMethod>(4, "ExportMethod"),
    com::propput<&IExportTemplate::put_ExportMethod>(4, "ExportMethod"),
    com::propget<&IExportTemplate::get_FlagStartApp>(5, "FlagStartApp"),
    com::propput<&IExportTemplate::put_FlagStartApp>(5, "FlagStartApp"),
    com::propget<&IExportTemplate::get_ApplName>(6, "ApplName"),
    com::propput<&IExportTemplate::put_ApplName>(6, "ApplName"),
    com::propget<&IExportTemplate::get_FlagQuote>(7, "FlagQuote"),
    com::propput<&IExportTemplate::put_FlagQuote>(7, "FlagQuote"),
    com::propget<&IExportTemplate::get_QuoteChar>(8, "QuoteChar"),
    com::propput<&IExportTemplate::put_QuoteChar>(8, "QuoteChar"),
    com::propget<&IExportTemplate::get_SepChar>(9, "SepChar"),
    com::propput<&IExportTemplate::put_SepChar>(9, "SepChar"),
    com::propget<&IExportTemplate::get_TargetDataDir>(10, "TargetDataDir"),
    com::propput<&IExportTemplate::put_TargetDataDir>(10, "TargetDataDir"),
    com::propget<&IExportTemplate::get_TargetDataFile>(11, "TargetDataFile"),
    com::propput<&IExportTemplate::put_TargetDataFile>(11, "TargetDataFile"),
    com::propget<&IExportTemplate::get_FlagPassDataFile>(12, "FlagPassDataFile"),
    com::propput<&IExportTemplate::put_FlagPassDataFile>(12, "FlagPassDataFile"),
    com::propget<&IExportTemplate::get_FlagCollapseData>(13, "FlagCollapseData"),
    com::propput<&IExportTemplate::put_FlagCollapseData>(13, "FlagCollapseData"),
    com::propget<&IExportTemplate::get_HeaderRows>(14, "HeaderRows"),
    com::propput<&IExportTemplate::put_HeaderRows>(14, "HeaderRows"),
    com::propget<&IExportTemplate::get_FooterRows>(15, "FooterRows"),
    com::propput<&IExportTemplate::put_FooterRows>(15, "FooterRows"),
    com::propget<&IExportTemplate::get_FieldCount>(16, "FieldCount"),
    com::method<&IExportTemplate::GetExportField, com::retval>(17, "GetExportField"),
    com::method<&IExportTemplate::CreateExportField, com::retval>(18, "CreateExportField"),
    com::method<&IExportTemplate::DeleteExportField, com::retval>(19, "DeleteExportField"),
    com::method<&IExportTemplate::GetFirstExportField, com::retval>(20, "GetFirstExportField"),
    com::method<&IExportTemplate::GetNextExportField, com::retval>(21, "GetNextExportField"),
    com::propget<&IExportTemplate::get_ExportHeadings>(22, "ExportHeadings"),
    com::propput<&IExportTemplate::put_ExportHeadings>(22, "ExportHeadings"),
    com::propget<&IExportTemplate::get_Owner>(23, "Owner"),
    com::propput<&IExportTemplate::put_Owner>(23, "Owner"),
    com::method<&IExportTemplate::Update, com::retval>(24, "Update"))

// One export field of a template with its test fields.
struct IExportField : IDispatch {
    static constexpr com::IID kIid = IID_IExportField;

    // Writable, while the template's GetExportField takes a field number. After renumbering, fetch
    // fields again instead of relying on a number noted before the change.
    virtual HRESULT get_FieldNumber(std::int32_t* value) = 0;
    virtual HRESULT put_FieldNumber(std::int32_t value) = 0;
    virtual HRESULT get_ColumnName(BSTR* value) = 0;
    virtual HRESULT put_ColumnName(BSTR value) = 0;
    // Text, unlike the integer Type of IIndexFld and IMasterIndexFld, so a type code from an index
    // field can't be assigned here as it is.
    virtual HRESULT get_ColumnType(BSTR* value) = 0;
    virtual HRESULT put_ColumnType(BSTR value) = 0;
    virtual HRESULT get_FieldLevel(BSTR* value) = 0;
    virtual HRESULT put_FieldLevel(BSTR value) = 0;
    // Has a put method, whereas the FieldCount of the template and the TestFieldCount of an index
    // definition are read-only. Assigning a number is a different thing from creating test fields,
    // which is done by CreateExportTestField.
    virtual HRESULT get_TestFldCount(std::int32_t* value) = 0;
    virtual HRESULT put_TestFldCount(std::int32_t value) = 0;
    virtual HRESULT get_FlagRepeatData(BSTR* value) = 0;
    virtual HRESULT put_FlagRepeatData(BSTR value) = 0;
    // Line, Column and Width say where the data is taken from on the report, while TargetColPos
    // below concerns the exported side. Moving the source position leaves the target position as
    // it was.
    virtual HRESULT get_Line(std::int32_t* value) = 0;
    virtual HRESULT put_Line(std::int32_t value) = 0;
    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT put_Column(std::int32_t value) = 0;
    virtual HRESULT get_Width(std::int32_t* value) = 0;
    virtual HRESULT put_Width(std::int32_t value) = 0;
    virtual HRESULT get_TargetColPos(std::int32_t* value) = 0;
    virtual HRESULT put_TargetColPos(std::int32_t value) = 0;
    // The pointer names and method names differ a little from IIndexDef, but the scheme is the
    // same: read by number, create empty, delete by name. The object returned is meant for
    // IExportTestField, not ITestFld, and the two have different interface ids.
    virtual HRESULT GetExportTestField(std::int32_t lField, VARIANT* ppvarExpTestFld,
                                       std::int32_t* istat) = 0;
    virtual HRESULT CreateExportTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat) = 0;
    virtual HRESULT DeleteExportTestField(BSTR FieldName, std::int32_t* istat) = 0;
    // These two are called GetFirstTestField and GetNextTestField, without the word Export that
    // the three methods above contain. The names equal those of IIndexDef, but the ids are 14 and
    // 15 here and 16 and 17 there.
    virtual HRESULT GetFirstTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat) = 0;
    virtual HRESULT GetNextTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat) = 0;

protected:
    ~IExportField() = default;
};

// Ten read-write properties come first, with ids 1 to 10, then five methods with ids 11 to 15. A
// further member belongs at the end with the next free id, 16, and at the end of the virtual
// methods too, so that nothing already published moves.
QV_DISPATCH_TABLE(
    IExportField, com::propget<&IExportField::get_FieldNumber>(1, "FieldNumber"),
    com::propput<&IExportField::put_FieldNumber>(1, "FieldNumber"),
    com::propget<&IExportField::get_ColumnName>(2, "ColumnName"),
    com::propput<&IExportField::put_ColumnName>(2, "ColumnName"),
    com::propget<&IExportField::get_ColumnType>(3, "ColumnType"),
    com::propput<&IExportField::put_ColumnType>(3, "ColumnType"),
    com::propget<&IExportField::get_FieldLevel>(4, "FieldLevel"),
    com::propput<&IExportField::put_FieldLevel>(4, "FieldLevel"),
    com::propget<&IExportField::get_TestFldCount>(5, "TestFldCount"),
    com::propput<&IExportField::put_TestFldCount>(5, "TestFldCount"),
    com::propget<&IExportField::get_FlagRepeatData>(6, "FlagRepeatData"),
    com::propput<&IExportField::put_FlagRepeatData>(6, "FlagRepeatData"),
    com::propget<&IExportField::get_Line>(7, "Line"),
    com::propput<&IExportField::put_Line>(7, "Line"),
    com::propget<&IExportField::get_Column>(8, "Column"),
    com::propput<&IExportField::put_Column>(8, "Column"),
    com::propget<&IExportField::get_Width>(9, "Width"),
    com::propput<&IExportField::put_Width>(9, "Width"),
    com::propget<&IExportField::get_TargetColPos>(10, "TargetColPos"),
    com::propput<&IExportField::put_TargetColPos>(10, "TargetColPos"),
    com::method<&IExportField::GetExportTestField, com::retval>(11, "GetExportTestField"),
    com::method<&IExportField::CreateExportTestField, com::retval>(12, "CreateExportTestField"),
    com::method<&IExportField::DeleteExportTestField, com::retval>(13, "DeleteExportTestField"),
    com::method<&IExportField::GetFirstTestField, com::retval>(14, "GetFirstTestField"),
    com::method<&IExportField::GetNextTestField, com::retval>(15, "GetNextTestField"))

// One test field of an export field.
struct IExportTestField : IDispatch {
    static constexpr com::IID kIid = IID_IExportTestField;

    // Number and name are both writable. The name is what DeleteExportTestField of the export
    // field asks for, while the number is what GetExportTestField takes.
    virtual HRESULT get_FieldNum(std::int32_t* value) = 0;
    virtual HRESULT put_FieldNum(std::int32_t value) = 0;
    virtual HRESULT get_FieldName(BSTR* value) = 0;
    virtual HRESULT put_FieldName(BSTR value) = 0;
    // Plays the part that TrueTest has in ITestFld, and TestValue that of Literal. All four are
    // BSTRs, but the names differ, so code for index test fields can't be reused here by name.
    virtual HRESULT get_TestForTrue(BSTR* value) = 0;
    virtual HRESULT put_TestForTrue(BSTR value) = 0;
    virtual HRESULT get_TestValue(BSTR* value) = 0;
    virtual HRESULT put_TestValue(BSTR value) = 0;
    // The test field has a level of its own, set apart from the FieldLevel of the export field it
    // belongs to. Both are text, and changing one has no effect on the other through these
    // interfaces.
    virtual HRESULT get_FieldLevel(BSTR* value) = 0;
    virtual HRESULT put_FieldLevel(BSTR value) = 0;
    virtual HRESULT get_TestType(std::int32_t* value) = 0;
    virtual HRESULT put_TestType(std::int32_t value) = 0;
    // Line, Column and Width place the tested text. The extent is called Width here and Length in
    // ITestFld, where its id is 5 and not 9.
    virtual HRESULT get_Line(std::int32_t* value) = 0;
    virtual HRESULT put_Line(std::int32_t value) = 0;
    virtual HRESULT get_Column(std::int32_t* value) = 0;
    virtual HRESULT put_Column(std::int32_t value) = 0;
    virtual HRESULT get_Width(std::int32_t* value) = 0;
    virtual HRESULT put_Width(std::int32_t value) = 0;

protected:
    ~IExportTestField() = default;
};

// The bottom of the export tree: properties only, no child objects and no storing call. Changes
// made here reach the server by way of the template's Update, so a caller keeps the template at
// hand while it edits its test fields.
QV_DISPATCH_TABLE(IExportTestField, com::propget<&IExportTestField::get_FieldNum>(1, "FieldNum"),
                  com::propput<&IExportTestField::put_FieldNum>(1, "FieldNum"),
                  com::propget<&IExportTestField::get_FieldName>(2, "FieldName"),
                  com::propput<&IExportTestField::put_FieldName>(2, "FieldName"),
                  com::propget<&IExportTestField::get_TestForTrue>(3, "TestForTrue"),
                  com::propput<&IExportTestField::put_TestForTrue>(3, "TestForTrue"),
                  com::propget<&IExportTestField::get_TestValue>(4, "TestValue"),
                  com::propput<&IExportTestField::put_TestValue>(4, "TestValue"),
                  com::propget<&IExportTestField::get_FieldLevel>(5, "FieldLevel"),
                  com::propput<&IExportTestField::put_FieldLevel>(5, "FieldLevel"),
                  com::propget<&IExportTestField::get_TestType>(6, "TestType"),
                  com::propput<&IExportTestField::put_TestType>(6, "TestType"),
                  com::propget<&IExportTestField::get_Line>(7, "Line"),
                  com::propput<&IExportTestField::put_Line>(7, "Line"),
                  com::propget<&IExportTestField::get_Column>(8, "Column"),
                  com::propput<&IExportTestField::put_Column>(8, "Column"),
                  com::propget<&IExportTestField::get_Width>(9, "Width"),
                  com::propput<&IExportTestField::put_Width>(9, "Width"))

} // namespace qvlink

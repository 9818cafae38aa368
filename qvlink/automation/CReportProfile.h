/*
 * Presents a CReportDefinition as the COM interface IReportProfile, so that an automation caller
 * can read and edit it property by property. Bind supplies the session and the definition, and the
 * other members work on what it stored. The simple properties fit one pattern: a get or put member
 * names a CReportDefinition member function, and the private Get and Put overloads do the
 * conversion. Index definitions and report identifiers are handed out as objects, with one cursor
 * for each kind. The form overlay has state of its own beside the definition, because its text can
 * name either a local file or the server's overlay.
 */
#pragma once
// ReportProfile: one report profile (report definition) of a server with its index
// definitions and report identification fields, made by the Client's factory members.
// Changes stay local until Add or Update sends the whole definition. Made by CLSID it
// stays unbound.
#include "qvlink/automation/QvLinkDefinitions.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

class CReportProfile
    : public com::Object<CReportProfile, IReportProfile, com::SupportErrorInfoFor<IReportProfile>> {
public:
    // False (and the object stays unbound) without a session or a definition.
    bool Bind(SessionRef session, std::unique_ptr<CReportDefinition> definition);

    // Text crosses the interface as BSTR and numbers as 32-bit integers. By COM convention the
    // caller owns a BSTR it gets back and frees it, while a BSTR passed to a put stays the
    // caller's. Options are not uniform: FontBold is a number, whereas AutoPurge and RepSepOnly
    // are text.
    HRESULT get_PcRptName(BSTR* value) override;
    HRESULT put_PcRptName(BSTR value) override;
    HRESULT get_Description(BSTR* value) override;
    HRESULT put_Description(BSTR value) override;
    HRESULT get_ArchGroup(BSTR* value) override;
    HRESULT put_ArchGroup(BSTR value) override;
    HRESULT get_DateRow(std::int32_t* value) override;
    HRESULT put_DateRow(std::int32_t value) override;
    HRESULT get_DateColumn(std::int32_t* value) override;
    HRESULT put_DateColumn(std::int32_t value) override;
    HRESULT get_DateLength(std::int32_t* value) override;
    HRESULT put_DateLength(std::int32_t value) override;
    HRESULT get_TimeRow(std::int32_t* value) override;
    HRESULT put_TimeRow(std::int32_t value) override;
    HRESULT get_TimeColumn(std::int32_t* value) override;
    HRESULT put_TimeColumn(std::int32_t value) override;
    HRESULT get_TimeLength(std::int32_t* value) override;
    HRESULT put_TimeLength(std::int32_t value) override;
    HRESULT get_MaxVerToKeep(std::int32_t* value) override;
    HRESULT put_MaxVerToKeep(std::int32_t value) override;
    HRESULT get_DataValue(BSTR* value) override;
    HRESULT put_DataValue(BSTR value) override;
    HRESULT get_FormOverlay(BSTR* value) override;
    HRESULT put_FormOverlay(BSTR value) override;
    HRESULT get_HeaderRows(std::int32_t* value) override;
    HRESULT put_HeaderRows(std::int32_t value) override;
    HRESULT get_FooterRows(std::int32_t* value) override;
    HRESULT put_FooterRows(std::int32_t value) override;
    HRESULT get_MinVers(std::int32_t* value) override;
    HRESULT put_MinVers(std::int32_t value) override;
    HRESULT get_MaxVers(std::int32_t* value) override;
    HRESULT put_MaxVers(std::int32_t value) override;
    HRESULT get_CacheCount(std::int32_t* value) override;
    HRESULT put_CacheCount(std::int32_t value) override;
    HRESULT get_RepSepOnly(BSTR* value) override;
    HRESULT put_RepSepOnly(BSTR value) override;
    HRESULT get_MaxRptToKeep(std::int32_t* value) override;
    HRESULT put_MaxRptToKeep(std::int32_t value) override;
    HRESULT get_CurrentExt(BSTR* value) override;
    HRESULT put_CurrentExt(BSTR value) override;
    HRESULT get_AutoPurgeOption(BSTR* value) override;
    HRESULT put_AutoPurgeOption(BSTR value) override;
    HRESULT get_AutoPurge(BSTR* value) override;
    HRESULT put_AutoPurge(BSTR value) override;
    HRESULT get_AutoPurgeValue(std::int32_t* value) override;
    HRESULT put_AutoPurgeValue(std::int32_t value) override;
    HRESULT get_ResourceID(BSTR* value) override;
    HRESULT put_ResourceID(BSTR value) override;
    HRESULT get_ReportType(BSTR* value) override;
    HRESULT put_ReportType(BSTR value) override;
    HRESULT get_MaxToKeep(std::int32_t* value) override;
    HRESULT put_MaxToKeep(std::int32_t value) override;
    HRESULT get_CacheType(std::int32_t* value) override;
    HRESULT put_CacheType(std::int32_t value) override;
    HRESULT get_IndexDefCnt(std::int32_t* value) override;
    HRESULT put_IndexDefCnt(std::int32_t value) override;
    // Members with an istat parameter report twice: the HRESULT carries COM errors and istat the
    // outcome of the operation, so a caller has to look at both.
    HRESULT GetIndexDefinition(std::int32_t iIndexNum, VARIANT* ppvarInxDef,
                               std::int32_t* istat) override;
    HRESULT CreateIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat) override;
    HRESULT GetReportIdentifier(std::int32_t SeqNum, VARIANT* ppvarRptIdent,
                                std::int32_t* istat) override;
    HRESULT CreateReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat) override;
    // Has no put counterpart, unlike IndexDefCnt: through this interface the number of identifiers
    // can be read but not assigned.
    HRESULT get_RptIDCnt(std::int32_t* value) override;
    HRESULT DeleteIndex(BSTR IndexName, std::int32_t* istat) override;
    HRESULT DeleteReportIdentifier(BSTR RptIDName, std::int32_t* istat) override;
    HRESULT GetFirstIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat) override;
    HRESULT GetNextIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat) override;
    HRESULT GetFirstReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat) override;
    HRESULT GetNextReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat) override;
    HRESULT GetReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat) override;
    HRESULT CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* pstat) override;
    // The collection comes in by const reference here, while GetReportIDCriteria gives one back
    // through a VARIANT pointer.
    HRESULT SetReportIDCriteria(const VARIANT& pvarCriteriaCollection,
                                std::int32_t* pstat) override;
    HRESULT GetReportIDCriteria(VARIANT* pvarCriteriaCollection, std::int32_t* pstat) override;
    HRESULT Add(std::int32_t* istat) override;
    HRESULT Update(std::int32_t* istat) override;
    HRESULT get_FontName(BSTR* value) override;
    HRESULT put_FontName(BSTR value) override;
    HRESULT get_FontSize(std::int32_t* value) override;
    HRESULT put_FontSize(std::int32_t value) override;
    HRESULT get_FontBold(std::int32_t* value) override;
    HRESULT put_FontBold(std::int32_t value) override;
    HRESULT get_OverlayX(std::int32_t* value) override;
    HRESULT put_OverlayX(std::int32_t value) override;
    HRESULT get_OverlayY(std::int32_t* value) override;
    HRESULT put_OverlayY(std::int32_t value) override;
    HRESULT get_OverlayWidth(std::int32_t* value) override;
    HRESULT put_OverlayWidth(std::int32_t value) override;
    HRESULT get_OverlayHeight(std::int32_t* value) override;
    HRESULT put_OverlayHeight(std::int32_t value) override;

    // The criteria text a list of criteria becomes, and back.
    static std::string CriteriaText(const std::vector<CSearchFieldCriteria>& criteria);
    // One criterion as read back from the text. The numbers start at 0, so a part that is not
    // filled in reads as 0, and `value` is a string of its own, so the result does not depend on
    // the parsed text staying alive.
    struct ParsedCriterion {
        std::int32_t field = 0;
        std::int32_t compare = 0;
        std::int32_t logical = 0;
        std::string value;
    };
    // Static like CriteriaText, so the conversion needs neither a session nor a bound definition.
    // The text is only viewed and must stay valid for the length of the call.
    static std::vector<ParsedCriterion> ParseCriteriaText(std::string_view text);

private:
    using GetText = std::string (CReportDefinition::*)() const;
    using PutText = void (CReportDefinition::*)(std::string_view);
    using GetNumber = int (CReportDefinition::*)() const;
    using PutNumber = void (CReportDefinition::*)(int);
    // The type of the first argument selects the text or the number overload. A CReportDefinition
    // function fits only if its signature matches the alias exactly: a getter that returns `const
    // std::string&`, or one that is not const, does not convert to GetText and needs a member
    // written out by hand.
    HRESULT Get(BSTR* value, GetText get);
    HRESULT Put(BSTR value, PutText put);
    HRESULT Get(std::int32_t* value, GetNumber get);
    HRESULT Put(std::int32_t value, PutNumber put);
    // A template, so its definition has to be visible wherever a member instantiates it; being
    // private, it can stay in the source file that defines the members.
    template <class F> HRESULT ProfileMember(std::int32_t* istat, F&& body);
    HRESULT HandOutIndexDef(CIndexDefinition* entry, VARIANT* out, std::int32_t* istat);
    HRESULT HandOutReportId(CQuivReportIdentifier* entry, VARIANT* out, std::int32_t* istat);
    HRESULT Save(std::int32_t insert, std::int32_t* istat);

    SessionRef session_;
    // Sole owner of the definition, null until Bind stores one. Every local edit lives here and is
    // lost with this object unless it was saved.
    std::unique_ptr<CReportDefinition> definition_;
    // Signed, because -1 stands before the first entry: one step forward from -1 gives index 0.
    // The identifiers have a separate cursor, so the two kinds can be walked side by side.
    int indexCursor_ = -1;
    int identifierCursor_ = -1;
    // Set by a FormOverlay put: the overlay text names a picture file the caller chose,
    // which the next successful save uploads. Until then a save sends `storedOverlay_`,
    // the overlay name the server holds, and uploads nothing: a path that only came from
    // the server's own picture is never read back from the disk.
    bool overlayChosen_ = false;
    // Kept apart from the definition's own overlay text, since after a put that text is the
    // caller's path and no longer tells which name the server has.
    std::string storedOverlay_;
};

} // namespace qvlink

/*
 * Exposes one export template record and its fields to COM callers, who work on a local record
 * until Update passes it to the session. Bind supplies the session, the report connection and the
 * record, and the interface members test for the record before they use it. Text properties run
 * through Get and Put, setters share PutValue, and members with a status argument run inside
 * istatMember. Field lookups end in HandOutField, which wraps the found field in a COM object of
 * its own. GetFirstExportField has to run before GetNextExportField, because both work on
 * fieldCursor_.
 */
#include "qvlink/automation/CExportTemplate.h"

#include "qvlink/automation/CExportField.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kTemplate{CLSID_ExportTemplate, IID_IExportTemplate};
// Raised by the text getters, the setters and Update when no template is bound. The field members
// raise kNotInitializedWrapper instead, through TemplateMember.
constexpr MemberError kTemplateNotInitialized{"Export Template object not initialized", 0, false,
                                              ErrorCode::Checked};

} // namespace

bool CExportTemplate::Bind(SessionRef session, std::shared_ptr<CQuivReport> report,
                           std::string_view name)
{
    if (!report) return false;
    session_ = std::move(session);
    report_ = std::move(report);
    // The old record is dropped before the lookup, so a name that is not found leaves the object
    // unbound instead of still serving the previous template. Field objects handed out earlier
    // hold their own reference to that template.
    template_.reset();
    // A walk belongs to one template: with -1 here GetNextExportField raises kInvalidSequence
    // until GetFirstExportField has run on the new one.
    fieldCursor_ = -1;
    // An empty name fetches nothing; the caller fills in a default-constructed record.
    if (name.empty()) {
        template_ = std::make_shared<CQuivExportTemplate>();
        return true;
    }
    std::unique_ptr<CQuivExportTemplate> fetched = report_->GetExpTempDef(name);
    if (!fetched) return false;
    template_ = std::move(fetched);
    return true;
}

// Getter and setter of a property share one name in CQuivExportTemplate, and the parameter type
// GetText selects the const overload that returns text. An unbound object raises an error here,
// while the numeric getters answer 0.
HRESULT CExportTemplate::Get(BSTR* value, GetText get)
{
    return getterMember(CLSID_ExportTemplate, value, [&] {
        if (!template_) return raise(kTemplate, kTemplateNotInitialized);
        return newString(value, (template_.get()->*get)());
    });
}

// The setter receives a string_view, a borrowed view of the converted text, so it has to copy
// whatever the record keeps.
HRESULT CExportTemplate::Put(BSTR value, PutText put)
{
    return PutValue([&] { (template_.get()->*put)(ansiOf(value)); });
}

// Runs `put` only once a template is known to exist, so the lambdas passed in may dereference
// template_ without a test. Being a template defined in this source file, it can be used only
// here.
template <class F> HRESULT CExportTemplate::PutValue(F&& put)
{
    return com::guardedMember(CLSID_ExportTemplate, [&] {
        if (!template_) return raise(kTemplate, kTemplateNotInitialized);
        put();
        return win::S_OK;
    });
}

// Common frame of the members that look up, create or delete fields. The body runs only with a
// template bound, and kIstatFailed is the status handed to istatMember, so a body has to write
// istat itself only to report something else.
template <class F> HRESULT CExportTemplate::TemplateMember(std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_ExportTemplate, istat, kIstatFailed, [&]() -> HRESULT {
        if (!template_) return raise(kTemplate, kNotInitializedWrapper);
        return body();
    });
}

// clang-format off
HRESULT CExportTemplate::get_PcRptName(BSTR* v) { return Get(v, &CQuivExportTemplate::PcRptName); }
HRESULT CExportTemplate::put_PcRptName(BSTR v) { return Put(v, &CQuivExportTemplate::PcRptName); }
HRESULT CExportTemplate::get_Description(BSTR* v) { return Get(v, &CQuivExportTemplate::Description); }
HRESULT CExportTemplate::put_Description(BSTR v) { return Put(v, &CQuivExportTemplate::Description); }
HRESULT CExportTemplate::get_ExportMethod(BSTR* v) { return Get(v, &CQuivExportTemplate::ExportMethod); }
HRESULT CExportTemplate::put_ExportMethod(BSTR v) { return Put(v, &CQuivExportTemplate::ExportMethod); }
HRESULT CExportTemplate::get_FlagStartApp(BSTR* v) { return Get(v, &CQuivExportTemplate::FlagStartApp); }
// The Flag properties are text like their neighbours; nothing at this level checks or interprets
// their content.
HRESULT CExportTemplate::put_FlagStartApp(BSTR v) { return Put(v, &CQuivExportTemplate::FlagStartApp); }
HRESULT CExportTemplate::get_ApplName(BSTR* v) { return Get(v, &CQuivExportTemplate::ApplName); }
HRESULT CExportTemplate::put_ApplName(BSTR v) { return Put(v, &CQuivExportTemplate::ApplName); }
HRESULT CExportTemplate::get_FlagQuote(BSTR* v) { return Get(v, &CQuivExportTemplate::FlagQuote); }
HRESULT CExportTemplate::put_FlagQuote(BSTR v) { return Put(v, &CQuivExportTemplate::FlagQuote); }
HRESULT CExportTemplate::get_QuoteChar(BSTR* v) { return Get(v, &CQuivExportTemplate::QuoteChar); }
HRESULT CExportTemplate::put_QuoteChar(BSTR v) { return Put(v, &CQuivExportTemplate::QuoteChar); }
HRESULT CExportTemplate::get_SepChar(BSTR* v) { return Get(v, &CQuivExportTemplate::SepChar); }
HRESULT CExportTemplate::put_SepChar(BSTR v) { return Put(v, &CQuivExportTemplate::SepChar); }
HRESULT CExportTemplate::get_TargetDataDir(BSTR* v) { return Get(v, &CQuivExportTemplate::TargetDataDir); }
HRESULT CExportTemplate::put_TargetDataDir(BSTR v) { return Put(v, &CQuivExportTemplate::TargetDataDir); }
HRESULT CExportTemplate::get_TargetDataFile(BSTR* v) { return Get(v, &CQuivExportTemplate::TargetDataFile); }
HRESULT CExportTemplate::put_TargetDataFile(BSTR v) { return Put(v, &CQuivExportTemplate::TargetDataFile); }
HRESULT CExportTemplate::get_FlagPassDataFile(BSTR* v) { return Get(v, &CQuivExportTemplate::FlagPassDataFile); }
HRESULT CExportTemplate::put_FlagPassDataFile(BSTR v) { return Put(v, &CQuivExportTemplate::FlagPassDataFile); }
HRESULT CExportTemplate::get_FlagCollapseData(BSTR* v) { return Get(v, &CQuivExportTemplate::FlagCollapseData); }
HRESULT CExportTemplate::put_FlagCollapseData(BSTR v) { return Put(v, &CQuivExportTemplate::FlagCollapseData); }
HRESULT CExportTemplate::get_Owner(BSTR* v) { return Get(v, &CQuivExportTemplate::Owner); }
HRESULT CExportTemplate::put_Owner(BSTR v) { return Put(v, &CQuivExportTemplate::Owner); }
// clang-format on

HRESULT CExportTemplate::get_HeaderRows(std::int16_t* value)
{
    // Reading from an unbound object succeeds with 0, so a caller cannot tell that 0 from a stored
    // one; the matching setter raises an error instead.
    if (!value) return win::E_POINTER;
    *value = template_ ? template_->HeaderRows() : std::int16_t{0};
    return win::S_OK;
}

HRESULT CExportTemplate::put_HeaderRows(std::int16_t value)
{
    return PutValue([&] { template_->HeaderRows(value); });
}

HRESULT CExportTemplate::get_FooterRows(std::int16_t* value)
{
    if (!value) return win::E_POINTER;
    *value = template_ ? template_->FooterRows() : std::int16_t{0};
    return win::S_OK;
}

HRESULT CExportTemplate::put_FooterRows(std::int16_t value)
{
    return PutValue([&] { template_->FooterRows(value); });
}

HRESULT CExportTemplate::get_ExportHeadings(std::int32_t* value)
{
    // The argument is evaluated before giveNumber runs, so the test for a missing template has to
    // stand inside it.
    return giveNumber(value, template_ ? template_->ExportHeadings() : 0);
}

HRESULT CExportTemplate::put_ExportHeadings(std::int32_t value)
{
    return PutValue([&] { template_->ExportHeadings(value); });
}

HRESULT CExportTemplate::get_FieldCount(std::int32_t* value)
{
    return giveNumber(value, template_ ? static_cast<std::int32_t>(template_->NumFields()) : 0);
}

// Needs a bound template, which TemplateMember has checked for its callers.
HRESULT CExportTemplate::HandOutField(CQuivExportField* field, VARIANT* out, std::int32_t* istat)
{
    std::shared_ptr<CQuivExportField> shared;
    // The record returns a raw pointer, but the field object needs shared ownership. The loop
    // finds the shared_ptr that already owns the field; building a second one from the raw pointer
    // would delete the field twice. With a null `field` nothing matches and `shared` stays empty.
    for (const auto& f : template_->ExportFieldsVec())
        if (f.get() == field && field) shared = f;
    return handOut<CExportField>(
        out, istat, [&](CExportField& object) { return object.Bind(shared, template_); },
        StoreRule::Clear);
}

HRESULT CExportTemplate::GetExportField(std::int32_t lField, VARIANT* pvarExpField,
                                        std::int32_t* istat)
{
    return TemplateMember(istat, [&]() -> HRESULT {
        if (!pvarExpField) return win::E_POINTER;
        // Releases what the caller's variant held before a new object goes in; it comes after the
        // null test because it writes through the pointer.
        com::VariantClear(pvarExpField);
        // lField is a field number, resolved by GetExportFieldForFieldNum, and not the position
        // that the First/Next walk counts from 0.
        return HandOutField(template_->GetExportFieldForFieldNum(lField), pvarExpField, istat);
    });
}

HRESULT CExportTemplate::CreateExportField(VARIANT* pvarExpField, std::int32_t* istat)
{
    return TemplateMember(istat, [&]() -> HRESULT {
        if (!pvarExpField) return win::E_POINTER;
        com::VariantClear(pvarExpField);
        return HandOutField(template_->NewExportField(), pvarExpField, istat);
    });
}

HRESULT CExportTemplate::DeleteExportField(BSTR FieldName, std::int32_t* istat)
{
    return TemplateMember(istat, [&]() -> HRESULT {
        // Success is written only for an answer of 1; otherwise the member still returns S_OK, so
        // callers have to look at istat.
        if (template_->DeleteExportField(ansiOf(FieldName)) == 1) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CExportTemplate::GetFirstExportField(VARIANT* pvarExpField, std::int32_t* istat)
{
    return TemplateMember(istat, [&]() -> HRESULT {
        if (!pvarExpField) return win::E_POINTER;
        com::VariantClear(pvarExpField);
        // The cursor is set before the lookup, so it stands at 0 even when position 0 yields no
        // field, and GetNextExportField then goes on with 1.
        fieldCursor_ = 0;
        return HandOutField(template_->GetExportField(fieldCursor_), pvarExpField, istat);
    });
}

HRESULT CExportTemplate::GetNextExportField(VARIANT* pvarExpField, std::int32_t* istat)
{
    return TemplateMember(istat, [&]() -> HRESULT {
        if (!pvarExpField) return win::E_POINTER;
        // Tested before the variant is cleared, so a call out of sequence leaves the caller's
        // variant as it was.
        if (fieldCursor_ < 0) return raise(kTemplate, kInvalidSequence);
        com::VariantClear(pvarExpField);
        // Steps first, then reads: after GetFirstExportField the calls ask for positions 1, 2, 3.
        // With three fields the third call asks for position 3, one past the last.
        ++fieldCursor_;
        return HandOutField(template_->GetExportField(fieldCursor_), pvarExpField, istat);
    });
}

HRESULT CExportTemplate::Update(std::int32_t* plStat)
{
    return istatMember(CLSID_ExportTemplate, plStat, kIstatFailed, [&]() -> HRESULT {
        if (!template_) return raise(kTemplate, kTemplateNotInitialized);
        // Bind accepts an empty session, so this case can occur: nothing is sent and the call
        // returns S_OK without this body writing plStat.
        if (!session_) return win::S_OK;
        return storeAnswer(
            kTemplate, *session_,
            [&] { return acceptedStatus(session_->InsertExportTemplate(*template_)); }, plStat);
    });
}

} // namespace qvlink

/*
 * Turns handles and enumerators into property reads, writes and method calls on the automation
 * objects of export templates, their fields and the fields' test fields. Text properties and the
 * numbers of fields and test fields find their getter and setter through membersOf and run through
 * shared function templates; a template's numbers have switches of their own, because their widths
 * differ. Reads and writeValue answer with the failure itself, while writeText and writeNumber
 * reduce it to a bool. The later functions take the objects out of their handles and pass
 * fetching, deleting, storing and copying on to the store helpers.
 */
#include "desk/server/ExportTemplateCalls.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ExportProperty.h"
#include "desk/server/ExportTemplateCopy.h"
#include "desk/server/ExportTemplateSnapshot.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStoreExportTemplate.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/VersionPageRange.h"
#include "desk/server/clsServer.h"

#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <functional>
#include <utility>

namespace desk {

namespace {

using qvlink::IExportField;
using qvlink::IExportTemplate;
using qvlink::IExportTestField;

// A text property's two members.
template <class I> struct TextMembers {
    // Both directions sit in one pair, so that a single lookup serves a read, which takes get, and
    // a write, which takes put.
    win::HRESULT (I::*get)(com::BSTR*);
    win::HRESULT (I::*put)(com::BSTR);
};

// The type of the enumerator picks the overload, so textOf, textInto and valueInto serve all three
// kinds of object without naming one. Properties that sound like switches, such as
// StartApplication or Quote, are text here as well: they travel as a BSTR, not as a bool.
TextMembers<IExportTemplate> membersOf(ExportTemplateText which)
{
    using T = IExportTemplate;
    switch (which) {
    case ExportTemplateText::ReportName: return {&T::get_PcRptName, &T::put_PcRptName};
    case ExportTemplateText::Name: return {&T::get_Description, &T::put_Description};
    case ExportTemplateText::ExportMethod: return {&T::get_ExportMethod, &T::put_ExportMethod};
    case ExportTemplateText::StartApplication: return {&T::get_FlagStartApp, &T::put_FlagStartApp};
    case ExportTemplateText::Application: return {&T::get_ApplName, &T::put_ApplName};
    case ExportTemplateText::Quote: return {&T::get_FlagQuote, &T::put_FlagQuote};
    case ExportTemplateText::QuoteCharacter: return {&T::get_QuoteChar, &T::put_QuoteChar};
    case ExportTemplateText::Separator: return {&T::get_SepChar, &T::put_SepChar};
    case ExportTemplateText::TargetDirectory: return {&T::get_TargetDataDir, &T::put_TargetDataDir};
    case ExportTemplateText::TargetFile: return {&T::get_TargetDataFile, &T::put_TargetDataFile};
    case ExportTemplateText::PassDataFile:
        return {&T::get_FlagPassDataFile, &T::put_FlagPassDataFile};
    case ExportTemplateText::CollapseData:
        return {&T::get_FlagCollapseData, &T::put_FlagCollapseData};
    case ExportTemplateText::Owner: return {&T::get_Owner, &T::put_Owner};
    }
    // Reached only by a value that has no case above. It then stands for Description, so an
    // enumerator added later needs its own case, or its reads and writes land on the template's
    // name.
    return {&T::get_Description, &T::put_Description};
}

TextMembers<IExportField> membersOf(ExportFieldText which)
{
    using F = IExportField;
    switch (which) {
    case ExportFieldText::Name: return {&F::get_ColumnName, &F::put_ColumnName};
    case ExportFieldText::ColumnType: return {&F::get_ColumnType, &F::put_ColumnType};
    case ExportFieldText::Level: return {&F::get_FieldLevel, &F::put_FieldLevel};
    case ExportFieldText::RepeatData: return {&F::get_FlagRepeatData, &F::put_FlagRepeatData};
    }
    return {&F::get_ColumnName, &F::put_ColumnName};
}

TextMembers<IExportTestField> membersOf(ExportTestFieldText which)
{
    using T = IExportTestField;
    switch (which) {
    case ExportTestFieldText::Name: return {&T::get_FieldName, &T::put_FieldName};
    case ExportTestFieldText::TestForTrue: return {&T::get_TestForTrue, &T::put_TestForTrue};
    case ExportTestFieldText::Value: return {&T::get_TestValue, &T::put_TestValue};
    case ExportTestFieldText::Level: return {&T::get_FieldLevel, &T::put_FieldLevel};
    }
    return {&T::get_FieldName, &T::put_FieldName};
}

// A number property's two members; `put` is null for one the object counts itself.
template <class I, class N = std::int32_t> struct NumberMembers {
    // N defaults to the 32 bit width that field and test field numbers have. A template's 16 bit
    // row counts do not go through this pair; readNumber and writeValue handle them by hand.
    win::HRESULT (I::*get)(N*);
    win::HRESULT (I::*put)(N);
};

NumberMembers<IExportField> membersOf(ExportFieldNumber which)
{
    using F = IExportField;
    switch (which) {
    case ExportFieldNumber::Number: return {&F::get_FieldNumber, &F::put_FieldNumber};
    case ExportFieldNumber::TestCount: return {&F::get_TestFldCount, &F::put_TestFldCount};
    case ExportFieldNumber::Line: return {&F::get_Line, &F::put_Line};
    case ExportFieldNumber::Column: return {&F::get_Column, &F::put_Column};
    case ExportFieldNumber::Width: return {&F::get_Width, &F::put_Width};
    case ExportFieldNumber::TargetColumn: return {&F::get_TargetColPos, &F::put_TargetColPos};
    }
    // As with the text members, a value without a case falls back, here to the field's number. The
    // template's own number switches differ: they answer E_INVALIDARG instead.
    return {&F::get_FieldNumber, &F::put_FieldNumber};
}

NumberMembers<IExportTestField> membersOf(ExportTestFieldNumber which)
{
    using T = IExportTestField;
    switch (which) {
    case ExportTestFieldNumber::Number: return {&T::get_FieldNum, &T::put_FieldNum};
    case ExportTestFieldNumber::TestType: return {&T::get_TestType, &T::put_TestType};
    case ExportTestFieldNumber::Line: return {&T::get_Line, &T::put_Line};
    case ExportTestFieldNumber::Column: return {&T::get_Column, &T::put_Column};
    case ExportTestFieldNumber::Width: return {&T::get_Width, &T::put_Width};
    }
    return {&T::get_FieldNum, &T::put_FieldNum};
}

// A read of an object the handle does not hold fails as a call would: it is never the empty
// value.
template <class Object, class Which>
ServerValue<QString> textOf(const Handle<Object>& handle, Which which)
{
    Object* object = objectIn(handle);
    if (!object) return {ServerResult(win::E_POINTER), QString()};
    return serverRead(*object, membersOf(which).get);
}

// False covers a handle without an object as well as a call that failed. A caller that has to say
// why uses writeValue, which runs through valueInto and keeps the result.
template <class Object, class Which>
bool textInto(const Handle<Object>& handle, Which which, const QString& value)
{
    Object* object = objectIn(handle);
    return object && writeText(*object, membersOf(which).put, value);
}

template <class Object, class Which>
ServerValue<std::int32_t> numberOf(const Handle<Object>& handle, Which which)
{
    Object* object = objectIn(handle);
    // The 0 only fills the place of the value. It is also a number a property may hold, so a
    // caller has to look at the outcome before it uses the number.
    if (!object) return {ServerResult(win::E_POINTER), 0};
    return serverRead(*object, membersOf(which).get);
}

// A template's row counts are short numbers: read as the others are.
ServerValue<std::int32_t> widened(ServerValue<std::int16_t> read)
{
    // The number is copied out first because the next line moves from read. The moved part carries
    // the outcome of the call, so a 16 bit read that failed is still a failure once widened.
    const std::int32_t value = read.value();
    return {ServerResult(std::move(read)), value};
}

template <class Object, class Which>
bool numberInto(const Handle<Object>& handle, Which which, std::int32_t value)
{
    Object* object = objectIn(handle);
    return object && writeNumber(*object, membersOf(which).put, value);
}

// Makes the same write as textInto but hands back the whole ServerResult. The type of value
// chooses between this overload and the one for numbers, and which has to be of the matching kind
// for put to accept it.
template <class Object, class Which>
ServerResult valueInto(const Handle<Object>& handle, Which which, const QString& value)
{
    Object* object = objectIn(handle);
    if (!object) return ServerResult(win::E_POINTER);
    // The temporary BSTR made by toBstr lives until the end of the full expression, so it is valid
    // for the whole call. Splitting the line and keeping only the result of get() would leave a
    // dangling pointer.
    return serverInvoke(*object, membersOf(which).put, toBstr(value).get());
}

template <class Object, class Which>
ServerResult valueInto(const Handle<Object>& handle, Which which, std::int32_t value)
{
    Object* object = objectIn(handle);
    if (!object) return ServerResult(win::E_POINTER);
    // No range check is needed: these setters take the same 32 bit type as value, so nothing can
    // be cut on the way.
    return serverInvoke(*object, membersOf(which).put, value);
}

// Every object a first/next walk hands out, up to its end (the status -1); a step that
// failed, or an item that is no such object, ends the walk with that failure and none.
template <class I>
ServerValue<std::vector<Handle<I>>>
handlesOf(const std::function<ServerResult(com::VARIANT*)>& first,
          const std::function<ServerResult(com::VARIANT*)>& next)
{
    std::vector<Handle<I>> handles;
    com::Variant item;
    // With three items, first gives one, next gives two more, and the fourth step meets the end
    // and returns a list of three. If first meets the end at once, the answer is a success with an
    // empty list, which a caller can tell from a failure.
    for (ServerResult step = first(&item);; step = next(&item)) {
        // Tested ahead of failed(), so that the end of the walk yields the list however failed()
        // classes that status. The result is built afresh as S_OK, since the status of the last
        // step is no failure of the walk.
        if (step.outcome() == ServerOutcome::NotFoundOrRefused)
            return {ServerResult(win::S_OK, 0), std::move(handles)};
        // Handles gathered so far are dropped: a failure at the third step does not pass off the
        // first two items as the whole list.
        if (step.failed()) return {std::move(step), {}};
        const auto object = objectOf<I>(item);
        if (!object) return {ServerResult(win::E_NOINTERFACE), {}};
        handles.push_back(handleOf(object));
        // Emptied before the next step, so that the step does not write over an object still held,
        // and a step that sets nothing ends in E_NOINTERFACE instead of listing the previous item
        // twice.
        item = com::Variant();
    }
}

} // namespace

ServerValue<QString> readText(const ExportTemplateHandle& handle, ExportTemplateText which)
{
    return textOf(handle, which);
}

// Goes by a switch and not by a member pair because the widths are mixed: the two row counts are
// read as 16 bit numbers and widened, the headings and the field count are read as 32 bit ones.
ServerValue<std::int32_t> readNumber(const ExportTemplateHandle& handle, ExportTemplateNumber which)
{
    IExportTemplate* t = objectIn(handle);
    if (!t) return {ServerResult(win::E_POINTER), 0};
    switch (which) {
    case ExportTemplateNumber::HeaderRows:
        return widened(serverRead(*t, &IExportTemplate::get_HeaderRows));
    case ExportTemplateNumber::FooterRows:
        return widened(serverRead(*t, &IExportTemplate::get_FooterRows));
    case ExportTemplateNumber::Headings:
        return serverRead(*t, &IExportTemplate::get_ExportHeadings);
    case ExportTemplateNumber::FieldCount: return serverRead(*t, &IExportTemplate::get_FieldCount);
    }
    return {ServerResult(win::E_INVALIDARG), 0};
}

bool writeText(const ExportTemplateHandle& handle, ExportTemplateText which, const QString& value)
{
    return textInto(handle, which, value);
}

// True only when writeValue answered, so a row count out of range and FieldCount, which cannot be
// written, both give false.
bool writeNumber(const ExportTemplateHandle& handle, ExportTemplateNumber which, std::int32_t value)
{
    // One write for both: a row count the template cannot hold is refused there, never cut.
    return writeValue(handle, which, value).answered();
}

ServerValue<QString> readText(const ExportFieldHandle& handle, ExportFieldText which)
{
    return textOf(handle, which);
}

ServerValue<std::int32_t> readNumber(const ExportFieldHandle& handle, ExportFieldNumber which)
{
    return numberOf(handle, which);
}

bool writeText(const ExportFieldHandle& handle, ExportFieldText which, const QString& value)
{
    return textInto(handle, which, value);
}

bool writeNumber(const ExportFieldHandle& handle, ExportFieldNumber which, std::int32_t value)
{
    return numberInto(handle, which, value);
}

ServerValue<QString> readText(const ExportTestFieldHandle& handle, ExportTestFieldText which)
{
    return textOf(handle, which);
}

ServerValue<std::int32_t> readNumber(const ExportTestFieldHandle& handle,
                                     ExportTestFieldNumber which)
{
    return numberOf(handle, which);
}

bool writeText(const ExportTestFieldHandle& handle, ExportTestFieldText which, const QString& value)
{
    return textInto(handle, which, value);
}

bool writeNumber(const ExportTestFieldHandle& handle, ExportTestFieldNumber which,
                 std::int32_t value)
{
    return numberInto(handle, which, value);
}

ServerResult writeValue(const ExportTemplateHandle& handle, ExportTemplateText which,
                        const QString& value)
{
    return valueInto(handle, which, value);
}

ServerResult writeValue(const ExportTemplateHandle& handle, ExportTemplateNumber which,
                        std::int32_t value)
{
    IExportTemplate* t = objectIn(handle);
    if (!t) return ServerResult(win::E_POINTER);
    switch (which) {
    case ExportTemplateNumber::HeaderRows:
    case ExportTemplateNumber::FooterRows: {
        // A short number the value does not fit is refused, never cut.
        const auto rows = qvlink::narrowed<std::int16_t>(value);
        if (!rows) return ServerResult(win::E_INVALIDARG);
        return serverInvoke(*t,
                            which == ExportTemplateNumber::HeaderRows
                                ? &IExportTemplate::put_HeaderRows
                                : &IExportTemplate::put_FooterRows,
                            *rows);
    }
    case ExportTemplateNumber::Headings:
        return serverInvoke(*t, &IExportTemplate::put_ExportHeadings, value);
    // The count can be read through readNumber but has no write here: it leaves the switch and is
    // refused as an invalid argument.
    case ExportTemplateNumber::FieldCount: break;
    }
    return ServerResult(win::E_INVALIDARG);
}

ServerResult writeValue(const ExportFieldHandle& handle, ExportFieldText which,
                        const QString& value)
{
    return valueInto(handle, which, value);
}

ServerResult writeValue(const ExportFieldHandle& handle, ExportFieldNumber which,
                        std::int32_t value)
{
    return valueInto(handle, which, value);
}

ServerResult writeValue(const ExportTestFieldHandle& handle, ExportTestFieldText which,
                        const QString& value)
{
    return valueInto(handle, which, value);
}

ServerResult writeValue(const ExportTestFieldHandle& handle, ExportTestFieldNumber which,
                        std::int32_t value)
{
    return valueInto(handle, which, value);
}

ServerValue<std::vector<ExportFieldHandle>> exportFieldsOf(const ExportTemplateHandle& handle)
{
    IExportTemplate* t = objectIn(handle);
    if (!t) return {ServerResult(win::E_POINTER), {}};
    // The lambdas hold t by reference, which is sound because handlesOf finishes the walk before
    // this function returns. They must not be kept for later use.
    return handlesOf<IExportField>(
        [&](com::VARIANT* v) { return serverCall(*t, &IExportTemplate::GetFirstExportField, v); },
        [&](com::VARIANT* v) { return serverCall(*t, &IExportTemplate::GetNextExportField, v); });
}

ServerValue<std::vector<ExportTestFieldHandle>> exportTestFieldsOf(const ExportFieldHandle& handle)
{
    IExportField* f = objectIn(handle);
    if (!f) return {ServerResult(win::E_POINTER), {}};
    return handlesOf<IExportTestField>(
        [&](com::VARIANT* v) { return serverCall(*f, &IExportField::GetFirstTestField, v); },
        [&](com::VARIANT* v) { return serverCall(*f, &IExportField::GetNextTestField, v); });
}

// The field is found by its name, not by a handle. It goes from the template object in hand;
// nothing here stores the template, which is left to saveExportTemplate.
ServerResult deleteExportField(const ExportTemplateHandle& handle, const QString& name)
{
    IExportTemplate* t = objectIn(handle);
    if (!t) return ServerResult(win::E_POINTER);
    return serverCall(*t, &IExportTemplate::DeleteExportField, toBstr(name).get());
}

ServerResult deleteExportTestField(const ExportFieldHandle& handle, const QString& name)
{
    IExportField* f = objectIn(handle);
    if (!f) return ServerResult(win::E_POINTER);
    return serverCall(*f, &IExportField::DeleteExportTestField, toBstr(name).get());
}

ServerValue<QString> exportProfileName(const ReportVersionHandle& handle)
{
    qvlink::IReportVersion* version = objectIn(handle);
    if (!version) return {ServerResult(win::E_POINTER), QString()};
    return serverRead(*version, &qvlink::IReportVersion::get_profile);
}

ServerValue<ExportTemplateHandle> fetchExportTemplate(const ReportVersionHandle& handle,
                                                      const QString& name)
{
    qvlink::IReportVersion* version = objectIn(handle);
    if (!version) return {ServerResult(win::E_POINTER), ExportTemplateHandle()};
    com::Variant fetched;
    ServerResult result = serverCall(*version, &qvlink::IReportVersion::GetExportTemplate,
                                     toBstr(name).get(), &fetched);
    // The object is taken from the answer while result is still whole; only afterwards is result
    // moved into the return value. The two statements cannot change places.
    auto object = answeredObject<IExportTemplate>(result, fetched);
    return {std::move(result), handleOf(object)};
}

Listing exportTemplateListing(const ReportVersionHandle& handle, const QString& name)
{
    qvlink::IReportVersion* version = objectIn(handle);
    // Without a version the answer is Unknown, so that a caller does not take a missing object for
    // a template that is not listed.
    return version ? exportTemplateListing(*version, name) : Listing::Unknown;
}

// Unlike the deletion of a field, this goes through storeAction, with the version paired with the
// connection of its logon. The logon may be null; the connection passed on is then null too.
ServerResult deleteExportTemplate(const clsServer* logon, const ReportVersionHandle& handle,
                                  const QString& name)
{
    const com::ComPtr<qvlink::IReportVersion> version(objectIn(handle));
    return storeAction(onLogon(logon ? logon->ServerConnection() : nullptr, version),
                       &qvlink::IReportVersion::DeleteExportTemplate, toBstr(name).get());
}

std::optional<QString> exportRangeFault(const ReportVersionHandle& version, const QString& range)
{
    return versionRangeFault(objectIn(version), range);
}

// Gives the number for an index definition. A handle without an object answers E_POINTER, and the
// 0 beside it is not an index number to search with.
ServerValue<std::int32_t> exportIndexNumber(const IndexDefHandle& handle)
{
    qvlink::IIndexDef* index = objectIn(handle);
    if (!index) return {ServerResult(win::E_POINTER), 0};
    return serverRead(*index, &qvlink::IIndexDef::get_IndexNumber);
}

// Pairs the connection with the version object for callers that need both. Either may be null: a
// missing logon does not keep the version from being passed on.
CallRoute exportRoute(const clsServer* logon, const ReportVersionHandle& version)
{
    return {logon ? logon->ServerConnection() : nullptr, objectIn(version)};
}

// Hands the edited object and the values once loaded to storeExportTemplate, then translates its
// answer into handles and box parts that a dialog can use without touching the automation types.
// Any question to the user runs through ask, and failure is the opening text of the box when the
// save cannot be made.
ExportTemplateSaving saveExportTemplate(const ReportVersionHandle& versionHandle,
                                        const clsServer* logon, const ExportTemplateHandle& edited,
                                        const std::optional<StoredValues>& loaded, const Ask& ask,
                                        const QString& failure)
{
    qvlink::IReportVersion* version = objectIn(versionHandle);
    ExportTemplateSaving out;
    // No store is tried without a version. The save counts as refused and the box carries only the
    // caller's failure text, as there is no server answer to add.
    if (!version) {
        out.refused = true;
        out.box = FailureParts{.first = failure, .style = ui::vbExclamation};
        return out;
    }
    const ExportTemplateStore stored =
        storeExportTemplate(*version, logon ? logon->ServerConnection() : nullptr,
                            com::ComPtr<IExportTemplate>(objectIn(edited)), loaded, ask, failure);
    out.saved = stored.answer.stored();
    out.refused = stored.answer.outcome == StoreOutcome::Refused;
    out.box = stored.answer.boxParts();
    // This may be another object than edited, as when the server's own was kept, so a caller
    // should go on with this handle and not with the one it passed in.
    out.stored = handleOf(stored.stored);
    out.recreated = stored.recreated;
    return out;
}

// Reads the template's fields as they are in the object now. To serve as the loaded values of a
// later save they have to be read before the caller changes the object, or the changes would pass
// for what the server held.
ExportTemplateLoaded exportTemplateLoadedValues(const ExportTemplateHandle& handle)
{
    IExportTemplate* t = objectIn(handle);
    // Neither values nor a failure: a caller that tests only for a failure would miss that nothing
    // was read.
    if (!t) return {std::nullopt, std::nullopt};
    FieldsRead read = readFieldValues<IExportTemplate>(*t, ExportTemplateTraits::fields);
    return {std::move(read.values), std::move(read.failure)};
}

// The version is needed beside the source because the copy is made through it. If either is
// missing, the handle is empty and the failure text is set; otherwise both come from
// copyExportTemplate as they are, so the failure is to be looked at before the handle is used.
ExportTemplateCopied copyOfExportTemplate(const ReportVersionHandle& version,
                                          const ExportTemplateHandle& from)
{
    qvlink::IReportVersion* report = objectIn(version);
    IExportTemplate* source = objectIn(from);
    if (!report || !source) return {{}, QStringLiteral("CreateExportTemplate Failure")};
    const ExportTemplateCopy copied = copyExportTemplate(*report, *source);
    return {handleOf(copied.templ), copied.failure};
}

// Uses the same field list as exportTemplateLoadedValues, so a change to
// ExportTemplateTraits::fields reaches both the widths in the dialog and the values read for
// comparison.
void setExportTemplateWidths(QWidget& dialog)
{
    setFieldWidths<IExportTemplate>(dialog, ExportTemplateTraits::fields);
}

} // namespace desk

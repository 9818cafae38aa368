/*
 * Makes a second export template object in a report version and fills it value by value from an
 * existing one. copyExportTemplate drives the work: it creates the target, copies the settings,
 * collects the source's fields, then rebuilds them one at a time with their numbered tests and
 * their default test. Values reads from one object and writes to the other, and remembers a
 * failure until the object at hand is done. The first step that fails ends the copy, and the
 * caller then gets the failed member's name instead of an object.
 */
#include "desk/server/ExportTemplateCopy.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/ExportProperty.h"

#include "platform/com/Variant.h"

#include <vector>
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using qvlink::IExportField;
using qvlink::IExportTemplate;
using qvlink::IExportTestField;

// The default test field every export field carries; the user's tests are numbered below.
constexpr std::int32_t kDefaultTest = 5;

// Copies values one by one; a value that could not be read or written marks the whole copy
// failed, so that a copy missing a value is never used as whole.
class Values {
public:
    // Meant to be asked after the last value of an object, since the copying calls themselves
    // return nothing.
    [[nodiscard]] bool failed() const { return failed_; }

    template <class I>
    void text(I& from, I& to, win::HRESULT (I::*get)(com::BSTR*), win::HRESULT (I::*put)(com::BSTR))
    {
        // A failed read skips the write, so the target keeps what it held; the flag is what tells
        // the caller that the value is missing.
        const auto value = serverRead(from, get);
        if (!value.answered() || !writeText(to, put, value.value())) failed_ = true;
    }

    // N is deduced from the getter and from the setter, so a pair whose number types differ does
    // not compile and no value is narrowed between them here.
    template <class I, class N>
    void number(I& from, I& to, win::HRESULT (I::*get)(N*), win::HRESULT (I::*put)(N))
    {
        const auto value = serverRead(from, get);
        if (!value.answered() || !writeNumber(to, put, value.value())) failed_ = true;
    }

private:
    // Goes from false to true and never back: a later value that copies well does not hide an
    // earlier failure. A new object needs a new Values.
    bool failed_ = false;
};

// Tries all nine values even after one has failed, then answers false if any did. A false answer
// can leave `to` partly filled, so the caller must not go on with it.
[[nodiscard]] bool copyTest(IExportTestField& from, IExportTestField& to)
{
    using T = IExportTestField;
    Values copy;
    copy.number(from, to, &T::get_Column, &T::put_Column);
    copy.text(from, to, &T::get_FieldLevel, &T::put_FieldLevel);
    copy.text(from, to, &T::get_FieldName, &T::put_FieldName);
    copy.number(from, to, &T::get_FieldNum, &T::put_FieldNum);
    copy.number(from, to, &T::get_Line, &T::put_Line);
    copy.text(from, to, &T::get_TestForTrue, &T::put_TestForTrue);
    copy.number(from, to, &T::get_TestType, &T::put_TestType);
    copy.text(from, to, &T::get_TestValue, &T::put_TestValue);
    copy.number(from, to, &T::get_Width, &T::put_Width);
    return !copy.failed();
}

[[nodiscard]] bool copyField(IExportField& from, IExportField& to)
{
    using F = IExportField;
    Values copy;
    copy.number(from, to, &F::get_Column, &F::put_Column);
    copy.text(from, to, &F::get_ColumnName, &F::put_ColumnName);
    copy.text(from, to, &F::get_ColumnType, &F::put_ColumnType);
    copy.text(from, to, &F::get_FieldLevel, &F::put_FieldLevel);
    copy.number(from, to, &F::get_FieldNumber, &F::put_FieldNumber);
    copy.text(from, to, &F::get_FlagRepeatData, &F::put_FlagRepeatData);
    copy.number(from, to, &F::get_Line, &F::put_Line);
    copy.number(from, to, &F::get_TargetColPos, &F::put_TargetColPos);
    copy.number(from, to, &F::get_TestFldCount, &F::put_TestFldCount);
    copy.number(from, to, &F::get_Width, &F::put_Width);
    return !copy.failed();
}

// FieldCount is not among the values written: copyExportTemplate reads it from the source to check
// its walk, and the copy gets its fields through CreateExportField.
[[nodiscard]] bool copySettings(IExportTemplate& from, IExportTemplate& to)
{
    using T = IExportTemplate;
    Values copy;
    copy.text(from, to, &T::get_Description, &T::put_Description);
    copy.text(from, to, &T::get_Owner, &T::put_Owner);
    copy.text(from, to, &T::get_ApplName, &T::put_ApplName);
    copy.number(from, to, &T::get_ExportHeadings, &T::put_ExportHeadings);
    copy.text(from, to, &T::get_ExportMethod, &T::put_ExportMethod);
    copy.text(from, to, &T::get_FlagCollapseData, &T::put_FlagCollapseData);
    copy.text(from, to, &T::get_FlagPassDataFile, &T::put_FlagPassDataFile);
    copy.text(from, to, &T::get_FlagQuote, &T::put_FlagQuote);
    copy.text(from, to, &T::get_FlagStartApp, &T::put_FlagStartApp);
    copy.number(from, to, &T::get_FooterRows, &T::put_FooterRows);
    copy.number(from, to, &T::get_HeaderRows, &T::put_HeaderRows);
    copy.text(from, to, &T::get_PcRptName, &T::put_PcRptName);
    copy.text(from, to, &T::get_QuoteChar, &T::put_QuoteChar);
    copy.text(from, to, &T::get_SepChar, &T::put_SepChar);
    copy.text(from, to, &T::get_TargetDataDir, &T::put_TargetDataDir);
    copy.text(from, to, &T::get_TargetDataFile, &T::put_TargetDataFile);
    return !copy.failed();
}

// The object a member handed out, when it answered 0.
template <class I, class Call> com::ComPtr<I> made(Call call)
{
    // An empty pointer stands both for a call that was not answered and for an answer without the
    // wanted object, so callers have one test to make.
    com::Variant value;
    if (!call(&value).answered()) return {};
    return objectOf<I>(value);
}

// A setting, field or test field value that could not be read from the template or written
// into its copy.
constexpr const char* kValueFailure = "Export Template Copy Failure";

// Pairs an empty pointer with the failure text; a whole copy has the pointer and no text. Callers
// can therefore decide by either member.
ExportTemplateCopy failed(const char* member)
{
    return {nullptr, QString::fromLatin1(member)};
}

} // namespace

// Leaves at the first failure. The new template is held by a local ComPtr until the end, so an
// early return releases it and a half-filled copy never reaches the caller.
ExportTemplateCopy copyExportTemplate(qvlink::IReportVersion& version, IExportTemplate& from)
{
    const auto copy = made<IExportTemplate>([&](com::VARIANT* v) {
        return serverCall(version, &qvlink::IReportVersion::CreateExportTemplate, v);
    });
    if (!copy) return failed("CreateExportTemplate Failure");
    if (!copySettings(from, *copy)) return failed(kValueFailure);
    // Read before the walk, because the end of the walk alone does not show that the fields came
    // whole.
    const auto count = serverRead(from, &IExportTemplate::get_FieldCount);
    if (!count.answered()) return failed(kValueFailure);
    // The fields the template holds, walked as it holds them: their numbers may have gaps
    // (another client's template), so they are not asked for by 0 to count - 1. A walk that
    // ends before the count is a failure, not the end.
    std::vector<com::ComPtr<IExportField>> fields;
    // Asks for the first field once and for the next one from then on. The fields are collected
    // before any is created in the copy, so a broken walk is found while the copy still has only
    // its settings.
    for (bool first = true;; first = false) {
        com::Variant value;
        const ServerResult step =
            first ? serverCall(from, &IExportTemplate::GetFirstExportField, &value)
                  : serverCall(from, &IExportTemplate::GetNextExportField, &value);
        // The end of the fields and a refused call share this outcome, so leaving the loop here
        // proves nothing yet; the comparison with the count decides.
        if (step.outcome() == ServerOutcome::NotFoundOrRefused) break;
        if (!step.answered()) return failed("GetExportField Failure");
        auto field = objectOf<IExportField>(value);
        if (!field) return failed("GetExportField Failure");
        fields.push_back(std::move(field));
    }
    // With a count of 3 and a walk that ended after 2 fields, the copy fails here rather than
    // losing the third field unnoticed.
    if (static_cast<std::int32_t>(fields.size()) != count.value())
        return failed("GetExportField Failure");
    for (const com::ComPtr<IExportField>& field : fields) {
        const auto target = made<IExportField>([&](com::VARIANT* v) {
            return serverCall(copy, &IExportTemplate::CreateExportField, v);
        });
        if (!target) return failed("CreateExportField Failure");
        if (!copyField(*field, *target)) return failed(kValueFailure);
        // Runs over the numbers 0 to 4; the default test, number 5, is handled after the loop
        // because it is fetched from the new field, not created.
        for (std::int32_t t = 0; t < kDefaultTest; ++t) {
            // No test at this number is a gap; a call that failed is not.
            com::Variant value;
            const ServerResult got =
                serverCall(field, &IExportField::GetExportTestField, t, &value);
            if (got.outcome() == ServerOutcome::NotReceived)
                return failed("GetExportTestField Failure");
            // The copy closes no gaps: with tests at 0 and 2, two are created, and copyTest writes
            // the second one's own FieldNum, 2, into it.
            if (!got.answered()) continue;
            const auto test = objectOf<IExportTestField>(value);
            if (!test) return failed("GetExportTestField Failure");
            const auto madeTest = made<IExportTestField>([&](com::VARIANT* v) {
                return serverCall(target, &IExportField::CreateExportTestField, v);
            });
            if (!madeTest) return failed("CreateExportTestField Failure");
            if (!copyTest(*test, *madeTest)) return failed(kValueFailure);
        }
        // Unlike a numbered test, a missing default test is a failure here, not a gap.
        const auto standard = made<IExportTestField>([&](com::VARIANT* v) {
            return serverCall(field, &IExportField::GetExportTestField, kDefaultTest, v);
        });
        if (!standard) return failed("GetExportTestField Default Failure");
        // Relies on the newly created field already having its default test: the values are
        // written over that one, and creating another would add a test.
        const auto targetStandard = made<IExportTestField>([&](com::VARIANT* v) {
            return serverCall(target, &IExportField::GetExportTestField, kDefaultTest, v);
        });
        if (!targetStandard) return failed("GetExportTestField Default Failure Failure");
        if (!copyTest(*standard, *targetStandard)) return failed(kValueFailure);
    }
    return {copy, std::nullopt};
}

} // namespace desk

/*
 * Builds a second export template on a report version from an existing one, by way of the
 * automation interfaces. The settings go first, then the fields in index order, each with its
 * tests numbered below the default and then the default test itself. Properties and objects are
 * treated differently: a property that does not carry over is passed by, while an object that
 * cannot be fetched or made ends the copy with a text naming the step. The caller gets either the
 * finished copy or that text.
 */
#include "desk/common/ExportTemplateCopy.h"

#include "desk/common/ExportProperty.h"
#include "desk/common/ObjectOf.h"

#include "platform/com/Variant.h"

namespace desk {

namespace {

using qvlink::IExportField;
using qvlink::IExportTemplate;
using qvlink::IExportTestField;

// The default test field every export field carries; the user's tests are numbered below.
constexpr std::int32_t kDefaultTest = 5;

// A text that cannot be read arrives as an empty one, and the answer of the write is dropped on
// purpose, so one property does not end the copy.
template <class I>
void copyText(I& from, I& to, win::HRESULT (I::*get)(com::BSTR*), win::HRESULT (I::*put)(com::BSTR))
{
    (void)writeText(to, put, readText(from, get));
}

// N is deduced from the getter and the setter together, so a pair whose widths differ does not
// compile and no number is narrowed on the way.
template <class I, class N>
void copyNumber(I& from, I& to, win::HRESULT (I::*get)(N*), win::HRESULT (I::*put)(N))
{
    (void)writeNumber(to, put, readNumber(from, get));
}

// Serves the numbered tests and the default test alike; the target must already exist.
void copyTest(IExportTestField& from, IExportTestField& to)
{
    using T = IExportTestField;
    copyNumber(from, to, &T::get_Column, &T::put_Column);
    copyText(from, to, &T::get_FieldLevel, &T::put_FieldLevel);
    copyText(from, to, &T::get_FieldName, &T::put_FieldName);
    copyNumber(from, to, &T::get_FieldNum, &T::put_FieldNum);
    copyNumber(from, to, &T::get_Line, &T::put_Line);
    copyText(from, to, &T::get_TestForTrue, &T::put_TestForTrue);
    copyNumber(from, to, &T::get_TestType, &T::put_TestType);
    copyText(from, to, &T::get_TestValue, &T::put_TestValue);
    copyNumber(from, to, &T::get_Width, &T::put_Width);
}

// Takes the field's own properties only, the test count among them as a plain number; the test
// fields themselves are copied by copyExportTemplate.
void copyField(IExportField& from, IExportField& to)
{
    using F = IExportField;
    copyNumber(from, to, &F::get_Column, &F::put_Column);
    copyText(from, to, &F::get_ColumnName, &F::put_ColumnName);
    copyText(from, to, &F::get_ColumnType, &F::put_ColumnType);
    copyText(from, to, &F::get_FieldLevel, &F::put_FieldLevel);
    copyNumber(from, to, &F::get_FieldNumber, &F::put_FieldNumber);
    copyText(from, to, &F::get_FlagRepeatData, &F::put_FlagRepeatData);
    copyNumber(from, to, &F::get_Line, &F::put_Line);
    copyNumber(from, to, &F::get_TargetColPos, &F::put_TargetColPos);
    copyNumber(from, to, &F::get_TestFldCount, &F::put_TestFldCount);
    copyNumber(from, to, &F::get_Width, &F::put_Width);
}

// Description and Owner are copied with the rest, so the copy goes by the original's name and
// owner until the caller changes them.
void copySettings(IExportTemplate& from, IExportTemplate& to)
{
    using T = IExportTemplate;
    copyText(from, to, &T::get_Description, &T::put_Description);
    copyText(from, to, &T::get_Owner, &T::put_Owner);
    copyText(from, to, &T::get_ApplName, &T::put_ApplName);
    copyNumber(from, to, &T::get_ExportHeadings, &T::put_ExportHeadings);
    copyText(from, to, &T::get_ExportMethod, &T::put_ExportMethod);
    copyText(from, to, &T::get_FlagCollapseData, &T::put_FlagCollapseData);
    copyText(from, to, &T::get_FlagPassDataFile, &T::put_FlagPassDataFile);
    copyText(from, to, &T::get_FlagQuote, &T::put_FlagQuote);
    copyText(from, to, &T::get_FlagStartApp, &T::put_FlagStartApp);
    copyNumber(from, to, &T::get_FooterRows, &T::put_FooterRows);
    copyNumber(from, to, &T::get_HeaderRows, &T::put_HeaderRows);
    copyText(from, to, &T::get_PcRptName, &T::put_PcRptName);
    copyText(from, to, &T::get_QuoteChar, &T::put_QuoteChar);
    copyText(from, to, &T::get_SepChar, &T::put_SepChar);
    copyText(from, to, &T::get_TargetDataDir, &T::put_TargetDataDir);
    copyText(from, to, &T::get_TargetDataFile, &T::put_TargetDataFile);
}

// The object a member handed out, when it answered 0.
template <class I, class Call> com::ComPtr<I> made(Call call)
{
    com::Variant value;
    // Starts at -1 so that a call which succeeds without setting its status is not taken for an
    // answer of 0.
    std::int32_t istat = -1;
    if (!win::SUCCEEDED(call(&value, &istat)) || istat != 0) return {};
    return objectOf<I>(value);
}

// The argument is the whole failure text, not just a member's name. The null template beside it
// tells the caller there is no copy.
ExportTemplateCopy failed(const char* member)
{
    return {nullptr, QString::fromLatin1(member)};
}

} // namespace

ExportTemplateCopy copyExportTemplate(qvlink::IReportVersion& version, IExportTemplate& from)
{
    const auto copy = made<IExportTemplate>(
        [&](com::VARIANT* v, std::int32_t* s) { return version.CreateExportTemplate(v, s); });
    if (!copy) return failed("CreateExportTemplate Failure");
    copySettings(from, *copy);
    const std::int32_t count = readNumber(from, &IExportTemplate::get_FieldCount);
    // Fields are numbered from 0: a count of 3 fetches 0, 1 and 2.
    for (std::int32_t k = 0; k < count; ++k) {
        const auto field = made<IExportField>(
            [&](com::VARIANT* v, std::int32_t* s) { return from.GetExportField(k, v, s); });
        if (!field) return failed("GetExportField Failure");
        const auto target = made<IExportField>(
            [&](com::VARIANT* v, std::int32_t* s) { return copy->CreateExportField(v, s); });
        if (!target) return failed("CreateExportField Failure");
        copyField(*field, *target);
        for (std::int32_t t = 0; t < kDefaultTest; ++t) {
            const auto test = made<IExportTestField>([&](com::VARIANT* v, std::int32_t* s) {
                return field->GetExportTestField(t, v, s);
            });
            // The numbers 0 to 4 need not all be in use. With tests at 0 and 3 only, two test
            // fields are created and the other three numbers are passed over without failing the
            // copy.
            if (!test) continue;
            const auto madeTest = made<IExportTestField>([&](com::VARIANT* v, std::int32_t* s) {
                return target->CreateExportTestField(v, s);
            });
            if (!madeTest) return failed("CreateExportTestField Failure");
            copyTest(*test, *madeTest);
        }
        // Unlike the numbered tests, the default test is required, so its absence ends the copy.
        const auto standard = made<IExportTestField>([&](com::VARIANT* v, std::int32_t* s) {
            return field->GetExportTestField(kDefaultTest, v, s);
        });
        if (!standard) return failed("GetExportTestField Default Failure");
        // The new field already carries its default test, so that one is fetched and filled in;
        // creating it would add another test instead.
        const auto targetStandard = made<IExportTestField>([&](com::VARIANT* v, std::int32_t* s) {
            return target->GetExportTestField(kDefaultTest, v, s);
        });
        if (!targetStandard) return failed("GetExportTestField Default Failure Failure");
        copyTest(*standard, *targetStandard);
    }
    return {copy, std::nullopt};
}

} // namespace desk

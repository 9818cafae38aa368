/*
 * Reads an export template into plain values that can be kept and compared, and writes its
 * settings back. One form is a keyed list, driven by tables that pair each key with its getter and
 * setter, in which all fields and tests form a single value. The other is a flat list of texts
 * that also holds what addresses the template. Both go through one WholeRead and the same field
 * reader, and give nothing if any read failed. Writing back looks settings up by key and leaves
 * the fields alone.
 */
#include "desk/common/ExportTemplateSnapshot.h"

#include "qvlink/automation/FieldRooms.h"

#include "desk/common/ExportProperty.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"
#include "desk/common/WholeRead.h"
#include "platform/com/Variant.h"

namespace desk {
namespace {

using qvlink::IExportField;
using qvlink::IExportTemplate;
using qvlink::IExportTestField;

// One row serves both directions: exportTemplateValues reads through get and
// writeExportTemplateSettings writes through put under the same key. A setting added to the table
// is therefore read and written without further code.
struct TextSetting {
    const char* key;
    win::HRESULT (IExportTemplate::*get)(com::BSTR*);
    win::HRESULT (IExportTemplate::*put)(com::BSTR);
};
// The name (Description), the profile and the owner address the template: they are not
// settings a store changes.
constexpr TextSetting kTextSettings[] = {
    {"Export Method", &IExportTemplate::get_ExportMethod, &IExportTemplate::put_ExportMethod},
    {"Start Application", &IExportTemplate::get_FlagStartApp, &IExportTemplate::put_FlagStartApp},
    {"Application", &IExportTemplate::get_ApplName, &IExportTemplate::put_ApplName},
    {kExportTemplateQuote, &IExportTemplate::get_FlagQuote, &IExportTemplate::put_FlagQuote},
    {kExportTemplateQuoteChar, &IExportTemplate::get_QuoteChar, &IExportTemplate::put_QuoteChar},
    {"Separator", &IExportTemplate::get_SepChar, &IExportTemplate::put_SepChar},
    {"Target Directory", &IExportTemplate::get_TargetDataDir, &IExportTemplate::put_TargetDataDir},
    {"Target File", &IExportTemplate::get_TargetDataFile, &IExportTemplate::put_TargetDataFile},
    {"Pass Data File", &IExportTemplate::get_FlagPassDataFile,
     &IExportTemplate::put_FlagPassDataFile},
    {"Collapse Data", &IExportTemplate::get_FlagCollapseData,
     &IExportTemplate::put_FlagCollapseData},
};
// Kept apart from the texts because these properties are 16-bit numbers, which need a range check
// before they are written.
struct RowSetting {
    const char* key;
    win::HRESULT (IExportTemplate::*get)(std::int16_t*);
    win::HRESULT (IExportTemplate::*put)(std::int16_t);
};
constexpr RowSetting kRowSettings[] = {
    {"Header Rows", &IExportTemplate::get_HeaderRows, &IExportTemplate::put_HeaderRows},
    {"Footer Rows", &IExportTemplate::get_FooterRows, &IExportTemplate::put_FooterRows},
};
// Shared by the read and the write so that the key matches. The property is a full int and so does
// not fit the 16-bit row table.
const QString kHeadings = QStringLiteral("Export Headings");

} // namespace

namespace {

// A field, with its test fields, as the store weighs it.
void readField(WholeRead& read, QStringList& out, IExportField& f)
{
    // The values carry no labels and are told apart by position alone, so two readings compare
    // only while this order stays the same. A field adds 10 entries and each test walked adds 9: a
    // field with two tests adds 28.
    out << read.number(f, &IExportField::get_FieldNumber)
        << read.text(f, &IExportField::get_ColumnName)
        << read.text(f, &IExportField::get_ColumnType)
        << read.text(f, &IExportField::get_FieldLevel)
        << read.text(f, &IExportField::get_FlagRepeatData)
        << read.number(f, &IExportField::get_TestFldCount);
    // The getters in a braced list must all have one type; a property of another width has to be
    // read on its own.
    for (const auto get : {&IExportField::get_Line, &IExportField::get_Column,
                           &IExportField::get_Width, &IExportField::get_TargetColPos})
        out << read.number(f, get);
    // Tests are taken in the order the server hands them out, not by number, so a changed order
    // also shows as a difference.
    read.walk<IExportTestField>(
        [&](com::VARIANT* item) { return serverCall(f, &IExportField::GetFirstTestField, item); },
        [&](com::VARIANT* item) { return serverCall(f, &IExportField::GetNextTestField, item); },
        [&](IExportTestField& t) {
            out << read.number(t, &IExportTestField::get_FieldNum)
                << read.text(t, &IExportTestField::get_FieldName)
                << read.text(t, &IExportTestField::get_TestForTrue)
                << read.text(t, &IExportTestField::get_TestValue)
                << read.text(t, &IExportTestField::get_FieldLevel)
                << read.number(t, &IExportTestField::get_TestType);
            for (const auto get : {&IExportTestField::get_Line, &IExportTestField::get_Column,
                                   &IExportTestField::get_Width})
                out << read.number(t, get);
        });
}

} // namespace

// A complete result has 14 entries: ten texts, two row counts, the headings and the fields.
std::optional<StoredValues> exportTemplateValues(IExportTemplate& t)
{
    WholeRead read;
    StoredValues out;
    for (const TextSetting& s : kTextSettings)
        out.push_back({QString::fromLatin1(s.key), read.text(t, s.get)});
    for (const RowSetting& s : kRowSettings)
        out.push_back({QString::fromLatin1(s.key), read.number(t, s.get)});
    out.push_back({kHeadings, read.number(t, &IExportTemplate::get_ExportHeadings)});
    QStringList fields;
    // The count leads the list, so a template without fields still gives a value.
    fields << read.number(t, &IExportTemplate::get_FieldCount);
    read.walk<IExportField>(
        [&](com::VARIANT* item) {
            return serverCall(t, &IExportTemplate::GetFirstExportField, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(t, &IExportTemplate::GetNextExportField, item);
        },
        [&](IExportField& f) { readField(read, fields, f); });
    // All fields become one value, so a change in any field or test shows as a change of this
    // single entry. The separator is a control character, which keeps neighbouring texts such as
    // "AB", "C" and "A", "BC" distinct.
    out.push_back({kExportTemplateFields, fields.join(QChar(0x1f))});
    // Checked once, after everything is read: a partial reading would look like a template
    // somebody had changed.
    if (read.failed()) return std::nullopt;
    return out;
}

// An empty list means the read failed, since a successful one always has entries.
StoredValues exportTemplateLoaded(IExportTemplate& t)
{
    return exportTemplateValues(t).value_or(StoredValues{});
}

// Writes just the settings found in the values; a missing key leaves its property as it is. The
// entry for the fields is not looked at, so true says nothing about them.
bool writeExportTemplateSettings(IExportTemplate& t, const StoredValues& values)
{
    bool written = true;
    // The write stands before "&& written" so that it still runs after an earlier one was refused;
    // the other order would skip every later setting.
    for (const TextSetting& s : kTextSettings)
        if (const QString* value = valueOf(values, QString::fromLatin1(s.key)))
            written = writeText(t, s.put, *value) && written;
    for (const RowSetting& s : kRowSettings) {
        const QString* value = valueOf(values, QString::fromLatin1(s.key));
        if (!value) continue;
        // The template holds its rows in 16 bits: a number beyond them is not written.
        const auto rows = qvlink::narrowed<std::int16_t>(value->toLongLong());
        // For 40000, above the 16-bit limit of 32767, rows is empty: nothing is put and the result
        // turns false, but the remaining settings are still tried.
        written = rows && writeNumber(t, s.put, *rows) && written;
    }
    if (const QString* value = valueOf(values, kHeadings))
        written = writeNumber(t, &IExportTemplate::put_ExportHeadings, value->toInt()) && written;
    return written;
}

// Differs from exportTemplateValues in having no keys and in including the report name,
// description and owner. The template itself gives 17 entries, so one field with one test makes 17
// + 10 + 9 = 36.
std::optional<QStringList> exportTemplateSnapshot(IExportTemplate& t)
{
    WholeRead read;
    QStringList out;
    for (const auto get :
         {&IExportTemplate::get_PcRptName, &IExportTemplate::get_Description,
          &IExportTemplate::get_ExportMethod, &IExportTemplate::get_FlagStartApp,
          &IExportTemplate::get_ApplName, &IExportTemplate::get_FlagQuote,
          &IExportTemplate::get_QuoteChar, &IExportTemplate::get_SepChar,
          &IExportTemplate::get_TargetDataDir, &IExportTemplate::get_TargetDataFile,
          &IExportTemplate::get_FlagPassDataFile, &IExportTemplate::get_FlagCollapseData,
          &IExportTemplate::get_Owner})
        out << read.text(t, get);
    out << read.number(t, &IExportTemplate::get_HeaderRows)
        << read.number(t, &IExportTemplate::get_FooterRows)
        << read.number(t, &IExportTemplate::get_ExportHeadings)
        << read.number(t, &IExportTemplate::get_FieldCount);
    read.walk<IExportField>(
        [&](com::VARIANT* item) {
            return serverCall(t, &IExportTemplate::GetFirstExportField, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(t, &IExportTemplate::GetNextExportField, item);
        },
        [&](IExportField& f) { readField(read, out, f); });
    if (read.failed()) return std::nullopt;
    return out;
}

} // namespace desk

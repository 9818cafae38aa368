/*
 * Turns an export template into values that can be compared. exportTemplateSnapshot gives one flat
 * list of strings, while readExportFields packs the fields into a single string and
 * exportTemplateValues follows the store's field table. Both field walks go through readField, so
 * a field is laid out alike in the list and in the packed string. WholeRead carries a failure
 * along to the end, where the result is given up instead of being returned with holes.
 */
#include "desk/server/ExportTemplateSnapshot.h"

#include "desk/common/BareName.h"
#include "qvlink/automation/FieldWidths.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/ExportProperty.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/RecordStoreExportTemplate.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "platform/com/Variant.h"

namespace desk {
namespace {

using qvlink::IExportField;
using qvlink::IExportTemplate;
using qvlink::IExportTestField;

// A field, with its test fields, as the store compares it.
void readField(WholeRead& read, QStringList& out, IExportField& f)
{
    // The order is part of the format. A field puts in 10 values and each of its tests 9, so a
    // field with two tests takes 28 entries.
    out << read.number(f, &IExportField::get_FieldNumber)
        << read.text(f, &IExportField::get_ColumnName)
        << read.text(f, &IExportField::get_ColumnType)
        << read.text(f, &IExportField::get_FieldLevel)
        << read.text(f, &IExportField::get_FlagRepeatData)
        << read.number(f, &IExportField::get_TestFldCount);
    // The braced list compiles only while these getters share one signature; a getter of another
    // type needs its own read.
    for (const auto get : {&IExportField::get_Line, &IExportField::get_Column,
                           &IExportField::get_Width, &IExportField::get_TargetColPos})
        out << read.number(f, get);
    // Uses the caller's `read`, so a failure inside a test also fails the walk over the fields
    // around it.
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

// The fields are merged as one value, each field and test field by its members in turn.
FieldValue readExportFields(IExportTemplate& t)
{
    // One WholeRead serves the count, the fields and their tests, so the single check before the
    // join covers them all.
    WholeRead read;
    QStringList fields;
    fields << read.number(t, &IExportTemplate::get_FieldCount);
    read.walk<IExportField>(
        [&](com::VARIANT* item) {
            return serverCall(t, &IExportTemplate::GetFirstExportField, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(t, &IExportTemplate::GetNextExportField, item);
        },
        [&](IExportField& f) { readField(read, fields, f); });
    if (read.failed()) return {std::nullopt, read.failure()};
    // The separator keeps neighbouring values apart: without it "1", "23" and "12", "3" would both
    // join to "123" and compare equal.
    return {fields.join(QChar(0x1f))};
}

// A failed read answers with its failure and no value, so it cannot pass for a template without an
// owner.
FieldValue readExportOwner(IExportTemplate& t)
{
    auto owner = serverRead(t, &IExportTemplate::get_Owner);
    if (!owner.answered()) return {std::nullopt, owner.failure()};
    // As the server pads it or not.
    return {bareName(owner.take())};
}

// Driven by the table in ExportTemplateTraits. A setting added there does not reach
// exportTemplateSnapshot, which names its getters itself.
std::optional<StoredValues> exportTemplateValues(IExportTemplate& t)
{
    return readFields<IExportTemplate>(t, ExportTemplateTraits::fields);
}

// Two empty optionals compare equal, so a caller must see that both snapshots hold a list before
// taking equality to mean that nothing changed.
std::optional<QStringList> exportTemplateSnapshot(const ExportTemplateHandle& handle)
{
    IExportTemplate* object = objectIn(handle);
    if (!object) return std::nullopt;
    IExportTemplate& t = *object;
    WholeRead read;
    QStringList out;
    // These 13 texts and the 4 numbers after them come before the first field, so a template with
    // one field and one test gives 17 + 10 + 9 = 36 entries. Owner goes in as read, without
    // bareName.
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
    // Checked once, after the last read: whatever failed reads put into the list is dropped with
    // it.
    if (read.failed()) return std::nullopt;
    return out;
}

} // namespace desk

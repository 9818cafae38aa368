#include "desk/server/ReportProfileValues.h"

#include "desk/server/RecordStoreReportProfile.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <functional>

namespace desk {
namespace {

using qvlink::IIndexDef;
using qvlink::IIndexFld;
using qvlink::IReportId;
using qvlink::IReportProfile;
using qvlink::ITestFld;

using Reader = WholeRead;

constexpr QChar kUnit = QChar(0x1f);

struct Identifier {
    QString name;
    std::int32_t sequence = 0, row = 0, column = 0, length = 0;
};

std::vector<Identifier> identifiersOf(Reader& read, IReportProfile& p)
{
    std::vector<Identifier> out;
    read.walk<IReportId>(
        [&](com::VARIANT* v) {
            return serverCall(p, &IReportProfile::GetFirstReportIdentifier, v);
        },
        [&](com::VARIANT* v) { return serverCall(p, &IReportProfile::GetNextReportIdentifier, v); },
        [&](IReportId& id) {
            out.push_back(
                {read.text(id, &IReportId::get_IDName), read.value(id, &IReportId::get_SequenceNum),
                 read.value(id, &IReportId::get_Row), read.value(id, &IReportId::get_Column),
                 read.value(id, &IReportId::get_Length)});
        });
    return out;
}

QString identifiersValue(Reader& read, IReportProfile& p)
{
    QStringList parts;
    for (const Identifier& id : identifiersOf(read, p))
        parts << id.name << QString::number(id.sequence) << QString::number(id.row)
              << QString::number(id.column) << QString::number(id.length);
    parts << read.text(p, &IReportProfile::get_DataValue);
    return parts.join(kUnit);
}

QString indexesValue(Reader& read, IReportProfile& p)
{
    QStringList parts;
    read.walk<IIndexDef>(
        [&](com::VARIANT* v) { return serverCall(p, &IReportProfile::GetFirstIndexDefinition, v); },
        [&](com::VARIANT* v) { return serverCall(p, &IReportProfile::GetNextIndexDefinition, v); },
        [&](IIndexDef& d) {
            parts << read.text(d, &IIndexDef::get_Name)
                  << read.number(d, &IIndexDef::get_IndexNumber)
                  << read.text(d, &IIndexDef::get_Type)
                  << read.number(d, &IIndexDef::get_HideFromUser)
                  << read.number(d, &IIndexDef::get_SecurityIndex);
            read.walk<IIndexFld>(
                [&](com::VARIANT* v) { return serverCall(d, &IIndexDef::GetFirstIndexField, v); },
                [&](com::VARIANT* v) { return serverCall(d, &IIndexDef::GetNextIndexField, v); },
                [&](IIndexFld& f) {
                    parts << read.text(f, &IIndexFld::get_Name)
                          << read.number(f, &IIndexFld::get_Line)
                          << read.number(f, &IIndexFld::get_Column)
                          << read.number(f, &IIndexFld::get_Length)
                          << read.number(f, &IIndexFld::get_Type)
                          << read.number(f, &IIndexFld::get_IsAscending)
                          << read.number(f, &IIndexFld::get_OrderNum)
                          << read.number(f, &IIndexFld::get_CenturyProcess)
                          << read.text(f, &IIndexFld::get_Level);
                });
            read.walk<ITestFld>(
                [&](com::VARIANT* v) { return serverCall(d, &IIndexDef::GetFirstTestField, v); },
                [&](com::VARIANT* v) { return serverCall(d, &IIndexDef::GetNextTestField, v); },
                [&](ITestFld& t) {
                    parts << read.text(t, &ITestFld::get_Name)
                          << read.text(t, &ITestFld::get_TrueTest)
                          << read.text(t, &ITestFld::get_Literal)
                          << read.number(t, &ITestFld::get_Line)
                          << read.number(t, &ITestFld::get_Column)
                          << read.number(t, &ITestFld::get_Length)
                          << read.number(t, &ITestFld::get_TestType)
                          << read.number(t, &ITestFld::get_OrderNum)
                          << read.text(t, &ITestFld::get_Frequency);
                });
        });
    return parts.join(kUnit);
}

// `into` takes the identifiers and criteria of `from`, replacing its own; both are read
// whole before anything is deleted.
bool copyIdentifiers(IReportProfile& into, IReportProfile& from)
{
    Reader read;
    const std::vector<Identifier> replaced = identifiersOf(read, into);
    const std::vector<Identifier> copied = identifiersOf(read, from);
    const QString criteria = read.text(from, &IReportProfile::get_DataValue);
    if (read.failed()) return false;
    for (const Identifier& id : replaced)
        if (serverCall(into, &IReportProfile::DeleteReportIdentifier, toBstr(id.name).get())
                .failed())
            return false;
    for (const Identifier& id : copied) {
        com::Variant created;
        const ServerResult made =
            serverCall(into, &IReportProfile::CreateReportIdentifier, &created);
        const auto identifier = answeredObject<IReportId>(made, created);
        if (!identifier) return false;
        FirstFailure written;
        written.add(serverInvoke(identifier, &IReportId::put_IDName, toBstr(id.name).get()));
        written.add(serverInvoke(identifier, &IReportId::put_SequenceNum, id.sequence));
        written.add(serverInvoke(identifier, &IReportId::put_Row, id.row));
        written.add(serverInvoke(identifier, &IReportId::put_Column, id.column));
        written.add(serverInvoke(identifier, &IReportId::put_Length, id.length));
        if (written.take().failed()) return false;
    }
    return serverInvoke(into, &IReportProfile::put_DataValue, toBstr(criteria).get()).answered();
}

} // namespace

FieldValue profileIdentifiersValue(IReportProfile& profile)
{
    Reader read;
    QString value = identifiersValue(read, profile);
    if (read.failed()) return {std::nullopt, read.failure()};
    return {std::move(value)};
}

FieldValue profileIndexesValue(IReportProfile& profile)
{
    Reader read;
    QString value = indexesValue(read, profile);
    if (read.failed()) return {std::nullopt, read.failure()};
    return {std::move(value)};
}

FieldsRead reportProfileValues(IReportProfile& profile)
{
    return readFieldValues<IReportProfile>(profile, ReportProfileTraits::fields);
}

bool writeReportProfileValues(IReportProfile& into, const StoredValues& values,
                              IReportProfile& identifiersFrom)
{
    // What `into` holds spares the writes of values it already has; when it cannot be read,
    // every value is written.
    const std::optional<StoredValues> current = reportProfileValues(into).values;
    StoredValues differing;
    for (const StoredValue& value : values) {
        const QString* now = current ? valueOf(*current, value.key) : nullptr;
        if (!now || *now != value.value) differing.push_back(value);
    }
    if (writeFields<IReportProfile>(into, ReportProfileTraits::fields, differing).failed())
        return false;
    // The identifiers go with the profile that holds them, copied whole.
    if (valueOf(differing, kProfileIdentifiers) && !copyIdentifiers(into, identifiersFrom))
        return false;
    return true;
}

void setReportProfileWidths(QWidget& dialog)
{
    setFormFieldWidths<IReportProfile>(dialog, ReportProfileTraits::fields);
}

} // namespace desk

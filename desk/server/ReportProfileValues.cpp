#include "desk/server/ReportProfileValues.h"

#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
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

struct TextSetting {
    const char* key;
    win::HRESULT (IReportProfile::*get)(com::BSTR*);
    win::HRESULT (IReportProfile::*put)(com::BSTR);
};
// The name addresses the profile and the criteria go with the identifiers: neither is a
// setting of its own here.
constexpr TextSetting kTextSettings[] = {
    {"Description", &IReportProfile::get_Description, &IReportProfile::put_Description},
    {"Archive Group", &IReportProfile::get_ArchGroup, &IReportProfile::put_ArchGroup},
    {"Report Separation Only", &IReportProfile::get_RepSepOnly, &IReportProfile::put_RepSepOnly},
    {"Current Extension", &IReportProfile::get_CurrentExt, &IReportProfile::put_CurrentExt},
    {"Auto Purge Option", &IReportProfile::get_AutoPurgeOption,
     &IReportProfile::put_AutoPurgeOption},
    {"Auto Purge", &IReportProfile::get_AutoPurge, &IReportProfile::put_AutoPurge},
    {"Resource ID", &IReportProfile::get_ResourceID, &IReportProfile::put_ResourceID},
    {"Report Type", &IReportProfile::get_ReportType, &IReportProfile::put_ReportType},
    {"Font Name", &IReportProfile::get_FontName, &IReportProfile::put_FontName},
    {"Form Overlay", &IReportProfile::get_FormOverlay, &IReportProfile::put_FormOverlay},
};
struct NumberSetting {
    const char* key;
    win::HRESULT (IReportProfile::*get)(std::int32_t*);
    win::HRESULT (IReportProfile::*put)(std::int32_t);
};
constexpr NumberSetting kNumberSettings[] = {
    {"Date Row", &IReportProfile::get_DateRow, &IReportProfile::put_DateRow},
    {"Date Column", &IReportProfile::get_DateColumn, &IReportProfile::put_DateColumn},
    {"Date Length", &IReportProfile::get_DateLength, &IReportProfile::put_DateLength},
    {"Time Row", &IReportProfile::get_TimeRow, &IReportProfile::put_TimeRow},
    {"Time Column", &IReportProfile::get_TimeColumn, &IReportProfile::put_TimeColumn},
    {"Time Length", &IReportProfile::get_TimeLength, &IReportProfile::put_TimeLength},
    {"Versions to Keep", &IReportProfile::get_MaxVerToKeep, &IReportProfile::put_MaxVerToKeep},
    {"Header Rows", &IReportProfile::get_HeaderRows, &IReportProfile::put_HeaderRows},
    {"Footer Rows", &IReportProfile::get_FooterRows, &IReportProfile::put_FooterRows},
    {"Minimum Versions", &IReportProfile::get_MinVers, &IReportProfile::put_MinVers},
    {"Maximum Versions", &IReportProfile::get_MaxVers, &IReportProfile::put_MaxVers},
    {"Cache Count", &IReportProfile::get_CacheCount, &IReportProfile::put_CacheCount},
    {"Reports to Keep", &IReportProfile::get_MaxRptToKeep, &IReportProfile::put_MaxRptToKeep},
    {"Auto Purge Value", &IReportProfile::get_AutoPurgeValue, &IReportProfile::put_AutoPurgeValue},
    {"Maximum to Keep", &IReportProfile::get_MaxToKeep, &IReportProfile::put_MaxToKeep},
    {"Cache Type", &IReportProfile::get_CacheType, &IReportProfile::put_CacheType},
    {"Font Size", &IReportProfile::get_FontSize, &IReportProfile::put_FontSize},
    {"Font Bold", &IReportProfile::get_FontBold, &IReportProfile::put_FontBold},
    {"Overlay X", &IReportProfile::get_OverlayX, &IReportProfile::put_OverlayX},
    {"Overlay Y", &IReportProfile::get_OverlayY, &IReportProfile::put_OverlayY},
    {"Overlay Width", &IReportProfile::get_OverlayWidth, &IReportProfile::put_OverlayWidth},
    {"Overlay Height", &IReportProfile::get_OverlayHeight, &IReportProfile::put_OverlayHeight},
};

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

std::optional<StoredValues> reportProfileValues(IReportProfile& p, QString* failure)
{
    Reader read;
    StoredValues out;
    for (const TextSetting& s : kTextSettings)
        out.push_back({QString::fromLatin1(s.key), read.text(p, s.get)});
    for (const NumberSetting& s : kNumberSettings)
        out.push_back({QString::fromLatin1(s.key), read.number(p, s.get)});
    out.push_back({kProfileIdentifiers, identifiersValue(read, p)});
    out.push_back({kProfileIndexes, indexesValue(read, p)});
    if (read.failed()) {
        if (failure) *failure = read.told(QString());
        return std::nullopt;
    }
    return out;
}

bool writeReportProfileValues(IReportProfile& into, const StoredValues& values,
                              IReportProfile& identifiersFrom)
{
    // What `into` holds spares the writes of values it already has; when it cannot be read,
    // every value is written.
    const std::optional<StoredValues> held = reportProfileValues(into);
    const auto differs = [&](const QString& key) -> const QString* {
        const QString* wanted = valueOf(values, key);
        const QString* now = held ? valueOf(*held, key) : nullptr;
        return wanted && (!now || *now != *wanted) ? wanted : nullptr;
    };
    for (const TextSetting& s : kTextSettings)
        if (const QString* value = differs(QString::fromLatin1(s.key)))
            if (serverInvoke(into, s.put, toBstr(*value).get()).failed()) return false;
    for (const NumberSetting& s : kNumberSettings)
        if (const QString* value = differs(QString::fromLatin1(s.key)))
            if (serverInvoke(into, s.put, value->toInt()).failed()) return false;
    if (differs(kProfileIdentifiers) && !copyIdentifiers(into, identifiersFrom)) return false;
    return true;
}

} // namespace desk

/*
 * Turns a report profile into a flat list of keyed texts and writes such a list back into a
 * profile. Reading goes through two tables of getters and setters, then adds one joined text for
 * the identifiers with the criteria and one for the indexes with their fields and tests. Writing
 * reads the target first and calls a setter only where the wanted text differs from the held one.
 * The identifiers' text is only compared: when it differs, the identifiers are copied from a
 * second profile object. The indexes' text is read here but not written back.
 */
#include "desk/reportwin/ReportProfileValues.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "platform/com/Variant.h"

#include <functional>

namespace desk {
namespace {

using qvlink::IIndexDef;
using qvlink::IIndexFld;
using qvlink::IReportId;
using qvlink::IReportProfile;
using qvlink::ITestFld;

// Calls one getter through its member pointer. A failed call gives an empty text, which looks the
// same to the caller as a value that is empty.
template <class I> QString text(I& object, win::HRESULT (I::*get)(com::BSTR*))
{
    com::Bstr value;
    return win::SUCCEEDED((object.*get)(value.out())) ? fromBstr(value) : QString();
}

// The number comes back as decimal text, so that it can be listed and compared like the text
// settings; a failed call gives "0".
template <class I> QString number(I& object, win::HRESULT (I::*get)(std::int32_t*))
{
    std::int32_t value = 0;
    // The getter may have written something before it failed, so the value is put back to 0.
    if (win::FAILED((object.*get)(&value))) value = 0;
    return QString::number(value);
}

// The objects a first/next walk hands out, until its end or a failed call.
template <class I>
void walk(const std::function<win::HRESULT(com::VARIANT*, std::int32_t*)>& first,
          const std::function<win::HRESULT(com::VARIANT*, std::int32_t*)>& next,
          const std::function<void(I&)>& each)
{
    com::Variant item;
    // Preset to a non-zero status: a call that succeeds without setting it then ends the walk
    // instead of starting the loop.
    std::int32_t istat = -1;
    if (win::FAILED(first(&item, &istat))) return;
    while (istat == 0) {
        if (const auto object = objectOf<I>(item)) each(*object);
        // The item and the status are reset before the next call. A status still 0 from the last
        // round would keep the loop going if the call left it alone.
        item = com::Variant();
        istat = -1;
        if (win::FAILED(next(&item, &istat))) return;
    }
}

// One text setting: the key it is listed under and the calls that read and write it. Both
// directions use the same row, so a row added to the table is listed and written without further
// code.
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
// The same for a setting the profile holds as a 32-bit number. It travels as decimal text:
// number() makes the text and toInt() reads it back when writing.
struct NumberSetting {
    const char* key;
    win::HRESULT (IReportProfile::*get)(std::int32_t*);
    win::HRESULT (IReportProfile::*put)(std::int32_t);
};
// The order of the rows is the order of the entries in the list, after the text settings.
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

// Goes between the parts of a joined value. It is a control character rather than a comma or
// blank, which a name or the criteria could well contain.
constexpr QChar kUnit = QChar(0x1f);

// The values of one identifier copied out of its object, so that the list stays usable while
// copyIdentifiers deletes the identifiers themselves from the profile.
struct Identifier {
    QString name;
    std::int32_t sequence = 0, row = 0, column = 0, length = 0;
};

// Collects the identifiers in the order the profile hands them out. A walk that fails part way
// gives those read until then, with no sign of the failure.
std::vector<Identifier> identifiersOf(IReportProfile& p)
{
    std::vector<Identifier> out;
    walk<IReportId>(
        [&](com::VARIANT* v, std::int32_t* s) { return p.GetFirstReportIdentifier(v, s); },
        [&](com::VARIANT* v, std::int32_t* s) { return p.GetNextReportIdentifier(v, s); },
        [&](IReportId& id) {
            // The numbers start at 0 and the results of their getters are ignored, so one
            // unreadable number does not drop the identifier.
            Identifier entry{text(id, &IReportId::get_IDName)};
            (void)id.get_SequenceNum(&entry.sequence);
            (void)id.get_Row(&entry.row);
            (void)id.get_Column(&entry.column);
            (void)id.get_Length(&entry.length);
            out.push_back(entry);
        });
    return out;
}

// Five parts for each identifier, then the criteria. With commas for the separator, identifier INV
// with sequence 1, row 2, column 10 and length 5 and the criteria X give INV,1,2,10,5,X.
QString identifiersValue(IReportProfile& p)
{
    QStringList parts;
    for (const Identifier& id : identifiersOf(p))
        parts << id.name << QString::number(id.sequence) << QString::number(id.row)
              << QString::number(id.column) << QString::number(id.length);
    // Added even when empty or when there are no identifiers. A change of the criteria alone
    // therefore makes the whole text differ, and the write then copies the identifiers too.
    parts << text(p, &IReportProfile::get_DataValue);
    return parts.join(kUnit);
}

// Five parts for each index, followed by nine for each of its fields and nine for each of its
// tests. An index with two fields and one test adds 5 + 18 + 9 = 32 parts. The order of the parts
// counts, since two profiles' texts are compared as a whole.
QString indexesValue(IReportProfile& p)
{
    QStringList parts;
    walk<IIndexDef>(
        [&](com::VARIANT* v, std::int32_t* s) { return p.GetFirstIndexDefinition(v, s); },
        [&](com::VARIANT* v, std::int32_t* s) { return p.GetNextIndexDefinition(v, s); },
        [&](IIndexDef& d) {
            parts << text(d, &IIndexDef::get_Name) << number(d, &IIndexDef::get_IndexNumber)
                  << text(d, &IIndexDef::get_Type) << number(d, &IIndexDef::get_HideFromUser)
                  << number(d, &IIndexDef::get_SecurityIndex);
            walk<IIndexFld>(
                [&](com::VARIANT* v, std::int32_t* s) { return d.GetFirstIndexField(v, s); },
                [&](com::VARIANT* v, std::int32_t* s) { return d.GetNextIndexField(v, s); },
                [&](IIndexFld& f) {
                    parts << text(f, &IIndexFld::get_Name) << number(f, &IIndexFld::get_Line)
                          << number(f, &IIndexFld::get_Column) << number(f, &IIndexFld::get_Length)
                          << number(f, &IIndexFld::get_Type)
                          << number(f, &IIndexFld::get_IsAscending)
                          << number(f, &IIndexFld::get_OrderNum)
                          << number(f, &IIndexFld::get_CenturyProcess)
                          << text(f, &IIndexFld::get_Level);
                });
            walk<ITestFld>(
                [&](com::VARIANT* v, std::int32_t* s) { return d.GetFirstTestField(v, s); },
                [&](com::VARIANT* v, std::int32_t* s) { return d.GetNextTestField(v, s); },
                [&](ITestFld& t) {
                    parts << text(t, &ITestFld::get_Name) << text(t, &ITestFld::get_TrueTest)
                          << text(t, &ITestFld::get_Literal) << number(t, &ITestFld::get_Line)
                          << number(t, &ITestFld::get_Column) << number(t, &ITestFld::get_Length)
                          << number(t, &ITestFld::get_TestType)
                          << number(t, &ITestFld::get_OrderNum)
                          << text(t, &ITestFld::get_Frequency);
                });
        });
    return parts.join(kUnit);
}

// `into` takes the identifiers and criteria of `from`, replacing its own.
bool copyIdentifiers(IReportProfile& into, IReportProfile& from)
{
    // The list is complete before the first delete, so deleting does not disturb the profile's own
    // first/next walk.
    for (const Identifier& id : identifiersOf(into)) {
        std::int32_t istat = -1;
        // Two things must hold: the call itself succeeded, and the status it gave back is 0. The
        // preset -1 counts as a failure.
        if (win::FAILED(into.DeleteReportIdentifier(toBstr(id.name).get(), &istat)) || istat != 0)
            return false;
    }
    // `from` must be another profile than `into`, whose identifiers the loop above has just
    // deleted.
    for (const Identifier& id : identifiersOf(from)) {
        com::Variant created;
        std::int32_t istat = -1;
        // A failure from here on leaves `into` without its old identifiers and with only some of
        // the new ones.
        if (win::FAILED(into.CreateReportIdentifier(&created, &istat)) || istat != 0) return false;
        const auto made = objectOf<IReportId>(created);
        if (!made || win::FAILED(made->put_IDName(toBstr(id.name).get())) ||
            win::FAILED(made->put_SequenceNum(id.sequence)) || win::FAILED(made->put_Row(id.row)) ||
            win::FAILED(made->put_Column(id.column)) || win::FAILED(made->put_Length(id.length)))
            return false;
    }
    return win::SUCCEEDED(
        into.put_DataValue(toBstr(text(from, &IReportProfile::get_DataValue)).get()));
}

} // namespace

// Each table row gives an entry even when its getter fails, so the list has the same keys in the
// same order for every profile.
StoredValues reportProfileValues(IReportProfile& p)
{
    StoredValues out;
    for (const TextSetting& s : kTextSettings)
        out.push_back({QString::fromLatin1(s.key), text(p, s.get)});
    for (const NumberSetting& s : kNumberSettings)
        out.push_back({QString::fromLatin1(s.key), number(p, s.get)});
    out.push_back({kProfileIdentifiers, identifiersValue(p)});
    out.push_back({kProfileIndexes, indexesValue(p)});
    return out;
}

// Stops at the first failed call and answers false; settings written before it stay written.
// `identifiersFrom` has to hold the identifiers that `values` describes, because they are taken
// from there and not from the text.
bool writeReportProfileValues(IReportProfile& into, const StoredValues& values,
                              IReportProfile& identifiersFrom)
{
    const StoredValues held = reportProfileValues(into);
    // Gives the wanted text when it has to be written, else null: a key missing from `values`
    // leaves the setting alone, and so does an equal text. With "Header Rows" held as "3" and
    // wanted as "5", it points at the "5" inside `values`, and put_HeaderRows(5) follows.
    const auto differs = [&](const QString& key) -> const QString* {
        const QString* wanted = valueOf(values, key);
        const QString* now = valueOf(held, key);
        return wanted && (!now || *now != *wanted) ? wanted : nullptr;
    };
    for (const TextSetting& s : kTextSettings)
        if (const QString* value = differs(QString::fromLatin1(s.key)))
            if (win::FAILED((into.*s.put)(toBstr(*value).get()))) return false;
    // toInt() gives 0 for a text that is no number, so an empty wanted text is written as 0.
    for (const NumberSetting& s : kNumberSettings)
        if (const QString* value = differs(QString::fromLatin1(s.key)))
            if (win::FAILED((into.*s.put)(value->toInt()))) return false;
    if (differs(kProfileIdentifiers) && !copyIdentifiers(into, identifiersFrom)) return false;
    return true;
}

} // namespace desk

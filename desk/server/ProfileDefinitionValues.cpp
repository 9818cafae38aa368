/*
 * Reads a profile definition through two tables of getter and setter pairs and a walk over its
 * listed objects. The same tables serve the copy into another profile and the flat list of texts
 * used to detect a change, so a pair added to a table takes part in both; the form overlay alone
 * is copied but not compared. Failures are gathered instead of ending the work, and the caller
 * learns of them from a false result or a marker entry. The handles passed in must hold objects,
 * since they are dereferenced unchecked.
 */
#include "desk/server/ProfileDefinitionValues.h"

#include "desk/server/AutomationText.h"
#include "desk/common/IndexName.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/clsReportID.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QRegularExpression>
#include <QStringList>

namespace desk {

namespace {

using Profile = qvlink::IReportProfile;
using TextGet = win::HRESULT (Profile::*)(com::BSTR*);
using TextPut = win::HRESULT (Profile::*)(com::BSTR);
using NumberGet = win::HRESULT (Profile::*)(std::int32_t*);
using NumberPut = win::HRESULT (Profile::*)(std::int32_t);

// The order matters twice: it fixes the positions in the list of values, and it is the order in
// which the copy reads and writes.
const std::pair<TextGet, TextPut> kTexts[] = {
    {&Profile::get_Description, &Profile::put_Description},
    {&Profile::get_ArchGroup, &Profile::put_ArchGroup},
    // The identification criteria, carried as the text that holds them: read back into a
    // collection and written again they could only lose what the reading does not take.
    {&Profile::get_DataValue, &Profile::put_DataValue},
    {&Profile::get_RepSepOnly, &Profile::put_RepSepOnly},
    {&Profile::get_CurrentExt, &Profile::put_CurrentExt},
    {&Profile::get_AutoPurgeOption, &Profile::put_AutoPurgeOption},
    {&Profile::get_AutoPurge, &Profile::put_AutoPurge},
    {&Profile::get_ResourceID, &Profile::put_ResourceID},
    {&Profile::get_ReportType, &Profile::put_ReportType},
    {&Profile::get_FontName, &Profile::put_FontName},
    // Read last: the get fetches the picture into the cache and names the local file.
    {&Profile::get_FormOverlay, &Profile::put_FormOverlay},
};

// Read and written ahead of the texts. Two lists of values can be compared only when both were
// built with the same order of this table.
const std::pair<NumberGet, NumberPut> kNumbers[] = {
    {&Profile::get_DateRow, &Profile::put_DateRow},
    {&Profile::get_DateColumn, &Profile::put_DateColumn},
    {&Profile::get_DateLength, &Profile::put_DateLength},
    {&Profile::get_TimeRow, &Profile::put_TimeRow},
    {&Profile::get_TimeColumn, &Profile::put_TimeColumn},
    {&Profile::get_TimeLength, &Profile::put_TimeLength},
    {&Profile::get_MaxVerToKeep, &Profile::put_MaxVerToKeep},
    {&Profile::get_HeaderRows, &Profile::put_HeaderRows},
    {&Profile::get_FooterRows, &Profile::put_FooterRows},
    {&Profile::get_MinVers, &Profile::put_MinVers},
    {&Profile::get_MaxVers, &Profile::put_MaxVers},
    {&Profile::get_CacheCount, &Profile::put_CacheCount},
    {&Profile::get_MaxRptToKeep, &Profile::put_MaxRptToKeep},
    {&Profile::get_AutoPurgeValue, &Profile::put_AutoPurgeValue},
    {&Profile::get_MaxToKeep, &Profile::put_MaxToKeep},
    {&Profile::get_CacheType, &Profile::put_CacheType},
    {&Profile::get_FontSize, &Profile::put_FontSize},
    {&Profile::get_FontBold, &Profile::put_FontBold},
    {&Profile::get_OverlayX, &Profile::put_OverlayX},
    {&Profile::get_OverlayY, &Profile::put_OverlayY},
    {&Profile::get_OverlayWidth, &Profile::put_OverlayWidth},
    {&Profile::get_OverlayHeight, &Profile::put_OverlayHeight},
};

// Walks a GetFirst/GetNext pair of the profile, handing each object to `each`. Only the
// end of the list ends the walk well: one that breaks off is a failure, never the end.
template <class I, class Each>
bool walk(Profile& profile, win::HRESULT (Profile::*first)(com::VARIANT*, std::int32_t*),
          win::HRESULT (Profile::*next)(com::VARIANT*, std::int32_t*), Each each)
{
    // Turns false at the first object that fails and stays so, without ending the walk. An empty
    // list leaves it true.
    bool ok = true;
    com::Variant item;
    for (ServerResult step = serverCall(profile, first, &item);;
         step = serverCall(profile, next, &item)) {
        switch (step.outcome()) {
        // Leaves the switch only; the loop body goes on with the object handed out.
        case ServerOutcome::Answered: break;
        case ServerOutcome::NotFoundOrRefused: return ok;
        case ServerOutcome::ServerSaidNo:
        case ServerOutcome::NotReceived: return false;
        }
        const auto object = objectOf<I>(item);
        // The earlier result stands last so that `each` still runs after a failure. With three
        // identifiers of which the second fails, the first and third are handled and the walk
        // returns false.
        ok = object && each(*object) && ok;
        // Empties the slot before the next step is given it to fill.
        item.clear();
    }
}

// The new identifier is made by the target profile itself and filled through a record, so no
// object of the source is handed to a profile that may belong to another server.
bool copyIdentifier(qvlink::IReportId& from, Profile& to)
{
    com::Variant made;
    const ServerResult created = serverCall(to, &Profile::CreateReportIdentifier, &made);
    const auto copy = answeredObject<qvlink::IReportId>(created, made);
    if (!copy) return false;
    // The criteria name identifiers by their sequence numbers, which the copy keeps.
    clsReportID record;
    if (record.Initialize(handleOf(&from)).failed()) return false;
    return record.SaveReportID(handleOf(copy)).answered();
}

} // namespace

// Builds the list in a fixed layout: 22 numbers, 10 texts, then five entries for each identifier.
// A profile with two identifiers read without failure gives 22 + 10 + 10 = 42 entries.
QStringList definitionValues(const ReportProfileHandle& handle)
{
    Profile& profile = *objectIn(handle);
    QStringList values;
    // A value that cannot be read is an entry of its own, never taken for an empty one.
    const QString unread = QStringLiteral("\x01unread");
    for (const auto& [get, put] : kNumbers) {
        const auto read = serverRead(profile, get);
        values << (read.answered() ? QString::number(read.value()) : unread);
    }
    for (const auto& [get, put] : kTexts) {
        // Recognised by its getter and not by its place, so the table may be reordered without the
        // picture being fetched here.
        if (get == &Profile::get_FormOverlay) continue;
        const auto read = serverRead(profile, get);
        // Only blanks at the end go: "Sales  " and "Sales" give the same entry, while " Sales"
        // stays different.
        values << (read.answered()
                       ? QString(read.value()).remove(QRegularExpression(QStringLiteral(" +$")))
                       : unread);
    }
    const bool walked = walk<qvlink::IReportId>(
        profile, &Profile::GetFirstReportIdentifier, &Profile::GetNextReportIdentifier,
        [&values](qvlink::IReportId& id) {
            clsReportID record;
            // Returns before anything is appended, so an identifier that cannot be read leaves no
            // partial group of five.
            if (record.Initialize(handleOf(&id)).failed()) return false;
            values << record.IDName << QString::number(record.SequenceNumber)
                   << QString::number(record.Row) << QString::number(record.Column)
                   << QString::number(record.Length);
            return true;
        });
    // One marker stands for the whole walk, after the identifiers that could be read.
    if (!walked) values << unread;
    return values;
}

// Tries every value and identifier whatever failed before, and tells only at the end whether all
// went well. A false result therefore leaves a partly filled copy, which the caller has to judge
// before storing it.
bool copyDefinitionValues(const ReportProfileHandle& source, const ReportProfileHandle& copy)
{
    Profile& from = *objectIn(source);
    Profile& to = *objectIn(copy);
    bool ok = true;
    for (const auto& [get, put] : kNumbers) {
        const auto read = serverRead(from, get);
        // A value is written only if its read was answered, so a failed read leaves the copy's own
        // value alone. If the date row fails, the date column is still copied and the result is
        // false.
        ok = read.answered() && serverInvoke(to, put, read.value()).answered() && ok;
    }
    for (const auto& [get, put] : kTexts) {
        const auto read = serverRead(from, get);
        ok = read.answered() && serverInvoke(to, put, toBstr(read.value()).get()).answered() && ok;
    }
    // The walk stands before `ok` in the condition; the other way round, one failed value would
    // skip all the identifiers.
    ok = walk<qvlink::IReportId>(from, &Profile::GetFirstReportIdentifier,
                                 &Profile::GetNextReportIdentifier,
                                 [&to](qvlink::IReportId& id) { return copyIdentifier(id, to); }) &&
         ok;
    return ok;
}

// An index whose name cannot be read clears `whole`, yet the walk goes on and later names are
// still collected.
IndexDefinitionNames indexDefinitionNamesToCopy(const ReportProfileHandle& handle)
{
    IndexDefinitionNames indexes;
    indexes.whole = walk<qvlink::IIndexDef>(
        *objectIn(handle), &Profile::GetFirstIndexDefinition, &Profile::GetNextIndexDefinition,
        [&indexes](qvlink::IIndexDef& index) {
            const auto name = serverRead(index, &qvlink::IIndexDef::get_Name);
            if (name.failed()) return false;
            // A name in another letter case is loaded as the first definition of it: one
            // copy per name.
            if (!holdsIndexName(indexes.names, name.value())) indexes.names << name.value();
            return true;
        });
    return indexes;
}

} // namespace desk

#include "desk/profiles/ProfileDefinitionCopy.h"

#include "desk/common/AutomationText.h"
#include "desk/common/IndexName.h"
#include "desk/common/ObjectOf.h"
#include "desk/indexdefs/clsIndexDef.h"
#include "platform/com/Variant.h"

#include <QRegularExpression>
#include <QStringList>

namespace desk {

namespace {

using Profile = qvlink::IReportProfile;
using TextGet = win::HRESULT (Profile::*)(com::BSTR*);
using TextPut = win::HRESULT (Profile::*)(com::BSTR);
using NumberGet = win::HRESULT (Profile::*)(std::int32_t*);
using NumberPut = win::HRESULT (Profile::*)(std::int32_t);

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

// Walks a GetFirst/GetNext pair of the profile, handing each object to `each`.
template <class I, class Each>
bool walk(Profile& profile, win::HRESULT (Profile::*first)(com::VARIANT*, std::int32_t*),
          win::HRESULT (Profile::*next)(com::VARIANT*, std::int32_t*), Each each)
{
    bool ok = true;
    com::Variant item;
    std::int32_t istat = -1;
    for (win::HRESULT hr = (profile.*first)(&item, &istat); win::SUCCEEDED(hr) && istat == 0;
         hr = (profile.*next)(&item, &istat)) {
        const auto object = objectOf<I>(item);
        ok = object && each(*object) && ok;
        item.clear();
    }
    return ok;
}

bool copyIdentifier(qvlink::IReportId& from, Profile& to)
{
    com::Variant made;
    std::int32_t istat = -1;
    if (win::FAILED(to.CreateReportIdentifier(&made, &istat)) || istat != 0) return false;
    const auto copy = objectOf<qvlink::IReportId>(made);
    if (!copy) return false;
    com::Bstr name;
    std::int32_t sequence = 0, row = 0, column = 0, length = 0;
    // The criteria name identifiers by their sequence numbers, which the copy keeps.
    return win::SUCCEEDED(from.get_IDName(name.out())) &&
           win::SUCCEEDED(from.get_SequenceNum(&sequence)) && win::SUCCEEDED(from.get_Row(&row)) &&
           win::SUCCEEDED(from.get_Column(&column)) && win::SUCCEEDED(from.get_Length(&length)) &&
           win::SUCCEEDED(copy->put_IDName(name.get())) &&
           win::SUCCEEDED(copy->put_SequenceNum(sequence)) && win::SUCCEEDED(copy->put_Row(row)) &&
           win::SUCCEEDED(copy->put_Column(column)) && win::SUCCEEDED(copy->put_Length(length));
}

} // namespace

QStringList definitionValues(Profile& profile)
{
    QStringList values;
    for (const auto& [get, put] : kNumbers) {
        std::int32_t value = 0;
        values << (win::SUCCEEDED((profile.*get)(&value)) ? QString::number(value) : QString());
    }
    for (const auto& [get, put] : kTexts) {
        if (get == &Profile::get_FormOverlay) continue;
        com::Bstr value;
        values << (win::SUCCEEDED((profile.*get)(value.out()))
                       ? fromBstr(value).remove(QRegularExpression(QStringLiteral(" +$")))
                       : QString());
    }
    (void)walk<qvlink::IReportId>(profile, &Profile::GetFirstReportIdentifier,
                                  &Profile::GetNextReportIdentifier,
                                  [&values](qvlink::IReportId& id) {
                                      com::Bstr name;
                                      std::int32_t sequence = 0, row = 0, column = 0, length = 0;
                                      (void)id.get_IDName(name.out());
                                      (void)id.get_SequenceNum(&sequence);
                                      (void)id.get_Row(&row);
                                      (void)id.get_Column(&column);
                                      (void)id.get_Length(&length);
                                      values << fromBstr(name) << QString::number(sequence)
                                             << QString::number(row) << QString::number(column)
                                             << QString::number(length);
                                      return true;
                                  });
    return values;
}

bool copyDefinition(Profile& from, Profile& to)
{
    bool ok = true;
    for (const auto& [get, put] : kNumbers) {
        std::int32_t value = 0;
        ok = win::SUCCEEDED((from.*get)(&value)) && win::SUCCEEDED((to.*put)(value)) && ok;
    }
    for (const auto& [get, put] : kTexts) {
        com::Bstr value;
        ok = win::SUCCEEDED((from.*get)(value.out())) && win::SUCCEEDED((to.*put)(value.get())) &&
             ok;
    }
    ok = walk<qvlink::IReportId>(from, &Profile::GetFirstReportIdentifier,
                                 &Profile::GetNextReportIdentifier,
                                 [&to](qvlink::IReportId& id) { return copyIdentifier(id, to); }) &&
         ok;
    QStringList indexes;
    ok = walk<qvlink::IIndexDef>(from, &Profile::GetFirstIndexDefinition,
                                 &Profile::GetNextIndexDefinition,
                                 [&indexes](qvlink::IIndexDef& index) {
                                     com::Bstr name;
                                     if (win::FAILED(index.get_Name(name.out()))) return false;
                                     // A name in another letter case is loaded as the first
                                     // definition of it: one copy per name.
                                     if (!holdsIndexName(indexes, fromBstr(name)))
                                         indexes << fromBstr(name);
                                     return true;
                                 }) &&
         ok;
    for (const QString& name : indexes) {
        clsIndexDef index;
        index.IndexName = name;
        ok = index.Initialize(from) && index.Add(to) && ok;
    }
    return ok;
}

} // namespace desk

/*
 * Plays the server's side of a master index from a MasterScript that the test and the fakes share,
 * so a change a test makes to the script shows in the requests that follow. MasterIndexClient
 * hands out a FakeMasterIndex for the definition, walks the script's keys with a single position,
 * and serves a key's hits from a copy taken at the first match. A scripted status is answered
 * through istat, while an error text or a failing step makes the call itself return an error. The
 * first or last key must be fetched before next or previous can move, and the first match before
 * the next.
 */
#include "desk/search/tests/MasterIndexFakes.h"

#include "desk/common/ObjectOf.h"
#include "desk/common/tests/FakeValues.h"
#include "platform/com/ErrorInfo.h"

namespace desk::test {

// The blanks matter to whoever compares these values: GetReportVersion below has to trim "INVOICE
// " before it equals INVOICE.
FakeMasterHit::FakeMasterHit()
    : FakeMasterHit({.number = 1,
                     .catalogDate = QStringLiteral(" 20240105"),
                     .catalogTime = QStringLiteral("0830 "),
                     .reportName = QStringLiteral("INVOICE ")})
{
}

HRESULT FakeMasterIndex::get_FieldCount(std::int32_t* value)
{
    return giveNumber(value, static_cast<std::int32_t>(script_->fields.size()));
}
HRESULT FakeMasterIndex::get_Name(BSTR* value)
{
    return giveText(value, script_->name);
}
HRESULT FakeMasterIndex::GetIndexField(std::int32_t number, VARIANT* field, std::int32_t* istat)
{
    // Field numbers count from 1. This test has to come first, since number - 1 would wrap to a
    // huge index for 0.
    if (number < 1) return giveNumber(istat, -1);
    if (script_->indexFieldStatus != 0) return giveNumber(istat, script_->indexFieldStatus);
    if (script_->indexFieldsReadable == 0) return giveNumber(istat, -1);
    // Counts down before the field is looked up, so a number past the last field uses up a read as
    // well. With 2 set, two calls get through to the fields and the third answers -1; a negative
    // setting is never counted down.
    if (script_->indexFieldsReadable > 0) --script_->indexFieldsReadable;
    return giveField<FakeMasterFld>(script_->fields, static_cast<std::size_t>(number - 1), field,
                                    istat);
}
HRESULT FakeMasterIndex::GetFirstIndexField(VARIANT* field, std::int32_t* istat)
{
    // A refused first field leaves the cursor where an earlier walk had put it.
    if (script_->firstFieldStatus != 0) return giveNumber(istat, script_->firstFieldStatus);
    cursor_ = 0;
    return giveField<FakeMasterFld>(script_->fields, cursor_, field, istat);
}
HRESULT FakeMasterIndex::GetNextIndexField(VARIANT* field, std::int32_t* istat)
{
    // Tests the step about to be taken. With 1 set, the first field is served, then the call for
    // the second fails; the cursor has not moved, so asking again fails in the same way.
    if (script_->fieldStepFailsAt >= 0 &&
        cursor_ + 1 == static_cast<std::size_t>(script_->fieldStepFailsAt))
        return com::reportError(com::GUID_NULL, std::string_view("The server did not answer"));
    return giveField<FakeMasterFld>(script_->fields, ++cursor_, field, istat);
}

HRESULT MasterIndexClient::GetMasterIndexDef(BSTR name, VARIANT* definition, std::int32_t* istat)
{
    master_->calls.push_back("GetMasterIndexDef " + bstrText(name).toStdString());
    // A refusal leaves the definition untouched. The name asked for is just logged: the script
    // holds one index, and it is served under any name.
    if (master_->definitionStatus != 0) return giveNumber(istat, master_->definitionStatus);
    put(definition, com::makeObject<FakeMasterIndex>(master_).as<qvlink::IMasterIndexDef>());
    return giveNumber(istat, 0);
}

HRESULT MasterIndexClient::CreateSearchCriteria(VARIANT* criteria, std::int32_t* istat)
{
    return giveCriteria(master_->criteriaMade, master_->criteriaStatus, criteria, istat);
}

// What the library raises for a page the server refused or never sent.
HRESULT MasterIndexClient::refusedPage()
{
    return com::reportError(com::GUID_NULL, std::string_view("The server did not send the list"));
}

HRESULT MasterIndexClient::start(const char* member, VARIANT* key, VARIANT* criteria, bool last,
                                 std::int32_t* istat)
{
    master_->calls.push_back(member);
    // The count goes up before the test, so steps are numbered from 1 and a failed one counts too.
    // With 2 in failingSteps the second call fails, and repeating it is step 3, which goes
    // through. A start that fails here or on the two tests below records no search.
    if (master_->failingSteps.contains(++master_->steps)) return refusedPage();
    if (!master_->dataError.isEmpty())
        return com::reportError(com::GUID_NULL, master_->dataError.toStdU16String(), com::GUID_NULL,
                                win::E_FAIL);
    if (master_->dataStatus != 0) return giveNumber(istat, master_->dataStatus);
    std::vector<std::string> searched;
    // The texts are copied, so later changes to the collection do not alter what was recorded. An
    // argument that is not one of the fake collections is recorded as an empty list.
    if (criteria && criteria->vt == com::VT_DISPATCH)
        if (const auto collection = objectOf<qvlink::ISearchCriteriaCollection>(*criteria))
            if (auto* fake = dynamic_cast<FakeCriteria*>(collection.get())) searched = fake->added;
    master_->searched.push_back(std::move(searched));
    if (master_->keys.empty()) {
        // No position: move then answers -1 in both directions.
        at_ = -1;
        return giveNumber(istat, -1);
    }
    at_ = last ? static_cast<std::ptrdiff_t>(master_->keys.size()) - 1 : 0;
    put(key, master_->keys[static_cast<std::size_t>(at_)]);
    return giveNumber(istat, 0);
}

HRESULT MasterIndexClient::move(const char* member, VARIANT* key, std::ptrdiff_t by,
                                std::int32_t* istat)
{
    master_->calls.push_back(member);
    if (master_->failingSteps.contains(++master_->steps)) return refusedPage();
    const std::ptrdiff_t to = at_ + by;
    // The test of at_ is needed besides the range: from -1 a step forward would land on 0, a valid
    // index. Past either end the position stays put. With three keys and the position on 2, next
    // answers -1 and the previous after it gives key 1.
    if (at_ < 0 || to < 0 || to >= static_cast<std::ptrdiff_t>(master_->keys.size()))
        return giveNumber(istat, -1);
    at_ = to;
    put(key, master_->keys[static_cast<std::size_t>(at_)]);
    return giveNumber(istat, 0);
}

HRESULT MasterIndexClient::GetFirstMasterIndexData(BSTR, VARIANT* key, VARIANT* criteria,
                                                   std::int32_t* istat)
{
    return start("GetFirstMasterIndexData", key, criteria, false, istat);
}
HRESULT MasterIndexClient::GetLastMasterIndexData(BSTR, VARIANT* key, VARIANT* criteria,
                                                  std::int32_t* istat)
{
    return start("GetLastMasterIndexData", key, criteria, true, istat);
}
HRESULT MasterIndexClient::GetNextMasterIndexData(VARIANT* key, std::int32_t* istat)
{
    return move("GetNextMasterIndexData", key, 1, istat);
}
HRESULT MasterIndexClient::GetPrevMasterIndexData(VARIANT* key, std::int32_t* istat)
{
    return move("GetPrevMasterIndexData", key, -1, istat);
}

HRESULT MasterIndexClient::GetFirstMasterMatch(BSTR name, BSTR key, VARIANT* hit,
                                               std::int32_t* istat)
{
    master_->calls.push_back("GetFirstMasterMatch " + bstrText(name).toStdString() + " " +
                             bstrText(key).toStdString());
    const auto found = master_->hits.find(bstrText(key));
    // A copy, so the walk keeps its hits even if the test changes the script in between. A key the
    // script does not know gives an empty list and the answer -1.
    hits_ = found == master_->hits.end() ? std::vector<FakeMasterHit>{} : found->second;
    hit_ = 0;
    if (hits_.empty()) return giveNumber(istat, -1);
    put(hit, com::makeObject<FakeMasterReport>(hits_[0]).as<qvlink::IMasterIndexReport>());
    return giveNumber(istat, 0);
}

HRESULT MasterIndexClient::GetNextMasterMatch(VARIANT* hit, std::int32_t* istat)
{
    if (!master_->matchError.isEmpty())
        return com::reportError(com::GUID_NULL, master_->matchError.toStdU16String(),
                                com::GUID_NULL, win::E_FAIL);
    // Steps before it reads, as hit 0 went out with the first match. Without a first match the
    // list is empty and the answer is -1.
    if (++hit_ >= hits_.size()) return giveNumber(istat, -1);
    put(hit, com::makeObject<FakeMasterReport>(hits_[hit_]).as<qvlink::IMasterIndexReport>());
    return giveNumber(istat, 0);
}

HRESULT MasterIndexClient::GetReportVersion(BSTR profile, std::int32_t version, VARIANT* record,
                                            std::int32_t* istat)
{
    const QString name = bstrText(profile);
    // Once the profile has scripted versions the hits are not consulted, not even for a number
    // those versions lack.
    if (script_->versions.count(name) != 0)
        return FakeClient::GetReportVersion(profile, version, record, istat);
    asked("GetReportVersion " + name.toStdString() + ' ' + std::to_string(version));
    for (const auto& [key, hits] : master_->hits)
        for (const FakeMasterHit& hit : hits) {
            // Keys are tried in their sorted order and the first hit that fits wins, so a version
            // found under several keys is served from the first of them.
            if (hit.number != version || hit.reportName.trimmed() != name) continue;
            // Copies just the catalogue part of the hit; the index it was found on is dropped.
            CatalogueVersion found = hit;
            found.reportName = name;
            put(record, com::makeObject<FakeReportCatalog>(std::move(found)));
            return giveNumber(istat, 0);
        }
    return giveNumber(istat, -1);
}

} // namespace desk::test

// The Client's definition members: the index definitions of a report profile, master
// indexes with their definitions and matches, and import profiles.
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/CImportProfile.h"
#include "qvlink/automation/CIndexDef.h"
#include "qvlink/automation/CMasterIndexDef.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MatchStep.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PagedMember.h"
#include "qvlink/automation/VariantArgs.h"

#include "platform/com/Guard.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/wire/TrimRight.h"

#include <limits>

namespace qvlink {

namespace {

constexpr ObjectIdentity kClient{CLSID_Client, IID_IClient};
constexpr MemberError kCannotFetchImportProfile{"Unable to create Import profile object", 0, false,
                                                ErrorCode::Refused};
// The profile is listed but its fetch got no answer, or was refused.
constexpr MemberError kImportProfileNotReceived{"The server did not send the import profile", 0,
                                                false, ErrorCode::NotReceived};
constexpr MemberError kCannotBindImportProfile{"Unable to intialize Import profile interface", 0,
                                               false, ErrorCode::Checked};
constexpr MemberError kCannotCreateImportProfile{"Unable to create Import profile interface", 0,
                                                 false, ErrorCode::Checked};

constexpr std::int32_t kOrderAscending = 1;
constexpr std::int32_t kNamePage = 1000;
constexpr std::int32_t kMatchPage = 500;
// Start keys of GetLastX: a run of Z as long as the request's name field holds (a longer
// run would not fit the request and be refused unsent; it sorts no higher anyway).
const std::string kLastMasterIndex(8, 'Z');
const std::string kLastImportProfile(8, 'Z');
const MatchKey kLastMatch{std::string(7, 'Z'), std::numeric_limits<std::int32_t>::max(),
                          std::numeric_limits<std::int32_t>::max()};

std::int32_t directionOf(PageDirection d)
{
    return d == PageDirection::Forward ? 1 : 0;
}

std::string trimmed(std::string text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t from = 0;
    while (from < text.size() && blank(text[from]))
        ++from;
    return text.substr(from);
}

} // namespace

template <class F> HRESULT CClient::DefinitionMember(VARIANT* out, std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_Client, istat, kIstatFailed, [&]() -> HRESULT {
        if (const HRESULT hr = NeedSession(); win::FAILED(hr)) return hr;
        if (!out) return win::E_POINTER;
        return body();
    });
}

std::optional<std::vector<std::string>>
CClient::FetchNames(const std::string& start, PageDirection direction, bool importProfiles)
{
    if (importProfiles)
        return session_->RetrieveImportProfiles(start, directionOf(direction), kOrderAscending,
                                                kNamePage);
    return session_->RetrieveMasterIndexes(start, directionOf(direction), kOrderAscending,
                                           kNamePage);
}

std::optional<std::vector<CQuivMasterIndexRpt>> CClient::FetchMatches(const MatchKey& start,
                                                                      PageDirection direction)
{
    return session_->RetrieveMasterMatches(matchIndex_, matchSearchKey_, start.profile,
                                           start.version, start.indexNumber, directionOf(direction),
                                           kOrderAscending, kMatchPage);
}

HRESULT CClient::NameStep(PagedList<std::string, std::string>& list, VARIANT* out,
                          std::int32_t* istat, PageStep step)
{
    return answerStep(kClient, step, kInvalidSequence, istat,
                      [&] { putString(out, *list.current()); });
}

// ---- index definitions ----

HRESULT CClient::IndexDefStep(VARIANT* out, std::int32_t* istat, PageStep step)
{
    // Each step hands out an object of its own over the entry, which keeps the list alive.
    return answerStep(kClient, step, kInvalidSequence, istat, [&] {
        return handOut<CIndexDef>(
            out, istat, [&](CIndexDef& d) { return d.BindElement(indexDefs_.currentShared()); },
            StoreRule::Clear);
    });
}

HRESULT CClient::GetFirstIndexDef(BSTR ReportName, VARIANT* pvarIndexDef, std::int32_t* istat)
{
    return DefinitionMember(pvarIndexDef, istat, [&]() -> HRESULT {
        indexDefs_.discard();
        auto list = session_->RetrieveIndexDefinitions(trimmed(ansiOf(ReportName)));
        if (!list) return raise(kClient, kListNotReceived);
        return IndexDefStep(pvarIndexDef, istat, indexDefs_.firstOf(std::move(*list)));
    });
}

HRESULT CClient::GetLastIndexDef(BSTR ReportName, VARIANT* pvarIndexDef, std::int32_t* istat)
{
    return DefinitionMember(pvarIndexDef, istat, [&]() -> HRESULT {
        indexDefs_.discard();
        auto list = session_->RetrieveIndexDefinitions(trimmed(ansiOf(ReportName)));
        if (!list) return raise(kClient, kListNotReceived);
        return IndexDefStep(pvarIndexDef, istat, indexDefs_.lastOf(std::move(*list)));
    });
}

HRESULT CClient::GetNextIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat)
{
    return DefinitionMember(pvarIndexDef, istat,
                            [&] { return IndexDefStep(pvarIndexDef, istat, indexDefs_.next()); });
}

HRESULT CClient::GetPrevIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat)
{
    return DefinitionMember(pvarIndexDef, istat,
                            [&] { return IndexDefStep(pvarIndexDef, istat, indexDefs_.prev()); });
}

// ---- master indexes ----

HRESULT CClient::GetMasterIndexDef(BSTR MasterXID, VARIANT* pvarIndexDef, std::int32_t* istat)
{
    return DefinitionMember(pvarIndexDef, istat, [&]() -> HRESULT {
        // A definition that cannot be fetched leaves the status -1 (not there, or refused)
        // and no object; one whose request got no answer raises.
        const ClientCall call(*session_);
        auto definition = session_->RetrieveMasterIndexDef(ansiOf(MasterXID), "", 0);
        if (!definition) return NotThereOrRefused(call);
        return handOut<CMasterIndexDef>(
            pvarIndexDef, istat,
            [&](CMasterIndexDef& d) { return d.Bind(session_, std::move(definition)); },
            StoreRule::Clear);
    });
}

HRESULT CClient::GetFirstMasterIndex(VARIANT* pIndexes, std::int32_t* istat)
{
    return DefinitionMember(pIndexes, istat, [&] {
        return NameStep(masterIndexes_, pIndexes, istat, masterIndexes_.first(""));
    });
}

HRESULT CClient::GetLastMasterIndex(VARIANT* pIndexes, std::int32_t* istat)
{
    return DefinitionMember(pIndexes, istat, [&] {
        return NameStep(masterIndexes_, pIndexes, istat, masterIndexes_.last(kLastMasterIndex));
    });
}

HRESULT CClient::GetNextMasterIndex(VARIANT* pIndexes, std::int32_t* istat)
{
    return DefinitionMember(pIndexes, istat, [&] {
        return NameStep(masterIndexes_, pIndexes, istat, masterIndexes_.next());
    });
}

HRESULT CClient::GetPrevMasterIndex(VARIANT* pIndexes, std::int32_t* istat)
{
    return DefinitionMember(pIndexes, istat, [&] {
        return NameStep(masterIndexes_, pIndexes, istat, masterIndexes_.prev());
    });
}

// ---- master matches ----

HRESULT CClient::MatchStep(VARIANT* out, std::int32_t* istat, PageStep step)
{
    return matchStep(kClient, matches_, out, istat, step);
}

// Later pages of the matches continue the search the GetFirst / GetLast started: its
// master index and search key are asked again, from the edge hit's profile, version and
// index number (a hit's record carries no master index of its own).
HRESULT CClient::GetFirstMasterMatch(BSTR MasterXIDKey, BSTR SearchKey, VARIANT* pvarMasterIndexRpt,
                                     std::int32_t* istat)
{
    return DefinitionMember(pvarMasterIndexRpt, istat, [&] {
        matchIndex_ = ansiOf(MasterXIDKey);
        matchSearchKey_ = ansiOf(SearchKey);
        return MatchStep(pvarMasterIndexRpt, istat, matches_.first(MatchKey{}));
    });
}

HRESULT CClient::GetLastMasterMatch(BSTR MasterXIDKey, BSTR SearchKey, VARIANT* pvarMasterIndexRpt,
                                    std::int32_t* istat)
{
    return DefinitionMember(pvarMasterIndexRpt, istat, [&] {
        matchIndex_ = ansiOf(MasterXIDKey);
        matchSearchKey_ = ansiOf(SearchKey);
        return MatchStep(pvarMasterIndexRpt, istat, matches_.last(kLastMatch));
    });
}

HRESULT CClient::GetNextMasterMatch(VARIANT* pvarMasterIndexRpt, std::int32_t* istat)
{
    return DefinitionMember(pvarMasterIndexRpt, istat,
                            [&] { return MatchStep(pvarMasterIndexRpt, istat, matches_.next()); });
}

HRESULT CClient::GetPrevMasterMatch(VARIANT* pvarMasterIndexRpt, std::int32_t* istat)
{
    return DefinitionMember(pvarMasterIndexRpt, istat,
                            [&] { return MatchStep(pvarMasterIndexRpt, istat, matches_.prev()); });
}

// ---- import profiles ----

HRESULT CClient::GetFirstImportProfile(VARIANT* pImpProfiles, std::int32_t* istat)
{
    return DefinitionMember(pImpProfiles, istat, [&] {
        return NameStep(importProfiles_, pImpProfiles, istat, importProfiles_.first(""));
    });
}

HRESULT CClient::GetLastImportProfile(VARIANT* pImpProfiles, std::int32_t* istat)
{
    return DefinitionMember(pImpProfiles, istat, [&] {
        return NameStep(importProfiles_, pImpProfiles, istat,
                        importProfiles_.last(kLastImportProfile));
    });
}

HRESULT CClient::GetNextImportProfile(VARIANT* pImpProfiles, std::int32_t* istat)
{
    return DefinitionMember(pImpProfiles, istat, [&] {
        return NameStep(importProfiles_, pImpProfiles, istat, importProfiles_.next());
    });
}

HRESULT CClient::GetPrevImportProfile(VARIANT* pImpProfiles, std::int32_t* istat)
{
    return DefinitionMember(pImpProfiles, istat, [&] {
        return NameStep(importProfiles_, pImpProfiles, istat, importProfiles_.prev());
    });
}

// The import profile members report their failures as error information.
HRESULT CClient::HandOutImportProfile(std::unique_ptr<CQuivImportProfile> record, VARIANT* out,
                                      std::int32_t* istat)
{
    com::ComPtr<CImportProfile> object = com::makeObject<CImportProfile>();
    if (!object) return raise(kClient, kCannotCreateImportProfile);
    if (!object->Bind(session_, std::move(record))) return raise(kClient, kCannotBindImportProfile);
    if (const HRESULT hr = storeObject(out, object.get(), StoreRule::Clear); win::FAILED(hr))
        return hr;
    *istat = kIstatOk;
    return win::S_OK;
}

HRESULT CClient::GetImportProfile(BSTR ImpProfKey, VARIANT* ppImportProfile, std::int32_t* istat)
{
    // The logon is checked before the status pointer.
    return com::guardedMember(CLSID_Client, [&]() -> HRESULT {
        if (const HRESULT hr = NeedSession(); win::FAILED(hr)) return hr;
        return istatMember(CLSID_Client, istat, kIstatFailed, [&]() -> HRESULT {
            if (!ppImportProfile) return win::E_POINTER;
            const std::string name = ansiOf(ImpProfKey);
            std::unique_ptr<CQuivImportProfile> record = session_->RetrieveImportProfile(name);
            if (!record) {
                // "No such profile" is said only on the server's word: its list from the
                // name, answered without it. A fetch refused or unanswered whose list
                // cannot be read either is no answer, so that a caller deciding whether
                // the profile is gone does not take a failure for "gone".
                auto page = session_->RetrieveImportProfiles(name, 1, 1, 1);
                if (!page) return raise(kClient, kListNotReceived);
                if (exactMatch(std::move(page), name,
                               [](const std::string& n) { return trimRight(n); }))
                    return raise(kClient, kImportProfileNotReceived);
                return raise(kClient, kCannotFetchImportProfile);
            }
            return HandOutImportProfile(std::move(record), ppImportProfile, istat);
        });
    });
}

HRESULT CClient::CreateImportProfile(VARIANT* pvarImportProfile, std::int32_t* istat)
{
    // Nothing reaches the server until the profile's own InsertDB.
    return DefinitionMember(pvarImportProfile, istat, [&] {
        return HandOutImportProfile(std::make_unique<CQuivImportProfile>(), pvarImportProfile,
                                    istat);
    });
}

} // namespace qvlink

// The Client's command security members at their four levels, the report profiles a user
// may see, one version as a catalogue entry, new search criteria, the custom index
// information and script, and the session's locality.
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/CReportCatalog.h"
#include "qvlink/automation/CSearchCriteriaCollection.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/PagedMember.h"
#include "qvlink/automation/VariantArgs.h"

#include "platform/com/SafeArray.h"
#include "qvlink/core/session/CatalogueReplies.h"

#include <array>
#include <cstdio>

namespace qvlink {

namespace {

// The values of a command security block that cross the interface; the first ten are the
// command permissions.
constexpr int kPermissionValues = 32;
using Permissions = std::array<std::int32_t, kPermissionValues>;

// Passed to raise in GetReportVersion, so that a list that did not come is reported as an error of
// the Client.
constexpr ObjectIdentity kClient{CLSID_Client, IID_IClient};

// CGetCIDInfo's selector: a report profile's custom index, or a user's.
constexpr int kReportKey = 1;
// Passed by GetCIDInfoUser, while GetCIDInfoReport passes 1. The key's meaning depends on it,
// because both kinds of key travel in the same argument.
constexpr int kUserKey = 0;

// The session's first block as a new array of 32 longs, lower bound 0.
com::SafeArrayPtr permissionArray(const CQuivClient& session)
{
    // The smart pointer owns the array until the caller releases it, so the early returns below
    // free it without further code.
    com::SafeArrayPtr array(com::SafeArrayCreateVector(com::VT_I4, 0, kPermissionValues));
    if (!array) return nullptr;
    void* data = nullptr;
    // Locks the array and gives direct access to its elements. The lock must be undone before the
    // array is handed out, because a locked SAFEARRAY can't be destroyed and the caller's
    // VariantClear would fail.
    if (win::FAILED(com::SafeArrayAccessData(array.get(), &data))) return nullptr;
    auto* values = static_cast<std::int32_t*>(data);
    for (int i = 0; i < kPermissionValues; ++i)
        values[i] = session.GetSecurityArrayVal(i);
    (void)com::SafeArrayUnaccessData(array.get());
    // Null from this function means that making or locking the array failed; CmdSecurityGet
    // reports either as out of memory.
    return array;
}

// The first 32 values of a caller's permission array. Only a one-dimensional array of
// longs with at least 32 elements is read (as the getters make them; a longer one gives
// its first 32); anything else is refused before a value is taken from it.
bool readPermissions(const VARIANT* given, Permissions& out)
{
    // Works through the caller's VARIANT from the outside in: wrapper, array tag, dimensions,
    // element type, bounds, and then the values. A false return may leave out partly filled, so
    // the caller must not use it then.
    if (!given) return false;
    // Script callers often pass a variable as a reference to another VARIANT. One such layer is
    // taken off here; a second one would fail the tag tests below.
    if (given->vt == (com::VT_BYREF | com::VT_VARIANT)) given = given->pvarVal;
    if (!given) return false;
    const com::SAFEARRAY* array = nullptr;
    // Accepts the array itself or a reference to one. A null array pointer passes this point in
    // either form and is caught by the next test.
    if (given->vt == (com::VT_ARRAY | com::VT_I4))
        array = given->parray;
    else if (given->vt == (com::VT_BYREF | com::VT_ARRAY | com::VT_I4) && given->pparray)
        array = *given->pparray;
    if (!array || com::SafeArrayGetDim(array) != 1) return false;
    // The VARIANT's tag is only what the caller says, so the array is asked for its own type as
    // well. SafeArrayGetElement copies whole elements, and a larger type would write past the four
    // bytes of each slot in out.
    com::VARTYPE vt = com::VT_EMPTY;
    if (win::FAILED(com::SafeArrayGetVartype(array, &vt)) || vt != com::VT_I4) return false;
    com::LONG lower = 0;
    // One below the lower bound, so the starting values describe an array with no elements.
    com::LONG upper = -1;
    if (win::FAILED(com::SafeArrayGetLBound(array, 1, &lower)) ||
        win::FAILED(com::SafeArrayGetUBound(array, 1, &upper)))
        return false;
    // Bounds 0 to 31 or 1 to 32 give 32 elements and pass, while 0 to 30 gives 31 and is refused.
    // The sum is done in long long because the difference of two extreme 32-bit bounds would
    // overflow.
    if (static_cast<long long>(upper) - lower + 1 < kPermissionValues) return false;
    for (int i = 0; i < kPermissionValues; ++i) {
        // Counts from the array's own lower bound, so in an array starting at 1 the first value is
        // read from index 1. The length test above keeps lower + i within the upper bound.
        const com::LONG at = lower + i;
        if (win::FAILED(com::SafeArrayGetElement(array, &at, &out[static_cast<std::size_t>(i)])))
            return false;
    }
    return true;
}

} // namespace

// ---- command security ----

template <class Retrieve>
HRESULT CClient::CmdSecurityGet(VARIANT* secArray, BSTR* WhichSecurity, std::int32_t* istat,
                                Retrieve&& retrieve)
{
    // Common body of the eight getters. Each supplies a lambda that makes one request and fills in
    // the level; the permission values don't come back through the lambda but are read from the
    // session afterwards.
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!secArray || !WhichSecurity) return win::E_POINTER;
        std::string level;
        // Made before the request, because NotThereOrRefused uses it afterwards to tell a refusal
        // from an answer that never came.
        const ClientCall call(*session_);
        // The server refuses a level that holds no settings: -1 says "none, or refused".
        if (retrieve(level) != 1) return NotThereOrRefused(call);
        // Copies the values out of the session's block straight after the request that filled it,
        // before another request can replace them.
        com::SafeArrayPtr array = permissionArray(*session_);
        if (!array) return win::E_OUTOFMEMORY;
        // The new array exists by now, so running out of memory leaves the caller's VARIANT as it
        // was. What it held is freed first, and release() then makes the VARIANT the sole owner of
        // the array.
        com::VariantClear(secArray);
        secArray->vt = com::VT_ARRAY | com::VT_I4;
        secArray->parray = array.release();
        // detach() gives the new string away, so that from here on it belongs to the caller's BSTR
        // and is not freed with the temporary.
        com::SysReplaceString(WhichSecurity, com::Bstr::fromAnsi(level).detach());
        *istat = kIstatOk;
        return win::S_OK;
    });
}

// Common body of the four setters. It checks both arrays, copies them into the session's two
// blocks and then runs the save request. The order matters because the save lambdas carry just the
// user or profile and no permission values, so the request has nothing but the blocks to take them
// from.
template <class Save>
HRESULT CClient::CmdSecuritySet(VARIANT* secArray, VARIANT* RsecArray, std::int32_t* istat,
                                Save&& save)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        // Both arrays are read into locals first. If the second one is malformed, the first has
        // not yet altered the session, and the call ends with istat not set to success.
        Permissions local{};
        Permissions remote{};
        // A malformed array is refused whole: nothing reaches the session's blocks.
        if (!readPermissions(secArray, local) || !readPermissions(RsecArray, remote))
            return win::S_OK;
        for (int i = 0; i < kPermissionValues; ++i) {
            // Same index in both blocks: local values go to the first, remote values to the
            // second. Both have to be complete before save() runs.
            session_->SetSecurityArrayVal(i, local[static_cast<std::size_t>(i)]);
            session_->SetRemoteSecurityArrayVal(i, remote[static_cast<std::size_t>(i)]);
        }
        // save() is called inside this lambda and so not before the blocks are filled. Its status
        // passes through acceptedStatus, and StoreAnswered is given istat to report the outcome.
        return StoreAnswered([&] { return acceptedStatus(save()); }, istat);
    });
}

// The general level has no key. The level string the request fills in is handed back through
// WhichSecurity.
HRESULT CClient::GetGenDefaultCmdSecurity(VARIANT* secArray, BSTR* WhichSecurity,
                                          std::int32_t* istat)
{
    return CmdSecurityGet(secArray, WhichSecurity, istat, [&](std::string& level) {
        return session_->RetrieveGeneralDefaultCmdSecurity(level);
    });
}

HRESULT CClient::GetUserDefaultCmdSecurity(BSTR UserID, VARIANT* secArray, BSTR* WhichSecurity,
                                           std::int32_t* istat)
{
    // The lambda captures by reference and converts UserID when it runs. That holds because
    // CmdSecurityGet calls it before returning, while the arguments still exist.
    return CmdSecurityGet(secArray, WhichSecurity, istat, [&](std::string& level) {
        return session_->RetrieveUserDefaultCmdSecurity(ansiOf(UserID), level);
    });
}

HRESULT CClient::GetProfileDefaultCmdSecurity(BSTR profile, VARIANT* secArray, BSTR* WhichSecurity,
                                              std::int32_t* istat)
{
    return CmdSecurityGet(secArray, WhichSecurity, istat, [&](std::string& level) {
        return session_->RetrieveProfileDefaultCmdSecurity(ansiOf(profile), level);
    });
}

// The most specific level, keyed by user and profile together. The user comes first in the
// request, and as both are plain strings a swap would compile without complaint.
HRESULT CClient::GetUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                              BSTR* WhichSecurity, std::int32_t* istat)
{
    return CmdSecurityGet(secArray, WhichSecurity, istat, [&](std::string& level) {
        return session_->RetrieveUserRptProfileCmdSecurity(ansiOf(UserID), ansiOf(profile), level);
    });
}

// The four remote getters differ from the local ones only in the request they make; the checks,
// the answer for a refusal and the layout of the array are those of CmdSecurityGet.
HRESULT CClient::GetRemoteGenDefaultCmdSecurity(VARIANT* secArray, BSTR* WhichSecurity,
                                                std::int32_t* istat)
{
    return CmdSecurityGet(secArray, WhichSecurity, istat, [&](std::string& level) {
        return session_->RetrieveRemoteGeneralDefaultCmdSecurity(level);
    });
}

HRESULT CClient::GetRemoteUserDefaultCmdSecurity(BSTR UserID, VARIANT* secArray,
                                                 BSTR* WhichSecurity, std::int32_t* istat)
{
    return CmdSecurityGet(secArray, WhichSecurity, istat, [&](std::string& level) {
        return session_->RetrieveRemoteUserDefaultCmdSecurity(ansiOf(UserID), level);
    });
}

HRESULT CClient::GetRemoteProfileDefaultCmdSecurity(BSTR profile, VARIANT* secArray,
                                                    BSTR* WhichSecurity, std::int32_t* istat)
{
    return CmdSecurityGet(secArray, WhichSecurity, istat, [&](std::string& level) {
        return session_->RetrieveRemoteProfileDefaultCmdSecurity(ansiOf(profile), level);
    });
}

// Counterpart of GetUserRptProfileCmdSecurity for the remote permissions, with the same order of
// keys.
HRESULT CClient::GetRemoteUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                                    BSTR* WhichSecurity, std::int32_t* istat)
{
    return CmdSecurityGet(secArray, WhichSecurity, istat, [&](std::string& level) {
        return session_->RetrieveRemoteUserRptProfileCmdSecurity(ansiOf(UserID), ansiOf(profile),
                                                                 level);
    });
}

// Reading takes separate calls for local and remote permissions, but one save covers both. A
// caller who wants to change one side must therefore pass the other side's current values too, or
// they are overwritten.
HRESULT CClient::SetGenDefaultCmdSecurity(VARIANT* secArray, VARIANT* RsecArray,
                                          std::int32_t* istat)
{
    return CmdSecuritySet(secArray, RsecArray, istat,
                          [&] { return session_->UpdateGeneralDefaultCmdSecurity(); });
}

HRESULT CClient::SetUserDefaultCmdSecurity(BSTR UserID, VARIANT* secArray, VARIANT* RsecArray,
                                           std::int32_t* istat)
{
    // UserID is converted when the save runs, which is after both arrays have been accepted; a
    // malformed array costs no request.
    return CmdSecuritySet(secArray, RsecArray, istat,
                          [&] { return session_->UpdateUserDefaultCmdSecurity(ansiOf(UserID)); });
}

HRESULT CClient::SetProfileDefaultCmdSecurity(BSTR profile, VARIANT* secArray, VARIANT* RsecArray,
                                              std::int32_t* istat)
{
    return CmdSecuritySet(secArray, RsecArray, istat, [&] {
        return session_->UpdateProfileDefaultCmdSecurity(ansiOf(profile));
    });
}

// Needs both keys, user before profile, as in the matching getters.
HRESULT CClient::SetUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, VARIANT* secArray,
                                              VARIANT* RsecArray, std::int32_t* istat)
{
    return CmdSecuritySet(secArray, RsecArray, istat, [&] {
        return session_->UpdateUserRptProfileCmdSecurity(ansiOf(UserID), ansiOf(profile));
    });
}

// Deleting sends just the key and leaves the session's permission blocks untouched. The status is
// judged in the same way as for the setters.
HRESULT CClient::DeleteUserDefaultCmdSecurity(BSTR user, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        return StoreAnswered(
            [&] { return acceptedStatus(session_->DeleteUserDefaultCmdSecurity(ansiOf(user))); },
            istat);
    });
}

HRESULT CClient::DeleteProfileDefaultCmdSecurity(BSTR profile, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        return StoreAnswered(
            [&] {
                return acceptedStatus(session_->DeleteProfileDefaultCmdSecurity(ansiOf(profile)));
            },
            istat);
    });
}

// Removes the settings for this one pair of user and profile. The defaults of the user and of the
// profile have delete members of their own.
HRESULT CClient::DeleteUserRptProfileCmdSecurity(BSTR UserID, BSTR profile, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        return StoreAnswered(
            [&] {
                return acceptedStatus(
                    session_->DeleteUserRptProfileCmdSecurity(ansiOf(UserID), ansiOf(profile)));
            },
            istat);
    });
}

// ---- report profiles a user may see ----

HRESULT CClient::GetFirstReportProfileForUser(BSTR GroupName, BSTR UserID, VARIANT* pProfile,
                                              VARIANT* pDescription, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pProfile || !pDescription) return win::E_POINTER;
        // The group goes to the server as given, an empty one included.
        profileGroup_ = ansiOf(GroupName);
        // Switches FetchProfiles to the per-user request, so it must be set before first() fetches
        // a page. The walk is the same profiles_ that the plain profile members use, so starting
        // one abandons the position of the other.
        profileUser_ = ansiOf(UserID);
        return ProfileStep(pProfile, pDescription, istat, profiles_.first(""));
    });
}

HRESULT CClient::GetNextReportProfileForUser(BSTR UserID, VARIANT* pProfile, VARIANT* pDescription,
                                             std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pProfile || !pDescription) return win::E_POINTER;
        // Set again on each call because a plain profile member called in between would have
        // cleared it. The group isn't an argument and stays the one given to
        // GetFirstReportProfileForUser.
        profileUser_ = ansiOf(UserID);
        return ProfileStep(pProfile, pDescription, istat, profiles_.next());
    });
}

// ---- one version, search criteria ----

HRESULT CClient::GetReportVersion(BSTR ReportName, std::int32_t lVersion,
                                  VARIANT* pvarReportVersion, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarReportVersion) return win::E_POINTER;
        // Made before the request so that Unanswered() and Cut() can be asked about it afterwards.
        const ClientCall call(*session_);
        // The three ones are forward, ascending and a page of a single entry. The session is asked
        // directly instead of through versions_, so a version walk in progress keeps its report
        // and its position.
        auto page = session_->RetrieveReportVersions(ansiOf(ReportName),
                                                     static_cast<std::uint32_t>(lVersion), 1, 1, 1);
        // A version looked up to see whether a list still shows it: an answer that never
        // came says nothing about it, and is no "gone".
        if (!page && call.Unanswered())
            return raise(kClient, cutWhere(kListNotReceived, call.Cut()));
        // The request names a starting point, so the entry returned need not be the one wanted.
        // With versions 3 and 5, a request for 4 may bring 5, and the comparison turns that into
        // "not there": success as HRESULT, with istat not set to success.
        if (!page || page->empty() ||
            page->front().Version() != static_cast<std::uint32_t>(lVersion))
            return win::S_OK;
        // The entry is moved out of the page into shared ownership, because the catalogue object
        // outlives this call and the page doesn't. The lambda below moves the pointer on and is
        // therefore good for one call.
        auto entry = std::make_shared<CQuivVersion>(std::move(page->front()));
        return handOut<CReportCatalog>(pvarReportVersion, istat, [&](CReportCatalog& catalog) {
            return catalog.Bind(std::move(entry));
        });
    });
}

HRESULT CClient::CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* istat)
{
    // Criteria are built before a search and need no logon.
    return istatMember(CLSID_Client, istat, kIstatFailed, [&]() -> HRESULT {
        // The lambda has nothing to bind and just reports success, as a new collection starts
        // without data from the session.
        return handOut<CSearchCriteriaCollection>(
            pvarSearchCriteria, istat, [](CSearchCriteriaCollection&) { return true; },
            StoreRule::Clear);
    });
}

// ---- custom index information and script ----

HRESULT CClient::CIDInfo(int selector, BSTR Key, VARIANT* Id, VARIANT* Description,
                         VARIANT* TableName, VARIANT* FieldDefs, VARIANT* OrderBy,
                         std::int32_t* istat)
{
    // Common body for the user and report lookups, which differ only in the selector.
    return CatalogueMember(istat, [&]() -> HRESULT {
        // All five outputs are required, even if the caller wants just one of them.
        if (!Id || !Description || !TableName || !FieldDefs || !OrderBy) return win::E_POINTER;
        // The reply is gathered in a local first, so a refused or unanswered request leaves the
        // caller's five VARIANTs unwritten.
        CustomIndexInfo info;
        const ClientCall call(*session_);
        if (!session_->GetCIDInfo(selector, ansiOf(Key), info)) {
            // The server says "no custom index" by a refusal: -1 is "none, or refused". An
            // answer that never came is no "none", which would leave a profile out of a
            // listing, or a user without the custom index search, unseen.
            return NotThereOrRefused(call);
        }
        // Written together once the lookup has succeeded, so the five values describe the same
        // custom index.
        putString(Id, info.id);
        putString(Description, info.description);
        putString(TableName, info.tableName);
        putString(FieldDefs, info.fieldDefinitions);
        putString(OrderBy, info.orderBy);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CClient::GetCIDInfoUser(BSTR Key, VARIANT* Id, VARIANT* Description, VARIANT* TableName,
                                VARIANT* FieldDefs, VARIANT* OrderBy, std::int32_t* istat)
{
    return CIDInfo(kUserKey, Key, Id, Description, TableName, FieldDefs, OrderBy, istat);
}

HRESULT CClient::GetCIDInfoReport(BSTR Key, VARIANT* Id, VARIANT* Description, VARIANT* TableName,
                                  VARIANT* FieldDefs, VARIANT* OrderBy, std::int32_t* istat)
{
    return CIDInfo(kReportKey, Key, Id, Description, TableName, FieldDefs, OrderBy, istat);
}

// Looks a script up by number, whereas the two members above go by a user or profile name and hand
// the id back as a string. A caller has to convert that id before passing it here.
HRESULT CClient::GetCIDScript(std::int32_t Id, VARIANT* Script, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!Script) return win::E_POINTER;
        // The script is only handed to the caller: nothing in this library runs it.
        const ClientCall call(*session_);
        std::optional<std::string> script = session_->GetCIDScript(Id);
        // Tests whether a script came at all, not whether it has text. An empty script is handed
        // out as an empty string with istat set to success.
        if (!script) return NotThereOrRefused(call);
        putString(Script, *script);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

// ---- locality ----

HRESULT CClient::IsClientLocal(std::int32_t* pVal)
{
    // There is no istat here. The value goes straight into pVal from inside SessionGet, and the
    // HRESULT alone tells the caller whether it can be used.
    return SessionGet(pVal, [&] {
        *pVal = session_->ClientIsLocal();
        return win::S_OK;
    });
}

} // namespace qvlink

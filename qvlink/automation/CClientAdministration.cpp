// The Client's administration members: user profiles, report groups and the information
// objects over them, the definition objects an administrator edits, deletes, the import
// of a local file, master index data rows and the recycling of a version.
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/CImageMapping.h"
#include "qvlink/automation/CLogonDefaults.h"
#include "qvlink/automation/CMasterIndexDef.h"
#include "qvlink/automation/CReportGroupInfo.h"
#include "qvlink/automation/CReportProfile.h"
#include "qvlink/automation/CReportProfileInfo.h"
#include "qvlink/automation/CUserProfile.h"
#include "qvlink/automation/CUserProfileInfo.h"
#include "qvlink/automation/CriteriaConversion.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PagedMember.h"
#include "qvlink/automation/VariantArgs.h"
#include "qvlink/core/transport/LocalFile.h"

#include "qvlink/core/records/CQuivImageMapping.h"
#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/records/CQuivUserProfileInfo.h"
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/wire/TrimRight.h"

#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

#include <algorithm>
#include <string_view>

namespace qvlink {

namespace {

constexpr ObjectIdentity kClient{CLSID_Client, IID_IClient};
constexpr MemberError kInvalidCriteria{"Invalid criteria collection", 0, false, ErrorCode::Checked};
// The logon defaults the server refused; or sent in a reply that could not be read.
constexpr MemberError kLogonDefaultsRefused{"The server refused the logon defaults", 0, false,
                                            ErrorCode::Refused};
constexpr MemberError kLogonDefaultsNotReceived{"The server did not send the logon defaults", 0,
                                                false, ErrorCode::NotReceived};

constexpr const char* kLastProfileInfo = "ZZZZZZZ";
constexpr std::int32_t kMasterDataPage = 1000;
// FileExists asks the server about files of this type.
constexpr int kServerFileType = 15;

// Why the local file cannot be sent, as ImportFile's istat; 0 when it can. Opened as the send
// opens it, so that a pipe renamed over the file meanwhile is refused here too rather than
// waited on. A file not there keeps the failed istat: the caller tells it by the name.
std::int32_t unsendable(const std::string& path)
{
    LocalFileRefusal why = LocalFileRefusal::None;
    if (LocalFile::open(path, &why)) return 0;
    switch (why) {
    case LocalFileRefusal::OthersLink: return kImportFileOthersLink;
    case LocalFileRefusal::NotOrdinary: return kImportFileNotOrdinary;
    case LocalFileRefusal::TooLarge: return kImportFileTooLarge;
    case LocalFileRefusal::Unreadable: return kImportFileUnreadable;
    case LocalFileRefusal::NotThere:
    case LocalFileRefusal::None: break;
    }
    return kIstatFailed;
}

// Whether the server can take `base` as an import's name: a plain name, no control
// character (a line break would split the server's record of it).
bool sendableName(std::string_view base)
{
    return win::isSafeName(base) && std::none_of(base.begin(), base.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == '\x7f';
           });
}

// Hands out a new object that owns `record` (null when nothing was fetched: the object is
// released again and the status stays -1).
template <class T, class Record>
HRESULT handOutOwned(const SessionRef& session, VARIANT* out, std::int32_t* istat,
                     std::unique_ptr<Record> record)
{
    return handOut<T>(
        out, istat, [&](T& object) { return object.Bind(session, std::move(record)); },
        StoreRule::Clear);
}

} // namespace

// An administration member is checked as a catalogue member is.
template <class F> HRESULT CClient::AdminMember(std::int32_t* istat, F&& body)
{
    return CatalogueMember(istat, std::forward<F>(body));
}

// ---- user profiles ----

HRESULT CClient::GetUserProfile(BSTR UserIDKey, VARIANT* pvarUserProfile, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarUserProfile) return win::E_POINTER;
        const ClientCall call(*session_);
        std::unique_ptr<CQuivUserProfile> profile =
            session_->RetrieveUserProfile(ansiOf(UserIDKey));
        if (!profile) return NotThereOrRefused(call);
        return handOut<CUserProfile>(
            pvarUserProfile, istat,
            [&](CUserProfile& object) {
                object.Bind(session_, std::move(profile));
                return true;
            },
            StoreRule::Clear);
    });
}

HRESULT CClient::CreateUserProfile(VARIANT* pvarUserProfile, std::int32_t* istat)
{
    // Nothing reaches the server until the profile's own Add.
    return AdminMember(istat, [&]() -> HRESULT {
        return handOut<CUserProfile>(
            pvarUserProfile, istat,
            [&](CUserProfile& object) {
                object.Bind(session_, std::make_unique<CQuivUserProfile>());
                return true;
            },
            StoreRule::Clear);
    });
}

HRESULT CClient::DeleteUserProfile(BSTR UserID, std::int32_t* istat)
{
    return AcceptedMember(istat, [&] { return session_->DeleteUserProfile(ansiOf(UserID)); });
}

// ---- definition objects the administrator edits ----
//
// Each object owns what it wraps; one that cannot be bound (nothing fetched) is released
// again and the status stays -1. The import profile's Create member stands with the other
// import profile members (CClientDefinitions.cpp).

HRESULT CClient::GetImageMapping(BSTR ReportName, VARIANT* pvarImageMapping, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarImageMapping) return win::E_POINTER;
        const ClientCall call(*session_);
        auto mapping = session_->RetrieveImageMapping(ansiOf(ReportName));
        if (!mapping) return NotThereOrRefused(call);
        return handOutOwned<CImageMapping>(session_, pvarImageMapping, istat, std::move(mapping));
    });
}

HRESULT CClient::GetReportDefinition(BSTR RptName, VARIANT* ppvarRptDef, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!ppvarRptDef) return win::E_POINTER;
        const ClientCall call(*session_);
        auto definition = session_->RetrieveReportDefinition(ansiOf(RptName));
        if (!definition) return NotThereOrRefused(call);
        return handOutOwned<CReportProfile>(session_, ppvarRptDef, istat, std::move(definition));
    });
}

HRESULT CClient::CreateReportDefinition(VARIANT* ppvarRptDef, std::int32_t* istat)
{
    // Nothing reaches the server until the profile's own Add.
    return AdminMember(istat, [&]() -> HRESULT {
        return handOutOwned<CReportProfile>(session_, ppvarRptDef, istat,
                                            std::make_unique<CReportDefinition>());
    });
}

HRESULT CClient::CreateMasterIndexDef(VARIANT* ppvarMasterIndexDef, std::int32_t* istat)
{
    // Nothing reaches the server until the definition's own InsertDB.
    return AdminMember(istat, [&]() -> HRESULT {
        return handOutOwned<CMasterIndexDef>(session_, ppvarMasterIndexDef, istat,
                                             std::make_unique<CQuivMasterIndex>());
    });
}

// ---- deletes and report groups ----

HRESULT CClient::InsertReportGroup(BSTR ReportGroup, BSTR PcRptName, std::int32_t* istat)
{
    return AcceptedMember(
        istat, [&] { return session_->InsertReportGroup(ansiOf(ReportGroup), ansiOf(PcRptName)); });
}

HRESULT CClient::DeleteReportGroup(BSTR ReportGroup, const VARIANT& PcRptName, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        std::string profile;
        if (const HRESULT hr = optionalString(PcRptName, profile); win::FAILED(hr)) return hr;
        return StoreAnswered(
            [&] {
                return acceptedStatus(
                    session_->DeleteReportGroup(ansiOf(ReportGroup), profile.c_str()));
            },
            istat);
    });
}

HRESULT CClient::DeleteReportProfile(BSTR ReportName, std::int32_t* istat)
{
    return AcceptedMember(istat,
                          [&] { return session_->DeleteReportDefinition(ansiOf(ReportName)); });
}

HRESULT CClient::DeleteReportVersion(BSTR ReportName, std::int32_t lVersion, std::int32_t* istat)
{
    return AcceptedMember(istat, [&] {
        return session_->DeleteReportVersion(ansiOf(ReportName),
                                             static_cast<std::uint32_t>(lVersion));
    });
}

HRESULT CClient::DeleteImportProfile(BSTR ImpProfName, std::int32_t* istat)
{
    return AcceptedMember(istat,
                          [&] { return session_->DeleteImportProfile(ansiOf(ImpProfName)); });
}

HRESULT CClient::DeleteMasterIndexDef(BSTR MasterXID, std::int32_t* istat)
{
    return AcceptedMember(istat, [&] { return session_->DeleteMasterIndexDef(ansiOf(MasterXID)); });
}

// ---- files ----

HRESULT CClient::FileExists(BSTR FileName, std::int32_t iType, std::int32_t* bExists,
                            std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!bExists) return win::E_POINTER;
        *bExists = 0;
        if (iType != 1) return win::S_OK;
        int answer = 0;
        if (session_->TransferFile(ansiOf(FileName), kServerFileType, answer) != 1)
            return win::S_OK;
        *bExists = answer;
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CClient::ImportFile(BSTR FileName, BSTR CrrgCntl, BSTR SourceData, std::int32_t LRecl,
                            const VARIANT& ProfName, const VARIANT& PcRptName, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        // The local file is opened by its own name; only its base name travels, in the
        // code page, and a name the code page cannot carry is not sent at all rather than
        // sent with characters replaced. The base name ends at the local folder separator
        // alone: a backslash is an ordinary character of a name here, and a name holding
        // one, which the server would take for a folder, is not sent either.
        const std::string path = win::utf16ToUtf8(com::bstrView(FileName));
        const std::size_t slash = path.rfind('/');
        const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
        const auto fileName =
            sendableName(base) ? win::utf16ToAnsiExact(win::utf8ToUtf16(base)) : std::nullopt;
        std::string reportProfile;
        std::string importProfile;
        if (const HRESULT hr = optionalString(PcRptName, reportProfile); win::FAILED(hr)) return hr;
        if (const HRESULT hr = optionalString(ProfName, importProfile); win::FAILED(hr)) return hr;
        if (!fileName) return win::S_OK;
        if (const std::int32_t refused = unsendable(path)) {
            *istat = refused;
            return win::S_OK;
        }
        // Only a completed import counts: a 0 says the chunks arrived, not that the server
        // imported them.
        std::uint16_t outcome = 0;
        const HRESULT hr = StoreAnswered(
            [&] {
                outcome =
                    session_->ImportFile(path, *fileName, ansiOf(CrrgCntl), ansiOf(SourceData),
                                         LRecl, importProfile, reportProfile);
                return outcome == kImportCompleted ? kIstatOk : kIstatFailed;
            },
            istat);
        // Sent cut at the size it had when the send began, it would be imported as a
        // different file than the one the user finds afterwards.
        if (outcome == kLocalFileChanged) {
            *istat = kImportFileChanged;
            return win::S_OK;
        }
        // Imported as it was when its last chunk was read, not as the file is now.
        if (outcome == kLocalFileChangedWhenSent) {
            *istat = kImportFileChangedWhenSent;
            return win::S_OK;
        }
        return hr;
    });
}

// ---- master index data ----

std::optional<std::vector<std::string>> CClient::FetchMasterData(DataStep step)
{
    const char* id = masterDataId_.c_str();
    try {
        switch (step) {
        case DataStep::First:
            return session_->GetFirstMasterIndexData(id, kMasterDataPage, masterDataCriteria_);
        case DataStep::Next:
            return session_->GetNextMasterIndexData(id, kMasterDataPage, masterDataCriteria_);
        case DataStep::Last:
            return session_->GetLastMasterIndexData(id, kMasterDataPage, masterDataCriteria_);
        case DataStep::Prev:
            return session_->GetPrevMasterIndexData(id, kMasterDataPage, masterDataCriteria_);
        }
    } catch (...) {
        // The rows and the cursor stay as they were.
    }
    return std::nullopt;
}

void CClient::MasterDataPage(std::vector<std::string> rows, DataStep step)
{
    const bool forward = step == DataStep::First || step == DataStep::Next;
    const bool shortPage = rows.size() < static_cast<std::size_t>(kMasterDataPage);
    masterData_ = std::move(rows);
    masterDataCursor_ = forward ? 0 : masterData_.size() - 1;
    masterDataBeyond_.reset();
    // A short page says nothing about the side it was fetched from: rows of a step back
    // after a short page forward are there all the same.
    masterDataEndForward_ = step == DataStep::Last || (forward && shortPage);
    masterDataEndBackward_ = step == DataStep::First || (!forward && shortPage);
}

HRESULT CClient::MasterDataNotReceived()
{
    // A page that never came is no end of the keys, whether the server did not answer or
    // refused (a master index deleted meanwhile is refused as well: the caller confirms
    // that through the master index list): the cursor stays where it was.
    return raise(kClient, kListNotReceived);
}

HRESULT CClient::MasterDataStart(BSTR id, VARIANT* out, const VARIANT* criteria,
                                 std::int32_t* istat, DataStep step)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!out) return win::E_POINTER;
        masterDataId_ = ansiOf(id);
        masterData_.clear();
        masterDataCriteria_.clear();
        masterDataStarted_ = false;
        masterDataCursor_ = 0;
        const com::VARTYPE vt = criteria ? criteria->vt : com::VARTYPE{com::VT_EMPTY};
        const bool noObject = vt == (com::VT_BYREF | com::VT_DISPATCH) &&
                              (!criteria->ppdispVal || !*criteria->ppdispVal);
        if (vt == com::VT_DISPATCH || (vt == (com::VT_BYREF | com::VT_DISPATCH) && !noObject)) {
            auto converted = criteriaFromVariant(*criteria);
            if (!converted) return win::S_OK;
            masterDataCriteria_ = std::move(*converted);
        } else if (vt != com::VT_EMPTY && vt != com::VT_ERROR && !noObject) {
            return raise(kClient, kInvalidCriteria);
        }
        auto rows = FetchMasterData(step);
        switch (fetched(rows)) {
        case Fetched::NotReceived: return MasterDataNotReceived();
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        MasterDataPage(std::move(*rows), step);
        masterDataStarted_ = true;
        putString(out, masterData_[masterDataCursor_]);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CClient::MasterDataMove(VARIANT* out, std::int32_t* istat, DataStep step)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!masterDataStarted_) return raise(kClient, kInvalidSequence);
        if (!out) return win::E_POINTER;
        const bool forward = step == DataStep::Next;
        if (forward ? masterDataCursor_ + 1 < masterData_.size() : masterDataCursor_ > 0) {
            masterDataCursor_ += forward ? 1 : -1;
        } else {
            if (forward ? masterDataEndForward_ : masterDataEndBackward_) return win::S_OK;
            // Standing beyond the cached rows, the server's first step back only brings it
            // onto them again: that page is asked for and passed over.
            if (masterDataBeyond_ && *masterDataBeyond_ != step) {
                if (!FetchMasterData(step)) return MasterDataNotReceived();
                masterDataBeyond_.reset();
            }
            auto rows = FetchMasterData(step);
            switch (fetched(rows)) {
            case Fetched::NotReceived: return MasterDataNotReceived();
            case Fetched::None:
                (forward ? masterDataEndForward_ : masterDataEndBackward_) = true;
                masterDataBeyond_ = step;
                return win::S_OK;
            case Fetched::Entries: break;
            }
            MasterDataPage(std::move(*rows), step);
        }
        putString(out, masterData_[masterDataCursor_]);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CClient::GetFirstMasterIndexData(BSTR MasterXID, VARIANT* pvarData,
                                         VARIANT* CriteriaCollection, std::int32_t* istat)
{
    return MasterDataStart(MasterXID, pvarData, CriteriaCollection, istat, DataStep::First);
}

HRESULT CClient::GetLastMasterIndexData(BSTR MasterXID, VARIANT* pvarData,
                                        VARIANT* CriteriaCollection, std::int32_t* istat)
{
    return MasterDataStart(MasterXID, pvarData, CriteriaCollection, istat, DataStep::Last);
}

HRESULT CClient::GetNextMasterIndexData(VARIANT* pvarData, std::int32_t* istat)
{
    return MasterDataMove(pvarData, istat, DataStep::Next);
}

HRESULT CClient::GetPrevMasterIndexData(VARIANT* pvarData, std::int32_t* istat)
{
    return MasterDataMove(pvarData, istat, DataStep::Prev);
}

// ---- logon defaults ----

HRESULT CClient::GetLogonDefaults(VARIANT* pVar, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pVar) return win::E_POINTER;
        const ClientCall call(*session_);
        std::unique_ptr<CQuivLgnDefaults> defaults = session_->RetrieveLogonDefaults();
        if (!defaults) {
            if (const HRESULT hr = NotThereOrRefused(call); win::FAILED(hr)) return hr;
            // The server's refusal is its word (a user id disabled meanwhile, say); only a reply
            // that could not be read is defaults not sent.
            if (session_->LastStatus() != 0) return raise(kClient, kLogonDefaultsRefused);
            return raise(kClient, kLogonDefaultsNotReceived);
        }
        return handOut<CLogonDefaults>(
            pVar, istat,
            [&](CLogonDefaults& object) {
                object.Bind(session_, std::move(defaults));
                return true;
            },
            StoreRule::Clear);
    });
}

// ---- report group, report profile and user profile information ----

HRESULT CClient::GroupInfoStep(VARIANT* out, std::int32_t* istat, PageStep step)
{
    return answerStep(kClient, step, kInvalidSequence, istat, [&] {
        return handOut<CReportGroupInfo>(out, istat, [&](CReportGroupInfo& object) {
            object.BindElement(session_, groupInfos_.currentShared());
            return true;
        });
    });
}

HRESULT CClient::GetFirstReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarReportGroupInfo) return win::E_POINTER;
        return GroupInfoStep(pvarReportGroupInfo, istat, groupInfos_.first(""));
    });
}

HRESULT CClient::GetNextReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarReportGroupInfo) return win::E_POINTER;
        return GroupInfoStep(pvarReportGroupInfo, istat, groupInfos_.next());
    });
}

HRESULT CClient::CreateReportGroupInfo(VARIANT* pvarReportGroupInfo, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        return handOut<CReportGroupInfo>(pvarReportGroupInfo, istat, [&](CReportGroupInfo& object) {
            object.Bind(session_, std::make_unique<CQuivGroup>(), true);
            return true;
        });
    });
}

HRESULT CClient::ProfileInfoStep(VARIANT* out, std::int32_t* istat, PageStep step)
{
    return answerStep(kClient, step, kInvalidSequence, istat, [&] {
        return handOut<CReportProfileInfo>(out, istat, [&](CReportProfileInfo& object) {
            object.BindElement(session_, profileInfos_.currentShared());
            return true;
        });
    });
}

HRESULT CClient::GetFirstReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarReportProfileInfo) return win::E_POINTER;
        return ProfileInfoStep(pvarReportProfileInfo, istat, profileInfos_.first(""));
    });
}

HRESULT CClient::GetNextReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarReportProfileInfo) return win::E_POINTER;
        return ProfileInfoStep(pvarReportProfileInfo, istat, profileInfos_.next());
    });
}

HRESULT CClient::GetLastReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarReportProfileInfo) return win::E_POINTER;
        return ProfileInfoStep(pvarReportProfileInfo, istat, profileInfos_.last(kLastProfileInfo));
    });
}

HRESULT CClient::GetPrevReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarReportProfileInfo) return win::E_POINTER;
        return ProfileInfoStep(pvarReportProfileInfo, istat, profileInfos_.prev());
    });
}

HRESULT CClient::GoToReportProfileInfo(BSTR ProfileKey, VARIANT* pvarReportProfileInfo,
                                       std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarReportProfileInfo) return win::E_POINTER;
        return ProfileInfoStep(pvarReportProfileInfo, istat,
                               profileInfos_.first(ansiOf(ProfileKey)));
    });
}

HRESULT CClient::UserInfoStep(VARIANT* out, std::int32_t* istat, PageStep step)
{
    return answerStep(kClient, step, kInvalidSequence, istat, [&] {
        return handOut<CUserProfileInfo>(out, istat, [&](CUserProfileInfo& object) {
            object.Bind(session_, std::make_unique<CQuivUserProfileInfo>(*userInfos_.current()));
            return true;
        });
    });
}

HRESULT CClient::GetFirstUserProfileInfo(VARIANT* pvarUserProfileInfo, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarUserProfileInfo) return win::E_POINTER;
        return UserInfoStep(pvarUserProfileInfo, istat, userInfos_.first(""));
    });
}

HRESULT CClient::GetNextUserProfileInfo(VARIANT* pvarUserProfileInfo, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarUserProfileInfo) return win::E_POINTER;
        return UserInfoStep(pvarUserProfileInfo, istat, userInfos_.next());
    });
}

HRESULT CClient::GetReportGroupInfo(BSTR GroupName, VARIANT* pvarReportGroupInfo,
                                    std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarReportGroupInfo) return win::E_POINTER;
        const std::string name = ansiOf(GroupName);
        auto page = session_->RetrieveReportGroups(name, 1, 1, 1);
        if (!page) return raise(kClient, kListNotReceived);
        const auto found =
            exactMatch(std::move(page), name, [](const CQuivGroup& g) { return g.Name(); });
        if (!found) return win::S_OK;
        return handOut<CReportGroupInfo>(pvarReportGroupInfo, istat, [&](CReportGroupInfo& object) {
            object.Bind(session_, std::make_unique<CQuivGroup>(trimRight(name)));
            return true;
        });
    });
}

HRESULT CClient::GetReportProfileInfo(BSTR ProfileName, VARIANT* pvarReportProfileInfo,
                                      std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarReportProfileInfo) return win::E_POINTER;
        const std::string name = ansiOf(ProfileName);
        auto page = session_->RetrieveReportProfiles("", name, 1, 1, 1);
        if (!page) return raise(kClient, kListNotReceived);
        auto found =
            exactMatch(std::move(page), name, [](const CQuivProfile& p) { return p.Name(); });
        if (!found) return win::S_OK;
        return handOut<CReportProfileInfo>(
            pvarReportProfileInfo, istat, [&](CReportProfileInfo& object) {
                object.Bind(session_, std::make_unique<CQuivProfile>(std::move(*found)));
                return true;
            });
    });
}

HRESULT CClient::GetUserProfileInfo(BSTR UserID, VARIANT* pvarUserProfileInfo, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        if (!pvarUserProfileInfo) return win::E_POINTER;
        const std::string id = ansiOf(UserID);
        auto page = session_->RetrieveUserIDs("", id, 1);
        if (!page) return raise(kClient, kListNotReceived);
        const auto found =
            exactMatch(std::move(page), id, [](const std::string& u) { return trimRight(u); });
        if (!found) return win::S_OK;
        return handOut<CUserProfileInfo>(pvarUserProfileInfo, istat, [&](CUserProfileInfo& object) {
            object.Bind(session_, std::make_unique<CQuivUserProfileInfo>(id));
            return true;
        });
    });
}

// ---- recycling ----

HRESULT CClient::RecycleReport(BSTR ReportProfileName, std::int32_t VersionNum,
                               const VARIANT& NewReportProfileName, std::int32_t* istat)
{
    return AdminMember(istat, [&]() -> HRESULT {
        std::string newProfile;
        if (const HRESULT hr = optionalString(NewReportProfileName, newProfile); win::FAILED(hr))
            return hr;
        // Only an accepted re-archiving is a success: a refusal of any kind is -1.
        return StoreAnswered(
            [&] {
                return session_->RecycleReport(ansiOf(ReportProfileName),
                                               static_cast<std::uint32_t>(VersionNum),
                                               newProfile) == 0
                           ? kIstatOk
                           : kIstatFailed;
            },
            istat);
    });
}

} // namespace qvlink

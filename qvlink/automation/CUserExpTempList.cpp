/*
 * Lets a caller walk and edit a user's list of export templates and store it again.
 * GetFirstExportTemplate has to come first: it reads the complete list and sets the cursor that
 * GetNextExportTemplate moves. Assign and Unassign then change only the held list, and Update
 * sends it whole. An absent list_ means unknown and an empty one means no assignments; the editing
 * members and Update do nothing on an absent list, so unknown contents are never sent as if they
 * were empty.
 */
#include "qvlink/automation/CUserExpTempList.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/RepeatedStart.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

#include <algorithm>

namespace qvlink {

namespace {

constexpr ObjectIdentity kList{CLSID_UserExpTempList, IID_IUserExpTempList};
constexpr MemberError kReportNotInitialized{"Report object not initialized", 0, false,
                                            ErrorCode::Checked};
constexpr MemberError kClientNotInitialized{"Client object not initialized", 0, false,
                                            ErrorCode::Checked};
// Kept apart from the general failure status so that a caller can tell a full list from other
// failures.
constexpr std::int32_t kListFull = -2;
constexpr std::size_t kUserIdWidth = 79;

} // namespace

bool CUserExpTempList::Bind(SessionRef session, std::shared_ptr<CQuivReport> report,
                            std::string userId)
{
    // Only the report is required here. The session may be missing, in which case reading still
    // works, while Assign and Update raise an error.
    if (!report) return false;
    session_ = std::move(session);
    report_ = std::move(report);
    userId_ = std::move(userId);
    // An id of 85 characters loses its last 6. The read and the store both use the shortened id,
    // so they address the same user.
    if (userId_.size() > kUserIdWidth) userId_.resize(kUserIdWidth);
    return true;
}

std::optional<std::vector<CQuivExpTempInfo>> CUserExpTempList::ReadList() const
{
    std::vector<CQuivExpTempInfo> list;
    std::string start;
    // With 250 templates and a server that repeats the start name, the batches bring 100, 99 and
    // 51 new entries; a fourth holds only the repeated one and ends the loop.
    while (list.size() < kMaxEntries) {
        auto batch = report_->GetExpTempInfoList(start, kBatch, userId_);
        if (!batch) return std::nullopt;
        // The first batch has no predecessor, and back() on an empty vector is undefined.
        if (!list.empty())
            dropRepeatedStart(*batch, list.back().ExpTempName(),
                              [](const CQuivExpTempInfo& e) { return e.ExpTempName(); });
        // Tested after the repeated start is dropped. Tested earlier, a batch holding just that
        // entry would add nothing, leave `start` unchanged and make the loop ask the same question
        // forever.
        if (batch->empty()) break;
        // With 991 entries held there is room for 9, so a batch of 99 new ones loses its last 90.
        const std::size_t room = kMaxEntries - list.size();
        if (batch->size() > room)
            batch->erase(batch->begin() + static_cast<std::ptrdiff_t>(room), batch->end());
        list.insert(list.end(), batch->begin(), batch->end());
        start = list.back().ExpTempName();
    }
    return list;
}

bool CUserExpTempList::Give(VARIANT* name, VARIANT* number) const
{
    if (!list_ || cursor_ >= list_->size()) return false;
    const CQuivExpTempInfo& entry = (*list_)[cursor_];
    putString(name, entry.ExpTempName());
    // Cleared before the type is set, so that whatever the caller's variant held is released and
    // not overwritten.
    com::VariantClear(number);
    number->vt = com::VT_I4;
    number->lVal = entry.ExpTempNum();
    return true;
}

HRESULT CUserExpTempList::GetFirstExportTemplate(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                                 std::int32_t* piStat)
{
    return istatMember(CLSID_UserExpTempList, piStat, kIstatFailed, [&]() -> HRESULT {
        if (!report_) return raise(kList, kReportNotInitialized);
        if (!ExpTempName || !ExpTempNum) return win::E_POINTER;
        // Both are reset before the read. If it fails, GetNext reports an invalid sequence and the
        // editing members find no list, instead of working on the old one.
        valid_ = false;
        list_.reset();
        // The whole list, not its first batch only: Update sends back what is held, and a
        // list read in part would drop the user's other assignments.
        list_ = ReadList();
        // A list the server never sent, or refused, is no empty list: the server answers a
        // user without assignments with an empty one.
        if (!list_) return raise(kList, kListNotReceived);
        cursor_ = 0;
        valid_ = true;
        // An empty list gives S_OK with the failure status, but it now counts as read, so
        // templates can be assigned to it.
        if (Give(ExpTempName, ExpTempNum)) *piStat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CUserExpTempList::GetNextExportTemplate(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                                std::int32_t* piStat)
{
    return istatMember(CLSID_UserExpTempList, piStat, kIstatFailed, [&]() -> HRESULT {
        if (!report_) return raise(kList, kReportNotInitialized);
        if (!ExpTempName || !ExpTempNum) return win::E_POINTER;
        if (!valid_ || !list_) return raise(kList, kInvalidSequence);
        // After an unassign the cursor may stand past the end; it never reads past it.
        if (cursor_ + 1 >= list_->size()) {
            // Past the end the cursor rests on the last entry, so repeated calls keep failing
            // without moving on, and an entry assigned later can still be reached. The empty test
            // keeps size() - 1 from wrapping around.
            if (!list_->empty()) cursor_ = list_->size() - 1;
            return win::S_OK;
        }
        ++cursor_;
        if (Give(ExpTempName, ExpTempNum)) *piStat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CUserExpTempList::AssignExportTemplate(BSTR bstrExportTemplateName, std::int32_t* istat)
{
    return istatMember(CLSID_UserExpTempList, istat, kIstatFailed, [&]() -> HRESULT {
        if (!report_) return raise(kList, kReportNotInitialized);
        if (!session_) return raise(kList, kClientNotInitialized);
        // Never read, or the read failed: the list is unknown, not empty.
        if (!list_) return win::S_OK;
        if (list_->size() >= kMaxEntries) {
            *istat = kListFull;
            return win::S_OK;
        }
        // Built locally from the report's profile and the bound user. The name is not looked up,
        // so the number stays 0 and a name already in the list is added again.
        ExpTempListRecord entry;
        entry.pcRptName = report_->Profile();
        entry.templateName = ansiOf(bstrExportTemplateName);
        entry.templateNumber = 0;
        entry.owner = userId_;
        list_->emplace_back(entry);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CUserExpTempList::UnassignExportTemplate(BSTR bstrExportTemplateName, std::int32_t* istat)
{
    return istatMember(CLSID_UserExpTempList, istat, kIstatFailed, [&]() -> HRESULT {
        // Needs neither report nor session, since only the held list changes.
        if (!list_) return win::S_OK;
        const std::string name = ansiOf(bstrExportTemplateName);
        // Names are compared exactly, case included, and only the first match is removed.
        const auto found = std::find_if(list_->begin(), list_->end(),
                                        [&](const auto& e) { return e.ExpTempName() == name; });
        if (found == list_->end()) return win::S_OK;
        // The cursor keeps to the entry it stood on, or the one that took its place.
        if (static_cast<std::size_t>(found - list_->begin()) < cursor_) --cursor_;
        // Erased last because erasing invalidates `found`, which the cursor test needs. With A, B,
        // C and the cursor at 2, removing A moves the cursor to 1, where C now stands.
        list_->erase(found);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CUserExpTempList::Update(std::int32_t* istat)
{
    return istatMember(CLSID_UserExpTempList, istat, kIstatFailed, [&]() -> HRESULT {
        if (!report_) return raise(kList, kReportNotInitialized);
        if (!session_) return raise(kList, kClientNotInitialized);
        // A list that was never read is not sent. One that was read and is now empty is sent,
        // which removes the user's assignments for this profile.
        if (!list_) return win::S_OK;
        return storeAnswer(
            kList, *session_,
            [&] {
                return acceptedStatus(
                    session_->InsertUserExportTemplateList(userId_, report_->Profile(), *list_));
            },
            istat);
    });
}

} // namespace qvlink

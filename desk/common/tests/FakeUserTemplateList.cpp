/*
 * Plays a user's export template list in memory: reads and edits go through the object's own copy,
 * and Update alone carries that copy into the shared Assignments. Calls return S_OK even when
 * refused; the outcome is in istat. GetFirstExportTemplate has to come before an edit of existing
 * names, since a fresh object's copy is empty and Update replaces the whole stored list.
 */
#include "desk/common/tests/FakeUserTemplateList.h"

namespace desk::test {

com::HRESULT FakeUserList::GetFirstExportTemplate(com::VARIANT* name, com::VARIANT* number,
                                                  std::int32_t* istat)
{
    local_ = a_->stored;
    at_ = 0;
    return GetNextExportTemplate(name, number, istat);
}

com::HRESULT FakeUserList::GetNextExportTemplate(com::VARIANT* name, com::VARIANT*,
                                                 std::int32_t* istat)
{
    *istat = at_ < local_.size() ? 0 : -1;
    // Past the last name the VARIANT is left untouched, so a reading loop must stop on istat.
    if (*istat == 0) put(name, local_.at(at_++));
    return win::S_OK;
}

com::HRESULT FakeUserList::AssignExportTemplate(com::BSTR name, std::int32_t* istat)
{
    *istat = a_->assignStatus;
    if (*istat == 0) local_ << bstrText(name);
    return win::S_OK;
}

com::HRESULT FakeUserList::UnassignExportTemplate(com::BSTR name, std::int32_t* istat)
{
    *istat = local_.removeOne(bstrText(name)) ? 0 : -1;
    return win::S_OK;
}

com::HRESULT FakeUserList::Update(std::int32_t* istat)
{
    ++a_->updates;
    *istat = a_->updateStatus;
    // A refused update is still counted, but leaves the stored list as it was.
    if (*istat == 0) a_->stored = local_;
    return win::S_OK;
}

com::HRESULT giveUserList(const std::shared_ptr<Assignments>& a, com::VARIANT* out,
                          std::int32_t* istat)
{
    *istat = a->createStatus;
    if (*istat == 0) put(out, com::makeObject<FakeUserList>(a));
    return win::S_OK;
}

} // namespace desk::test

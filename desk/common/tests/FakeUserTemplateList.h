#pragma once
// A user's export template list as QvLink keeps it: the assignments stored on the server,
// the list object's own copy that GetFirstExportTemplate loads and assignments change, and
// Update, which stores that copy; each status as the test sets it.
#include "desk/common/tests/FakeValues.h"

#include "platform/com/Object.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QStringList>

#include <cstdint>
#include <memory>

namespace desk::test {

struct Assignments {
    QStringList stored;            // the user's list on the server
    std::int32_t createStatus = 0; // of the list object
    std::int32_t assignStatus = 0;
    std::int32_t updateStatus = 0;
    int updates = 0;
};

class FakeUserList : public com::Object<FakeUserList, qvlink::IUserExpTempList> {
public:
    explicit FakeUserList(std::shared_ptr<Assignments> a) : a_(std::move(a)) {}
    com::HRESULT GetFirstExportTemplate(com::VARIANT* name, com::VARIANT* number,
                                        std::int32_t* istat) override;
    com::HRESULT GetNextExportTemplate(com::VARIANT* name, com::VARIANT*,
                                       std::int32_t* istat) override;
    com::HRESULT AssignExportTemplate(com::BSTR name, std::int32_t* istat) override;
    com::HRESULT UnassignExportTemplate(com::BSTR name, std::int32_t* istat) override;
    com::HRESULT Update(std::int32_t* istat) override;

private:
    std::shared_ptr<Assignments> a_;
    QStringList local_; // the list object's own copy
    qsizetype at_ = 0;
};

// The list object a version's CreateUserExportTemplateList hands out, or its status.
com::HRESULT giveUserList(const std::shared_ptr<Assignments>& a, com::VARIANT* out,
                          std::int32_t* istat);

} // namespace desk::test

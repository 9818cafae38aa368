#pragma once
// The Go To Annotation dialog: the numbers of the version's noted pages, kept in text order
// as the list sorts them; OK or a double-click takes the chosen one.
#include "desk/reportwin/DialogBoxes.h"
#include "desk/server/Handles.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QListWidget;

namespace Ui {
class frmGotoAnnotation;
}

namespace desk {

class clsServer;

class frmGotoAnnotation : public QDialog {
public:
    explicit frmGotoAnnotation(QWidget* owner);
    ~frmGotoAnnotation() override;

    void setVersion(ReportVersionHandle version) { version_ = std::move(version); }
    // The logon the version's notes are read over.
    void setLogon(const clsServer* logon) { logon_ = logon; }
    // Where a list it could not read is reported: over itself unless the window that opens it
    // says otherwise.
    void setBoxes(DialogBoxes boxes) { boxes_ = std::move(boxes); }
    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] std::int32_t PageNum() const { return PageNum_; }

    // False, after its box, without a version: the dialog is then not shown.
    [[nodiscard]] bool Load();
    void btnOK_Click();
    void btnCancel_Click();
    void btnHelp_Click();

    QListWidget& lvAnnPageNums() const;

private:
    std::unique_ptr<Ui::frmGotoAnnotation> ui_;
    ReportVersionHandle version_;
    const clsServer* logon_ = nullptr;
    DialogBoxes boxes_;
    bool Ok_ = false;
    std::int32_t PageNum_ = -1;
};

} // namespace desk

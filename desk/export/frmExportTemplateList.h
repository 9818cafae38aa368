#pragma once
// The export template list: every template of the open version's report profile, to
// select one, edit them, delete them for all users or copy them with their fields under a
// new name, through the export template definition dialog. Its layout is
// frmExportTemplateList.ui; what it decides is frmExportTemplateListLogic. The caller sets
// Server and RptVersion, runs Load (false: the dialog closed at once), shows it and reads
// TemplateSelected and ListChanged after it closes.
#include "desk/export/frmExportTemplateListLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace Ui {
class frmExportTemplateList;
}

namespace desk {

class frmExportTemplateDef;

class frmExportTemplateList : public QDialog {
public:
    explicit frmExportTemplateList(QWidget* owner = nullptr);
    ~frmExportTemplateList() override;

    frmExportTemplateListLogic& logic() { return logic_; }
    [[nodiscard]] const QString& TemplateSelected() const { return logic_.TemplateSelected(); }
    [[nodiscard]] bool ListChanged() const { return logic_.ListChanged(); }
    [[nodiscard]] const QStringList& StoredTemplates() const { return logic_.StoredTemplates(); }

    [[nodiscard]] bool Load();
    void btnSelect_Click();
    void btnEdit_Click();
    void btnDelete_Click();
    void btnCopy_Click();
    void btnHelp_Click();

    QLabel& lblReportName() const;
    QListWidget& lbxTemplateList() const;
    QPushButton& btnSelect() const;
    QPushButton& btnEdit() const;
    QPushButton& btnDelete() const;
    QPushButton& btnCopy() const;

private:
    // The selected names, from the bottom of the list up.
    [[nodiscard]] QStringList selectedFromBottom() const;
    void enableCommands(bool on);
    void endCommand();
    // Shows the box and closes the dialog.
    void fail(const ui::MessageBoxRequest& box);

    std::unique_ptr<Ui::frmExportTemplateList> ui_;
    frmExportTemplateListLogic logic_;
};

} // namespace desk

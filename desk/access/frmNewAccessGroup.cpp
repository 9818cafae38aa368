/*
 * Runs a modal form that collects a name and a description and hands them to `logic_`, which
 * decides whether a group was made. The kind given at construction selects the captions, object
 * name and help topic, so one layout serves both twins. Pressing OK passes the two texts to the
 * logic, shows its answer, and closes the dialog only once the logic reports Ok.
 */
#include "desk/access/frmNewAccessGroup.h"

#include "desk/server/ChangedElsewhere.h"

#include "desk/access/AccessHelp.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/StoredText.h"
#include "desk/server/RecordStoreAccessGroup.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/MousePointer.h"

#include "desk/access/ui_frmNewAccessGroup.h"

#include <QLineEdit>
#include <QPushButton>

namespace desk {

frmNewAccessGroup::frmNewAccessGroup(AccessGroupKind kind, QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmNewAccessGroup>()), logic_(kind)
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtGroupName, boxWidth(widths::GroupName));
    setAccessGroupWidths(*this);
    const AccessGroupTexts& texts = accessGroupTexts(kind);
    setWindowTitle(texts.caption);
    // Both twins share one layout, so the object name set here is what tells them apart.
    setObjectName(kind == AccessGroupKind::Page ? QStringLiteral("frmSecurityGroupNew")
                                                : QStringLiteral("frmSupervisorGroupNew"));
    ui_->lblGroupName->setText(texts.nameLabel);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    installCodeBox(ui_->edtGroupName);
    for (QLineEdit* box : {ui_->edtGroupName, ui_->edtDescription})
        selectAllOnEntry(box);
    // Help is the cancel button: Esc shows the topic and leaves the dialog open.
    escapeShowsHelp(this, texts.helpContext);
    logic_.setAsk(askingOver(this));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

// Defined here because the header only forward-declares the Ui class, and `unique_ptr` needs the
// complete type to delete it.
frmNewAccessGroup::~frmNewAccessGroup() = default;

// Reads the box as it stands now, not a stored result, so it is meaningful to a caller only once
// Ok is true.
QString frmNewAccessGroup::GroupName() const
{
    return ui_->edtGroupName->text();
}

void frmNewAccessGroup::btnOK_Click()
{
    // A refused text ends the click before the logic runs, leaving the dialog open with both
    // entries intact.
    if (refuseUnstorableText({ui_->edtGroupName, ui_->edtDescription}, this)) return;
    AccessGroupAnswer answer;
    {
        // The inner scope destroys the busy cursor before a message box can appear.
        const ui::BusyCursor busy;
        answer = logic_.OK(ui_->edtGroupName->text(), ui_->edtDescription->text());
    }
    if (answer.message) showBox(*answer.message, this);
    // Focus moves after the box has closed, so the user lands back in the name.
    if (answer.focusName) ui_->edtGroupName->setFocus();
    if (logic_.Ok()) accept();
}

void frmNewAccessGroup::btnHelp_Click()
{
    showHelpTopic(this, accessGroupTexts(logic_.kind()).helpContext);
}

QLineEdit& frmNewAccessGroup::edtGroupName() const
{
    return *ui_->edtGroupName;
}
QLineEdit& frmNewAccessGroup::edtDescription() const
{
    return *ui_->edtDescription;
}
QPushButton& frmNewAccessGroup::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk

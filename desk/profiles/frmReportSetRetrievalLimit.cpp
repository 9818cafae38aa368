/*
 * Shows the stored version limit as option buttons and a number box, and writes the user's choice
 * back through logic_. Load reads the setting and clicks the matching button, so loading runs the
 * same handlers as a user's click, and loaded_ tells the two apart. OK closes the dialog only when
 * logic_ returns no box.
 */
#include "desk/profiles/frmReportSetRetrievalLimit.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/profiles/ProfileForms.h"
#include "platform/ui/KeyCodes.h"

#include "desk/profiles/ui_frmReportSetRetrievalLimit.h"

namespace desk {

using Choice = frmReportSetRetrievalLimitLogic::Choice;

frmReportSetRetrievalLimit::frmReportSetRetrievalLimit(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmReportSetRetrievalLimit>())
{
    ui_->setupUi(this);
    keepCaptionWidth(*this);
    setBoxWidth(*ui_->edtVersionLimit, boxWidth(widths::VersionLimit, 10));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    installProfileNumberBox(ui_->edtVersionLimit);
    // Esc is bound to no button here.
    ui::KeyEventFilter::installPreview(this)->onKeyDown(
        guarded(this, [](ui::KeyCode& key, ui::ShiftState) {
            // QDialog rejects on Esc by itself; the key is zeroed so that it does not get that
            // far.
            if (key == ui::vbKeyEscape) key = 0;
        }));
    // Shared by All and Default, which carry no number. A limit typed before is lost: going back
    // to rbLimit starts from 50 again.
    const auto noLimitBox = [this] {
        ui_->edtVersionLimit->setEnabled(false);
        ui_->edtVersionLimit->clear();
    };
    onClicked(ui_->rbAll, this, noLimitBox);
    onClicked(ui_->rbDefault, this, noLimitBox);
    onClicked(ui_->rbLimit, this, [this] { rbLimit_Click(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

frmReportSetRetrievalLimit::~frmReportSetRetrievalLimit() = default;

QRadioButton& frmReportSetRetrievalLimit::rbAll() const
{
    return *ui_->rbAll;
}
QRadioButton& frmReportSetRetrievalLimit::rbLimit() const
{
    return *ui_->rbLimit;
}
QRadioButton& frmReportSetRetrievalLimit::rbDefault() const
{
    return *ui_->rbDefault;
}
QLineEdit& frmReportSetRetrievalLimit::edtVersionLimit() const
{
    return *ui_->edtVersionLimit;
}
QPushButton& frmReportSetRetrievalLimit::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmReportSetRetrievalLimit::btnCancel() const
{
    return *ui_->btnCancel;
}

void frmReportSetRetrievalLimit::Load(const QString& serverName, const QString& report)
{
    // Has to be false before the click on rbLimit below, or rbLimit_Click would put 50 into the
    // box and take the focus. As that handler returns early, the Limit case enables the box
    // itself.
    loaded_ = false;
    logic_.setServerName(serverName);
    logic_.setReport(report);
    logic_.Load();
    setWindowTitle(logic_.Caption());
    keepCaptionWidth(*this);
    // With the server default being edited there is no further default to fall back on. The logic
    // does not select Default then: with nothing stored it selects Limit with 50.
    ui_->rbDefault->setVisible(!logic_.ForServerDefault());
    switch (logic_.Selected()) {
    case Choice::All: ui_->rbAll->click(); break;
    case Choice::Default: ui_->rbDefault->click(); break;
    case Choice::Limit:
        ui_->rbLimit->click();
        ui_->edtVersionLimit->setEnabled(true);
        // Whole, also a stored text longer than the box takes typed: cut, it would count
        // another number of versions.
        showWhole(*ui_->edtVersionLimit, logic_.LimitText());
        break;
    }
    loaded_ = true;
}

void frmReportSetRetrievalLimit::rbLimit_Click()
{
    // While loading, a stored number stays in the box.
    if (!loaded_) return;
    // A disabled box cannot take the focus, so enabling comes first. The proposed 50 is left
    // selected for the next key typed to replace it.
    ui_->edtVersionLimit->setEnabled(true);
    ui_->edtVersionLimit->setFocus();
    ui_->edtVersionLimit->setText(QStringLiteral("50"));
    ui_->edtVersionLimit->selectAll();
}

void frmReportSetRetrievalLimit::btnOK_Click()
{
    // With neither rbAll nor rbLimit checked the choice is Default, for which the logic deletes
    // the setting and ignores the text.
    const Choice choice = ui_->rbAll->isChecked()     ? Choice::All
                          : ui_->rbLimit->isChecked() ? Choice::Limit
                                                      : Choice::Default;
    if (const auto box = logic_.OK(choice, ui_->edtVersionLimit->text())) {
        showBox(*box, this);
        ui_->edtVersionLimit->setFocus();
        return;
    }
    accept();
}

} // namespace desk

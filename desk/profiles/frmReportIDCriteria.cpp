/*
 * Edits identification criteria in a table whose cells and current cell are held by the logic's
 * grid, with CriteriaGridHost joining the two. Remove Row and Delete change the logic first and
 * then refresh the table from it. Load must succeed before the dialog is shown, and OK keeps it
 * open when the logic refuses.
 */
#include "desk/profiles/frmReportIDCriteria.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/profiles/ProfileForms.h"
#include "platform/ui/Twips.h"

#include "desk/profiles/ui_frmReportIDCriteria.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace desk {

namespace {

// The design, in design twips: the grid at (120, 120), 5175 x 2895; the buttons in a column
// from 5400, each 1215 x 375; a client area of 6675 x 3135.
constexpr double kMargin = 120;
constexpr double kGridWidth = 5175;
constexpr double kGridHeight = 2895;
constexpr double kButtonsLeft = 5400;
constexpr double kButtonWidth = 1215;
constexpr double kButtonHeight = 375;
constexpr double kClientWidth = 6675;

} // namespace

frmReportIDCriteria::frmReportIDCriteria(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmReportIDCriteria>())
{
    ui_->setupUi(this);
    // Has to follow setupUi, which creates the table. The host is given the logic's grid, so grid_
    // is declared after logic_ and destroyed before it.
    grid_ = std::make_unique<CriteriaGridHost>(*this, logic_.grid(), *ui_->grdCriteria, "edtValue");
    // A criterion holds its value in the width of one; OK refuses what the criteria text
    // could not carry whole.
    setBoxWidth(grid_->valueBox(), boxWidth(widths::CriteriaValue));
    layOut();
    CriteriaGridView& view = grid_->view();
    view.fitRowsToEditors();
    view.focusAway = [this] { ui_->btnOK->setFocus(); };
    // The capture refers to the view itself, not to the local reference, so it stays valid after
    // the constructor ends.
    view.changed = [&view] { view.SizeColumns(); };
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnRemoveRow, this, [this] {
        logic_.grid().RemoveRow();
        refresh();
    });
    onClicked(ui_->btnDelete, this, [this] {
        logic_.Clear();
        refresh();
    });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

void frmReportIDCriteria::layOut()
{
    using ui::designTwipsToPixelsX;
    using ui::designTwipsToPixelsY;
    // The right margin is what the design leaves beside the buttons: 6675 - 5400 - 1215 = 60
    // twips. With 120 above and below, the grid's 2895 gives the client height of 3135.
    layout()->setContentsMargins(designTwipsToPixelsX(kMargin), designTwipsToPixelsY(kMargin),
                                 designTwipsToPixelsX(kClientWidth - kButtonsLeft - kButtonWidth),
                                 designTwipsToPixelsY(kMargin));
    // The gap between grid and buttons: 5400 - 120 - 5175 = 105 twips.
    layout()->setSpacing(designTwipsToPixelsX(kButtonsLeft - kMargin - kGridWidth));
    ui_->grdCriteria->setFixedSize(designTwipsToPixelsX(kGridWidth),
                                   designTwipsToPixelsY(kGridHeight));
    for (QPushButton* button : {ui_->btnOK, ui_->btnRemoveRow, ui_->btnDelete, ui_->btnCancel})
        button->setFixedSize(designTwipsToPixelsX(kButtonWidth),
                             designTwipsToPixelsY(kButtonHeight));
}

frmReportIDCriteria::~frmReportIDCriteria() = default;

bool frmReportIDCriteria::Load()
{
    if (!shownAfter(logic_.Load(), this)) return false;
    refresh();
    return true;
}

void frmReportIDCriteria::refresh()
{
    grid_->refresh();
}

void frmReportIDCriteria::btnOK_Click()
{
    // The logic closes an open cell editor and makes the cell of a refused value current.
    // Refreshing before the box puts that state on screen while the user reads the message.
    const auto refused = logic_.OK();
    refresh();
    if (refused) {
        showBox(*refused, this);
        return;
    }
    accept();
}

QTableWidget& frmReportIDCriteria::grdCriteria() const
{
    return *ui_->grdCriteria;
}
QPushButton& frmReportIDCriteria::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmReportIDCriteria::btnRemoveRow() const
{
    return *ui_->btnRemoveRow;
}
QPushButton& frmReportIDCriteria::btnDelete() const
{
    return *ui_->btnDelete;
}
QPushButton& frmReportIDCriteria::btnCancel() const
{
    return *ui_->btnCancel;
}

} // namespace desk

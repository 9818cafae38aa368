#include "desk/profiles/frmHeaderFooter.h"

#include "desk/profiles/ProfileForms.h"

#include "desk/profiles/ui_frmHeaderFooter.h"

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 404;

} // namespace

frmHeaderFooter::frmHeaderFooter(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmHeaderFooter>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    connect(ui_->btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(ui_->btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui_->btnHelp, &QPushButton::clicked, this,
            [] { showDefinitionHelp(kHelpContext); });
}

frmHeaderFooter::~frmHeaderFooter() = default;

bool frmHeaderFooter::Load()
{
    if (!shownAfter(logic_.Load(), this)) return false;
    ui_->edtHeaderLines->setText(logic_.HeaderText());
    ui_->edtFooterLines->setText(logic_.FooterText());
    return true;
}

void frmHeaderFooter::btnOK_Click()
{
    if (const auto refused = logic_.OK(ui_->edtHeaderLines->text(), ui_->edtFooterLines->text())) {
        showBox(refused->box, this);
        QLineEdit* box = refused->focus == frmHeaderFooterLogic::Box::Header ? ui_->edtHeaderLines
                                                                             : ui_->edtFooterLines;
        box->setFocus();
        box->selectAll();
        return;
    }
    accept();
}

QLineEdit& frmHeaderFooter::edtHeaderLines() const
{
    return *ui_->edtHeaderLines;
}
QLineEdit& frmHeaderFooter::edtFooterLines() const
{
    return *ui_->edtFooterLines;
}
QPushButton& frmHeaderFooter::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmHeaderFooter::btnCancel() const
{
    return *ui_->btnCancel;
}
QPushButton& frmHeaderFooter::btnHelp() const
{
    return *ui_->btnHelp;
}

} // namespace desk

#include "desk/users/frmUserProp.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "platform/ui/ImageList.h"

#include "desk/users/ui_frmUserProp.h"

#include <QLabel>
#include <QPushButton>

namespace desk {

namespace {
constexpr double kUserPropWidth = 3840;
}

frmUserProp::frmUserProp(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::frmUserProp>())
{
    ui_->setupUi(this);
    // As wide as the other properties dialogs' design, so that the values stand clear of the
    // edge, and as its caption asks.
    keepDesignWidth(*this, *ui_->Line1, kUserPropWidth);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The three pictures of the levels stand in one place, as tall as two lines of text;
    // at most one is shown.
    const int picture = 2 * fontMetrics().height();
    for (auto [image, key] :
         {std::pair{ui_->ImageAdmin, "Admin"}, std::pair{ui_->ImageDadmin, "Dadmin"},
          std::pair{ui_->ImageUser, "User"}}) {
        image->setPixmap(ui::stockPicture(QString::fromLatin1(key)).pixmap(picture, picture));
        image->hide();
    }
    onClicked(ui_->btnOK, this, [this] { accept(); });
}

frmUserProp::~frmUserProp() = default;

bool frmUserProp::Load()
{
    const auto answer = logic_.Load();
    if (answer.box) ui::MsgBox(answer.box->text, answer.box->style, answer.box->title, this);
    if (answer.closes) return false;
    ui_->lblUserName->setText(logic_.UserName());
    ui_->lblUserID->setText(logic_.ProfileUserID());
    ui_->lblDepartment->setText(logic_.Department());
    ui_->lblPhone->setText(logic_.Phone());
    ui_->lblComments->setText(logic_.Comments());
    ui_->lblAuthorityLevel->setText(logic_.AuthorityLevel());
    ui_->lblPasswordExpires->setText(logic_.PasswordExpires());
    const auto& shown = logic_.Picture();
    ui_->ImageAdmin->setVisible(shown == QLatin1String("Admin"));
    ui_->ImageDadmin->setVisible(shown == QLatin1String("Dadmin"));
    ui_->ImageUser->setVisible(shown == QLatin1String("User"));
    return true;
}

QLabel& frmUserProp::label(const char* name) const
{
    return *findChild<QLabel*>(QString::fromLatin1(name));
}

QPushButton& frmUserProp::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk

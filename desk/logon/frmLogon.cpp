#include "desk/logon/frmLogon.h"

#include "desk/logon/AutomationText.h"
#include "desk/logon/CreateObject.h"
#include "platform/com/Variant.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace desk {

namespace {

constexpr double kDesignWidth = 4455;
constexpr double kDesignHeight = 6360;
constexpr double kLabelLeft = 240;
constexpr double kLabelWidth = 1935;
constexpr double kFieldLeft = 2220;
constexpr double kFieldWidth = 1935;
constexpr double kRowHeight = 315;
constexpr double kButtonTop = 5640;
constexpr int kFieldLength = 8;

int px(double twips)
{
    return ui::twipsToPixels(twips);
}

void place(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(px(left), px(top), px(width), px(height));
}

QFont fieldFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

const QString kLogonError = QStringLiteral("Logon Error");
const QString kPasswordValidation = QStringLiteral("Password Validation Error");
const QString kUserIdError = QStringLiteral("User Id Error");
const QString kConsult =
    QStringLiteral("\r\n\r\n Please consult your System Administrator if you have questions");

} // namespace

frmLogon::frmLogon(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmLogon"));
    setWindowTitle(QStringLiteral("Log On"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    createControls();
}

frmLogon::~frmLogon() = default;

void frmLogon::createControls()
{
    const QFont font = fieldFont();
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("picLogon"));
    place(picture_, (kDesignWidth - 2460) / 2, 120, 2460, 2700);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setPixmap(ui::stockPicture(QStringLiteral("Server")).pixmap(px(1440), px(1440)));

    auto label = [&](const char* name, const QString& text, double top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        place(l, kLabelLeft, top, kLabelWidth, kRowHeight);
        return l;
    };
    auto field = [&](const char* name, double top, bool password) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFont(font);
        e->setMaxLength(kFieldLength);
        if (password) e->setEchoMode(QLineEdit::Password);
        place(e, kFieldLeft, top, kFieldWidth, kRowHeight);
        // Ids and passwords are capitals and digits; anything else beeps.
        ui::installKeyPressFilter(e, ui::identifierKeys());
        return e;
    };
    label("lblServerCaption", QStringLiteral("Server:"), 3000);
    lblServer_ = label("lblServer", QString(), 3000);
    lblServer_->setTextFormat(Qt::PlainText);
    place(lblServer_, kFieldLeft, 3000, kFieldWidth, kRowHeight);
    label("lblUserID", QStringLiteral("User ID:"), 3480);
    edtUserID_ = field("edtUserID", 3480, false);
    label("lblPassword", QStringLiteral("Password:"), 3960);
    edtPassword_ = field("edtPassword", 3960, true);
    lblNewPassword_ = label("lblNewPassword", QStringLiteral("New Password:"), 4440);
    edtNewPassword_ = field("edtNewPassword", 4440, true);
    lblConfirmPassword_ = label("lblConfirmPassword", QStringLiteral("Confirm Password:"), 4920);
    edtConfirmPassword_ = field("edtConfirmPassword", 4920, true);

    btnLogon_ = new QPushButton(QStringLiteral("&Log On"), this);
    btnLogon_->setObjectName(QStringLiteral("btnLogon"));
    btnLogon_->setDefault(true);
    place(btnLogon_, 720, kButtonTop, 1335, 375);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    place(btnCancel_, 2400, kButtonTop, 1335, 375);
    setFixedSize(px(kDesignWidth), px(kDesignHeight));

    // Each field of a pair decides Log On by the other field alone.
    QObject::connect(edtUserID_, &QLineEdit::textChanged, this,
                     [this] { btnLogon_->setEnabled(!edtPassword_->text().isEmpty()); });
    QObject::connect(edtPassword_, &QLineEdit::textChanged, this,
                     [this] { btnLogon_->setEnabled(!edtUserID_->text().isEmpty()); });
    QObject::connect(edtNewPassword_, &QLineEdit::textChanged, this,
                     [this] { btnLogon_->setEnabled(!edtConfirmPassword_->text().isEmpty()); });
    QObject::connect(edtConfirmPassword_, &QLineEdit::textChanged, this,
                     [this] { btnLogon_->setEnabled(!edtNewPassword_->text().isEmpty()); });
    QObject::connect(btnLogon_, &QPushButton::clicked, this, [this] { btnLogon_Click(); });
    QObject::connect(btnCancel_, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

bool frmLogon::Load()
{
    if (ServerName_.isEmpty()) {
        ui::MsgBox(QStringLiteral("Server Name is Nothing"), ui::vbCritical,
                   QStringLiteral("Fatal Error"), parentWidget());
        return false;
    }
    heightStep_ = 1000;
    expired_ = false;
    lblServer_->setText(ServerName_);
    if (!initialUserId_.isEmpty()) {
        edtUserID_->setText(initialUserId_);
        edtUserID_->selectAll();
    } else {
        edtUserID_->clear();
    }
    clearPasswords(true, true);
    btnLogon_->setEnabled(false);
    showNewPasswordRows(false);
    edtUserID_->setFocus();
    return true;
}

void frmLogon::showNewPasswordRows(bool shown)
{
    const int step = shown ? px(heightStep_) : -px(heightStep_);
    setFixedSize(width(), height() + step);
    for (QWidget* w :
         {static_cast<QWidget*>(lblNewPassword_), static_cast<QWidget*>(edtNewPassword_),
          static_cast<QWidget*>(lblConfirmPassword_), static_cast<QWidget*>(edtConfirmPassword_)})
        w->setVisible(shown);
    btnLogon_->move(btnLogon_->x(), btnLogon_->y() + step);
    btnCancel_->move(btnCancel_->x(), btnCancel_->y() + step);
}

void frmLogon::focusUserId()
{
    (edtUserID_->isEnabled() ? edtUserID_ : edtNewPassword_)->setFocus();
}

void frmLogon::focusNewPassword()
{
    (expired_ ? edtNewPassword_ : edtUserID_)->setFocus();
}

void frmLogon::clearPasswords(bool old, bool fresh)
{
    if (old) edtPassword_->clear();
    if (fresh) {
        edtNewPassword_->clear();
        edtConfirmPassword_->clear();
    }
}

void frmLogon::refused(const QString& text, const QString& title)
{
    ui::MsgBox(text, ui::vbExclamation, title, this);
}

void frmLogon::btnLogon_Click()
{
    if (expired_ && edtNewPassword_->text() != edtConfirmPassword_->text()) {
        refused(QStringLiteral("Re-enter New and Confirm Passwords"),
                QStringLiteral("New Password Confirmation Error"));
        clearPasswords(false, true);
        edtNewPassword_->setFocus();
        btnLogon_->setEnabled(false);
        return;
    }
    ui::setScreenMousePointer(ui::vbHourglass);
    btnCancel_->setEnabled(false);
    btnLogon_->setEnabled(false);

    ServerConnection_.reset();
    std::int32_t istat = 0;
    QString failure;
    if (const auto error = CreateClient(ServerConnection_)) {
        failure = QStringLiteral("Error creating QVBASE object: ") +
                  QString::number(error->Number) + QStringLiteral("\r\n") + error->Description;
    } else {
        const com::Variant change(expired_);
        const com::Variant newPassword(toBstr(expired_ ? edtNewPassword_->text() : QString()));
        const com::HRESULT hr = ServerConnection_->LogonLanClient(
            toBstr(ServerName_).get(), toBstr(edtUserID_->text()).get(),
            toBstr(edtPassword_->text()).get(), change, newPassword, &istat);
        if (win::FAILED(hr)) failure = lastErrorDescription();
    }
    btnCancel_->setEnabled(true);
    if (!failure.isEmpty()) {
        // The library failed as a call, not with a status: say so and let the user go on
        // or cancel.
        ServerConnection_.reset();
        ui::setScreenMousePointer(ui::vbArrow);
        refused(failure, QStringLiteral("Error"));
        btnLogon_->setEnabled(!edtUserID_->text().isEmpty() && !edtPassword_->text().isEmpty());
        return;
    }
    // A Client that holds no logon is not kept: ServerConnection is set only by a logon.
    if (istat != 0) ServerConnection_.reset();
    afterStatus(istat);
    ui::setScreenMousePointer(ui::vbArrow);
}

void frmLogon::afterStatus(std::int32_t istat)
{
    switch (istat) {
    case 0:
        // The passwords are not kept beyond the logon.
        clearPasswords(true, true);
        accept();
        return;
    case -1:
    case -2:
    case -13:
    case -14: {
        QString text;
        QString title = kLogonError;
        if (istat == -1) text = QStringLiteral("Server is not defined.");
        if (istat == -2) text = QStringLiteral("Cannot connect to server.");
        if (istat == -13) {
            text = QStringLiteral("This user id has been disabled") +
                   QStringLiteral("\r\n\r\n Please consult your System Administrator if you  "
                                  "have questions");
            title = kUserIdError;
        }
        if (istat == -14) {
            text = QStringLiteral("The range of dates for which this user id is active does "
                                  "not include today.") +
                   kConsult;
            title = kUserIdError;
        }
        refused(text, title);
        clearPasswords(true, false);
        focusUserId();
        break;
    }
    case -4:
        refused(QStringLiteral("Invalid User ID or Password."), kLogonError);
        if (edtUserID_->isEnabled()) {
            edtUserID_->setFocus();
            clearPasswords(true, false);
        } else {
            clearPasswords(false, true);
            focusNewPassword();
        }
        break;
    case -5:
        refused(QStringLiteral("Please enter a valid New Password"), kPasswordValidation);
        clearPasswords(false, true);
        focusNewPassword();
        break;
    case -6:
        if (!expired_) {
            showNewPasswordRows(true);
            edtUserID_->setEnabled(false);
            edtPassword_->setEnabled(false);
        }
        expired_ = true;
        edtNewPassword_->setFocus();
        btnLogon_->setEnabled(false);
        refused(QStringLiteral("Please enter a New Password"),
                QStringLiteral("Password has expired"));
        return;
    case -7:
    case -8:
        refused(QStringLiteral("Consult your System Administrator for password rules"),
                kPasswordValidation);
        clearPasswords(false, true);
        focusNewPassword();
        break;
    default:
        // Statuses without a message of their own still say what happened.
        refused(QStringLiteral("Unexpected error, rc = ") + QString::number(istat),
                QStringLiteral("Error"));
        clearPasswords(true, true);
        focusUserId();
        break;
    }
    btnLogon_->setEnabled(false);
}

void frmLogon::reject()
{
    ServerConnection_.reset();
    clearPasswords(true, true);
    QDialog::reject();
}

void frmLogon::mousePressEvent(QMouseEvent* event)
{
    lastMouseDown_ = event->position().toPoint();
    QDialog::mousePressEvent(event);
}

void frmLogon::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click below and right of the password copies the user id into it.
    const QRect field = edtPassword_->geometry();
    if (edtPassword_->isEnabled() && lastMouseDown_.x() > field.x() + field.width() &&
        lastMouseDown_.y() > field.y() + field.height())
        edtPassword_->setText(edtUserID_->text());
    QDialog::mouseDoubleClickEvent(event);
}

} // namespace desk

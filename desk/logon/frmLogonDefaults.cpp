#include "desk/logon/frmLogonDefaults.h"

#include "desk/common/AutomationText.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ShowBox.h"
#include "desk/common/clsServer.h"
#include "desk/logon/RecordStoreLogonPolicy.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include "desk/logon/ui_frmLogonDefaults.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>

namespace desk {

namespace {

using L = qvlink::ILogonDefaults;
using U = Ui::frmLogonDefaults;

// One numeric field: its text box, the property it shows and the values it accepts.
struct NumericField {
    QLineEdit* U::*edit;
    com::HRESULT (L::*get)(std::int32_t*);
    com::HRESULT (L::*put)(std::int32_t);
    std::int32_t low;
    std::int32_t high;
    const char* rangeMessage;
};

// In the order the fields are filled and applied.
constexpr std::size_t kMinLength = 0;
constexpr std::size_t kExpiration = 1;
constexpr std::size_t kLogonAttempts = 2;
constexpr std::size_t kIdleLogoff = 3;
const std::array<NumericField, 4> kFields = {{
    {&U::edtPasswordMinLength, &L::get_PasswordMinLength, &L::put_PasswordMinLength, 3, 8,
     "Valid range is 3 - 8"},
    {&U::edtExpiration, &L::get_PasswordDuration, &L::put_PasswordDuration, 1, 365,
     "Valid range is 1 - 365"},
    {&U::edtLogonAttempts, &L::get_LogonAttempts, &L::put_LogonAttempts, 0, 99,
     "Valid range is 0 - 99"},
    {&U::edtIdleLogoff, &L::get_IdleLogoffTime, &L::put_IdleLogoffTime, 0, 3600,
     "Valid range is 0 - 3600"},
}};

// The number a text begins with (blanks, a sign, digits), 0 when it begins with none.
qint64 leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), qint64{1} << 40);
    return negative ? -value : value;
}

bool isDigitKey(ui::KeyAscii key)
{
    return key == 8 || (key >= '0' && key <= '9');
}

const QString kFatal = QStringLiteral("Fatal Error");

} // namespace

frmLogonDefaults::frmLogonDefaults(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmLogonDefaults>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const int picture = ui::twipsToPixels(855);
    ui_->picLogonDefaults->setFixedSize(picture, picture);
    ui_->picLogonDefaults->setPixmap(
        ui::stockPicture(QStringLiteral("Users")).pixmap(picture * 2 / 3, picture * 2 / 3));
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        QLineEdit* edit = ui_.get()->*kFields[i].edit;
        ui::installTextFilter(edit, ui::acceptKeysOnly(&isDigitKey));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, guarded(this, [this, i] { fieldChanged(i); }));
    }
    for (QCheckBox* box : {ui_->chkUseridAndPasswordDifferent, ui_->chkPasswordNeverExpires})
        onClicked(box, this, [this] { setButtons(true); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnApply, this, [this] { btnApply_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
}

frmLogonDefaults::~frmLogonDefaults() = default;

QLineEdit& frmLogonDefaults::edtPasswordMinLength() const
{
    return *ui_->edtPasswordMinLength;
}
QLineEdit& frmLogonDefaults::edtExpiration() const
{
    return *ui_->edtExpiration;
}
QLineEdit& frmLogonDefaults::edtLogonAttempts() const
{
    return *ui_->edtLogonAttempts;
}
QLineEdit& frmLogonDefaults::edtIdleLogoff() const
{
    return *ui_->edtIdleLogoff;
}
QLabel& frmLogonDefaults::lblIdleLogoff() const
{
    return *ui_->lblIdleLogoff;
}
QCheckBox& frmLogonDefaults::chkUseridAndPasswordDifferent() const
{
    return *ui_->chkUseridAndPasswordDifferent;
}
QCheckBox& frmLogonDefaults::chkPasswordNeverExpires() const
{
    return *ui_->chkPasswordNeverExpires;
}
QPushButton& frmLogonDefaults::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmLogonDefaults::btnApply() const
{
    return *ui_->btnApply;
}
QPushButton& frmLogonDefaults::btnCancel() const
{
    return *ui_->btnCancel;
}

void frmLogonDefaults::setButtons(bool enabled)
{
    ui_->btnOK->setEnabled(enabled);
    ui_->btnApply->setEnabled(enabled);
}

bool frmLogonDefaults::Load()
{
    // Only a logged-on server has a policy to show.
    if (!Server_ || !Server_->ServerConnection()) {
        ui::MsgBox(QStringLiteral("Server Class is Nothing"), ui::vbCritical, kFatal,
                   parentWidget());
        QDialog::reject();
        return false;
    }
    com::Variant fetched;
    std::int32_t istat = -1;
    const com::HRESULT hr = Server_->ServerConnection()->GetLogonDefaults(&fetched, &istat);
    if (win::SUCCEEDED(hr) && istat == 0) defaults_ = objectOf<qvlink::ILogonDefaults>(fetched);
    if (!defaults_) {
        ui::MsgBox(win::FAILED(hr) ? lastErrorDescription()
                                   : QStringLiteral("RC = ") + QString::number(istat),
                   ui::vbExclamation, QStringLiteral("Get Logon Defaults Failure"), this);
        // Without the server's values there is nothing to edit or to put back: the fields
        // keep their place-holders and nothing can be saved.
        for (const NumericField& field : kFields)
            (ui_.get()->*field.edit)->setEnabled(false);
        ui_->chkUseridAndPasswordDifferent->setEnabled(false);
        ui_->chkPasswordNeverExpires->setEnabled(false);
    } else {
        showValues();
        loaded_ = logonPolicyValues(*defaults_);
    }
    setButtons(false);
    ui_->edtLogonAttempts->show();
    ui_->lblLogonAttempts->show();
    // Kept from the server and saved back unchanged, but not offered.
    ui_->edtIdleLogoff->hide();
    ui_->lblIdleLogoff->hide();
    return true;
}

void frmLogonDefaults::showValues()
{
    for (const NumericField& field : kFields) {
        std::int32_t value = 0;
        (void)(defaults_.get()->*field.get)(&value);
        (ui_.get()->*field.edit)->setText(QString::number(value));
    }
    std::int32_t userIdAsPassword = 0;
    std::int32_t neverExpires = 0;
    (void)defaults_->get_UserIdAsPassword(&userIdAsPassword);
    (void)defaults_->get_PasswordNeverExpires(&neverExpires);
    ui_->chkUseridAndPasswordDifferent->setChecked(userIdAsPassword != 1);
    ui_->chkPasswordNeverExpires->setChecked(neverExpires != 0);
}

void frmLogonDefaults::fieldChanged(std::size_t index)
{
    const NumericField& field = kFields[index];
    QLineEdit* edit = ui_.get()->*field.edit;
    const QString text = edit->text();
    if (text.isEmpty() || !defaults_) return;
    const qint64 value = leadingNumber(text);
    if (value >= field.low && value <= field.high) {
        setButtons(true);
        return;
    }
    ui::MsgBox(QString::fromLatin1(field.rangeMessage), ui::vbOKOnly, QString(), this);
    std::int32_t current = 0;
    (void)(defaults_.get()->*field.get)(&current);
    // Setting the text back is a change of its own and is checked the same way; the
    // server's own value, even outside the range, is the same text the second time.
    edit->setText(QString::number(current));
    edit->selectAll();
}

bool frmLogonDefaults::CheckLogonDefaults()
{
    for (const std::size_t index : {kMinLength, kExpiration, kIdleLogoff, kLogonAttempts}) {
        QLineEdit* edit = ui_.get()->*kFields[index].edit;
        if (!edit->text().isEmpty()) continue;
        ui::MsgBox(QStringLiteral("Field Requires Value"), ui::vbOKOnly, QString(), this);
        edit->setFocus();
        return false;
    }
    return true;
}

bool frmLogonDefaults::ApplyLogonDefaults()
{
    if (!defaults_) return false;
    const QString failure = QStringLiteral("Logon Defaults Save Failure");
    bool called = true;
    for (const NumericField& field : kFields)
        called = called && win::SUCCEEDED((defaults_.get()->*field.put)(static_cast<std::int32_t>(
                               leadingNumber((ui_.get()->*field.edit)->text()))));
    called = called && win::SUCCEEDED(defaults_->put_UserIdAsPassword(
                           ui_->chkUseridAndPasswordDifferent->isChecked() ? 0 : 1));
    called = called && win::SUCCEEDED(defaults_->put_PasswordNeverExpires(
                           ui_->chkPasswordNeverExpires->isChecked() ? 1 : 0));
    // Save stores the whole policy: through the record store, which reads it again, so
    // that what another administrator stored since this dialog read it is not undone.
    qvlink::IClient* client = Server_ ? Server_->ServerConnection() : nullptr;
    if (!called || !client) {
        ui::MsgBox(lastErrorDescription(), ui::vbExclamation, failure, this);
        return false;
    }
    const StoreAnswer answer =
        RecordStore<LogonPolicyTraits>::opened({}, loaded_)
            .store(*client, logonPolicyValues(*defaults_), askingOver(this), failure);
    switch (answer.outcome) {
    case StoreOutcome::Stored:
    case StoreOutcome::NothingToStore: break;
    case StoreOutcome::Cancelled: return false;
    case StoreOutcome::RereadFailed:
    case StoreOutcome::DeletedElsewhere:
    case StoreOutcome::RulesBroken:
        if (answer.box) showBox(*answer.box, this);
        return false;
    case StoreOutcome::Refused:
        if (win::SUCCEEDED(answer.hr)) {
            ui::MsgBox(QStringLiteral("RC = ") + QString::number(answer.status), ui::vbExclamation,
                       failure, this);
        } else if (answer.box) {
            ui::MsgBox(answer.box->text, ui::vbExclamation, failure, this);
        }
        return false;
    }
    // What was stored, as the server holds it now, which the fields show.
    com::Variant fetched;
    std::int32_t found = -1;
    if (win::SUCCEEDED(client->GetLogonDefaults(&fetched, &found)) && found == 0)
        if (auto stored = objectOf<qvlink::ILogonDefaults>(fetched)) defaults_ = std::move(stored);
    loaded_ = logonPolicyValues(*defaults_);
    showValues();
    ui::MsgBox(QStringLiteral("Logon Defaults Saved"), ui::vbOKOnly, QString(), this);
    setButtons(false);
    return true;
}

void frmLogonDefaults::btnOK_Click()
{
    // A save the server refused leaves the dialog open with the edits, so that they can be
    // corrected and saved again or given up with Cancel.
    if (CheckLogonDefaults() && ApplyLogonDefaults()) accept();
}

void frmLogonDefaults::btnApply_Click()
{
    if (CheckLogonDefaults()) (void)ApplyLogonDefaults();
}

void frmLogonDefaults::done(int result)
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] {
        defaults_.reset();
        Server_.reset();
    });
    QDialog::done(result);
}

bool frmLogonDefaults::eventFilter(QObject* watched, QEvent* event)
{
    return guarded(this, [&]() -> bool {
        // Entering a text box selects its whole text, however the focus came.
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        return QDialog::eventFilter(watched, event);
    })();
}

} // namespace desk

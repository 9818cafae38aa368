#include "desk/logon/frmLogonDefaults.h"

#include "desk/common/AutomationText.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"
#include "desk/common/ShowBox.h"
#include "desk/common/clsServer.h"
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

// The policy as a store weighs it, by the captions of the fields.
const char* const kCaptions[] = {"Minimum password length", "Password expiration in days",
                                 "Logon attempts", "Idle logoff time in minutes"};
const QString kDifferent = QStringLiteral("Userid and password must be different");
const QString kNeverExpires = QStringLiteral("Enable password never expires");

// Nothing when a value could not be read: a policy missing one is not shown, weighed or
// stored as if it held 0.
std::optional<StoredValues> policyValues(qvlink::ILogonDefaults& d)
{
    StoredValues out;
    bool read = true;
    const auto add = [&](const QString& caption, com::HRESULT (L::*get)(std::int32_t*)) {
        const auto value = serverRead(d, get);
        read = read && value.answered();
        out.push_back({caption, QString::number(value.value())});
    };
    for (std::size_t i = 0; i < kFields.size(); ++i)
        add(QString::fromLatin1(kCaptions[i]), kFields[i].get);
    add(kDifferent, &L::get_UserIdAsPassword);
    add(kNeverExpires, &L::get_PasswordNeverExpires);
    if (!read) return std::nullopt;
    return out;
}

// The policy's value under the caption, 0 when it holds none.
std::int32_t valueUnder(const StoredValues& values, const QString& caption)
{
    const QString* value = valueOf(values, caption);
    return value ? value->toInt() : 0;
}

// Puts the values onto the policy; the text of the first put that failed, nothing when all
// went through.
std::optional<QString> writePolicy(qvlink::ILogonDefaults& d, const StoredValues& values)
{
    const auto put = [&](com::HRESULT (L::*member)(std::int32_t),
                         const QString& caption) -> std::optional<QString> {
        const QString* value = valueOf(values, caption);
        if (!value) return std::nullopt;
        const ServerResult result = serverInvoke(d, member, value->toInt());
        if (result.answered()) return std::nullopt;
        return result.description();
    };
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (auto failed = put(kFields[i].put, QString::fromLatin1(kCaptions[i]))) return failed;
    if (auto failed = put(&L::put_UserIdAsPassword, kDifferent)) return failed;
    return put(&L::put_PasswordNeverExpires, kNeverExpires);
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
    const ServerResult read =
        serverCall(Server_->ServerConnection(), &qvlink::IClient::GetLogonDefaults, &fetched);
    std::optional<StoredValues> values;
    if (read.answered()) defaults_ = objectOf<qvlink::ILogonDefaults>(fetched);
    if (defaults_) values = policyValues(*defaults_);
    if (!values) {
        defaults_.reset();
        // The server's own status is named; a read that failed says what could not be read
        // (the library leaves no text of its own for it, which would show as "Automation
        // error").
        ui::MsgBox(read.outcome() == ServerOutcome::ServerSaidNo
                       ? QStringLiteral("RC = ") + QString::number(read.istat())
                       : withCallFailure(QStringLiteral("The logon policy could not be read from "
                                                        "the server."),
                                         read),
                   ui::vbExclamation, QStringLiteral("Get Logon Defaults Failure"), this);
        // Without the server's values there is nothing to edit or to put back: the fields
        // keep their place-holders and nothing can be saved.
        for (const NumericField& field : kFields)
            (ui_.get()->*field.edit)->setEnabled(false);
        ui_->chkUseridAndPasswordDifferent->setEnabled(false);
        ui_->chkPasswordNeverExpires->setEnabled(false);
    } else {
        loaded_ = *values;
        showValues();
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
    // The policy as read: each value the dialog shows was read whole with the others.
    for (std::size_t i = 0; i < kFields.size(); ++i)
        (ui_.get()->*kFields[i].edit)
            ->setText(QString::number(valueUnder(loaded_, QString::fromLatin1(kCaptions[i]))));
    ui_->chkUseridAndPasswordDifferent->setChecked(valueUnder(loaded_, kDifferent) != 1);
    ui_->chkPasswordNeverExpires->setChecked(valueUnder(loaded_, kNeverExpires) != 0);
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
    const std::int32_t current = valueUnder(loaded_, QString::fromLatin1(kCaptions[index]));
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
    // The edits go onto the policy as loaded; a value that does not go through is a failure,
    // with the text the call left.
    std::optional<ServerResult> refused;
    const auto put = [&](com::HRESULT (L::*member)(std::int32_t), std::int32_t value) {
        if (refused) return;
        ServerResult result = serverInvoke(defaults_, member, value);
        if (!result.answered()) refused.emplace(std::move(result));
    };
    for (const NumericField& field : kFields)
        put(field.put, static_cast<std::int32_t>(leadingNumber((ui_.get()->*field.edit)->text())));
    put(&L::put_UserIdAsPassword, ui_->chkUseridAndPasswordDifferent->isChecked() ? 0 : 1);
    put(&L::put_PasswordNeverExpires, ui_->chkPasswordNeverExpires->isChecked() ? 1 : 0);
    if (refused) {
        ui::MsgBox(refused->description(), ui::vbExclamation, failure, this);
        return false;
    }
    // Save stores the whole policy: it goes over the policy as the server holds it now, so
    // that what another administrator stored since this dialog read it is not undone.
    com::ComPtr<qvlink::ILogonDefaults> stored = defaults_;
    com::Variant fetched;
    com::ComPtr<qvlink::ILogonDefaults> held;
    if (qvlink::IClient* client = Server_ ? Server_->ServerConnection() : nullptr;
        client && serverCall(client, &qvlink::IClient::GetLogonDefaults, &fetched).answered())
        held = objectOf<qvlink::ILogonDefaults>(fetched);
    const std::optional<StoredValues> now = held ? policyValues(*held) : std::nullopt;
    const std::optional<StoredValues> mine = policyValues(*defaults_);
    if (!now || !mine) {
        showBox(rereadFailure(QStringLiteral("The logon policy"), failure), this);
        return false;
    }
    StoredValues written = *mine;
    if (*now != loaded_) {
        const auto values = valuesToStore(loaded_, *mine, *now, QStringLiteral("The logon policy"),
                                          askingOver(this));
        if (!values) return false;
        if (const auto refused = writePolicy(*held, *values)) {
            ui::MsgBox(*refused, ui::vbExclamation, failure, this);
            return false;
        }
        stored = held;
        written = *values;
    }
    const ServerResult saved = serverCall(stored, &L::Save);
    switch (saved.outcome()) {
    case ServerOutcome::Answered: break;
    case ServerOutcome::ServerSaidNo:
    case ServerOutcome::NotFoundOrRefused:
        ui::MsgBox(QStringLiteral("RC = ") + QString::number(saved.istat()), ui::vbExclamation,
                   failure, this);
        return false;
    case ServerOutcome::NotReceived:
        ui::MsgBox(saved.description(), ui::vbExclamation, failure, this);
        return false;
    }
    // The dialog goes on from what was stored, which the fields show.
    defaults_ = stored;
    loaded_ = policyValues(*defaults_).value_or(written);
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

/*
 * One dialog does two jobs, chosen by whether a server name was set before Load: with none it adds
 * a registration, with one it loads that registration for update. Each change of a field decides
 * again whether Add and Update are enabled, and each click checks the texts and ports before
 * anything is stored. Add fills a new ServerInfo and hands it to the client library; Update goes
 * through the record store with the values first read, so that changes made meanwhile are noticed.
 * Both modes share the registration list and the current ServerInfo, and every way of closing
 * passes through finish, which lets go of them.
 */
#include "desk/logon/frmNetworkRegisterServer.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/NumberBox.h"
#include "desk/common/StoredText.h"
#include "desk/server/LogonRegistrationStore.h"
#include "desk/server/ServerCollection.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include "desk/logon/ui_frmNetworkRegisterServer.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

namespace desk {

namespace {

// The port defaults are text because they go straight into line edits; ports() turns them into
// numbers when Add is pressed.
const QString kDefaultReportPort = QStringLiteral("5557");
const QString kDefaultLogonPort = QStringLiteral("5559");
// These are the titles of the boxes. Helpers shared by load, add and update take the title as an
// argument, so that the box names the step the user was in.
const QString kRetrieveError = QStringLiteral("Server Retrieve Error");
const QString kAddError = QStringLiteral("Add Server Error");
const QString kUpdateError = QStringLiteral("Update Server Error");
// A registration keeps a port in 16 bits, and port 0 reaches no server.
constexpr int kLowestPort = 1;
// 65535 is 2^16 - 1, the largest value 16 bits can hold.
constexpr int kHighestPort = 65535;

// Code 8 is Backspace, let through so that a digit can be erased. '5' passes, being between '0'
// and '9'; 'a', '-' and a blank do not.
bool isDigitKey(ui::KeyAscii key)
{
    return key == 8 || (key >= '0' && key <= '9');
}

} // namespace

// The signals are connected after setupUi, so the texts laid out by the design do not reach
// fieldsChanged, while the ones Load sets later do.
frmNetworkRegisterServer::frmNetworkRegisterServer(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmNetworkRegisterServer>())
{
    ui_->setupUi(this);
    // A twip is 1/1440 inch, so 480 twips are a third of an inch: 32 pixels at 96 dpi.
    ui_->picRegister->setPixmap(ui::stockPicture(QStringLiteral("Server"))
                                    .pixmap(ui::twipsToPixels(480), ui::twipsToPixels(480)));
    resize(ui::designTwipsToPixelsX(4200), ui::designTwipsToPixelsY(4425));
    for (QLineEdit* port : {ui_->edtRSPort, ui_->edtLogonPort})
        ui::installTextFilter(port, ui::acceptKeysOnly(&isDigitKey));
    for (QLineEdit* field : {ui_->edtName, ui_->edtAddress, ui_->edtRSPort, ui_->edtLogonPort})
        connect(field, &QLineEdit::textChanged, this, guarded(this, [this] { fieldsChanged(); }));
    onClicked(ui_->btnAdd, this, [this] { btnAdd_Click(); });
    onClicked(ui_->btnUpdate, this, [this] { btnUpdate_Click(); });
    onClicked(ui_->btnReset, this, [this] { btnReset_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
}

// Defined here, where the generated Ui class is complete: the header only forward declares it, and
// unique_ptr cannot delete an incomplete type.
frmNetworkRegisterServer::~frmNetworkRegisterServer() = default;

// This and the accessors below return widgets that live as long as the dialog; a caller must not
// keep the reference beyond it.
QLineEdit& frmNetworkRegisterServer::edtName() const
{
    return *ui_->edtName;
}
QLineEdit& frmNetworkRegisterServer::edtAddress() const
{
    return *ui_->edtAddress;
}
QLineEdit& frmNetworkRegisterServer::edtRSPort() const
{
    return *ui_->edtRSPort;
}
QLineEdit& frmNetworkRegisterServer::edtLogonPort() const
{
    return *ui_->edtLogonPort;
}
QPushButton& frmNetworkRegisterServer::btnAdd() const
{
    return *ui_->btnAdd;
}
QPushButton& frmNetworkRegisterServer::btnUpdate() const
{
    return *ui_->btnUpdate;
}
QPushButton& frmNetworkRegisterServer::btnReset() const
{
    return *ui_->btnReset;
}
QPushButton& frmNetworkRegisterServer::btnCancel() const
{
    return *ui_->btnCancel;
}

// Server_ must be set before this call, since it alone picks the mode. Add mode cannot fail here;
// update mode fails when the registration cannot be read.
bool frmNetworkRegisterServer::Load()
{
    if (updateMode()) {
        setWindowTitle(QStringLiteral("Update Server"));
        return fillFromRegistration();
    }
    setWindowTitle(QStringLiteral("Add Server"));
    setAddModeFields();
    return true;
}

void frmNetworkRegisterServer::setAddModeFields()
{
    ui_->edtName->clear();
    ui_->edtAddress->clear();
    ui_->edtRSPort->setText(kDefaultReportPort);
    ui_->edtLogonPort->setText(kDefaultLogonPort);
    // Set by hand because textChanged fires only when a text really changes: on fields that
    // already hold these values fieldsChanged would not run.
    ui_->btnAdd->setEnabled(false);
    ui_->btnAdd->setDefault(true);
}

// The list is read once and kept until finish, so Reset and a second Add work on the same one. On
// failure the dialog is already closed when this returns, and the caller has only to leave.
bool frmNetworkRegisterServer::ensureClient(const QString& title)
{
    if (registrations_) return true;
    registrations_ = RegistrationList::read();
    if (!registrations_) {
        ui::MsgBox(QStringLiteral("QvBase is nothing"), ui::vbCritical, title, this);
        finish(false);
        return false;
    }
    return true;
}

// Serves both Load and Reset. The old handle is dropped first, so that a failed read cannot leave
// Update working on an earlier one.
bool frmNetworkRegisterServer::fillFromRegistration()
{
    if (!ensureClient(kRetrieveError)) return false;
    info_.reset();
    const ServerValue<ServerInfoHandle> got = registrations_->registration(Server_);
    // A call may answer and still bring no object, so the test below looks at the handle and not
    // at the answer.
    if (got.answered()) info_ = got.value();
    if (!info_) {
        // The registration is gone (removed outside the program since the list was read):
        // there is nothing to update, so say so and close.
        const QString reason = win::FAILED(got.hr())
                                   ? got.description()
                                   : QStringLiteral("rc = ") + QString::number(got.istat());
        // A call that failed is explained by its description, one that came back with a status by
        // its number: status 4 gives "Server DEMO is not registered, rc = 4".
        ui::MsgBox(QStringLiteral("Server ") + Server_ + QStringLiteral(" is not registered, ") +
                       reason,
                   ui::vbExclamation, kRetrieveError, this);
        finish(false);
        return false;
    }
    // A registration whose values cannot be read is not offered for update with blanks and
    // zeros in their place, which Update would store over it.
    const auto address = registrationAddress(info_);
    const auto reportPort = registrationReportPort(info_);
    const auto logonPort = registrationLogonPort(info_);
    // Each read is looked at before the first that failed is named.
    const std::initializer_list<const ServerResult*> reads = {&address, &reportPort, &logonPort};
    if (!allAnswered(reads)) {
        const auto failed = std::ranges::find_if(reads, &ServerResult::failed);
        ui::MsgBox(QStringLiteral("The registration of server ") + Server_ +
                       QStringLiteral(" could not be read: ") + (*failed)->description(),
                   ui::vbExclamation, kRetrieveError, this);
        info_.reset();
        finish(false);
        return false;
    }
    // Kept from the values read and not from the fields, so that later typing cannot alter what
    // the update compares against.
    loaded_ = registrationValues(address.value(), reportPort.value(), logonPort.value());
    ui_->edtName->setText(Server_);
    // The name is the key under which the update is stored, so it cannot be edited here.
    ui_->edtName->setEnabled(false);
    ui_->edtAddress->setText(address.value());
    // Each box remembers the number it showed; ports() needs that to recognise a port left
    // untouched.
    reportPort_ = NumberBox(reportPort.value());
    logonPort_ = NumberBox(logonPort.value());
    ui_->edtRSPort->setText(reportPort_.shown());
    ui_->edtLogonPort->setText(logonPort_.shown());
    ui_->btnAdd->hide();
    ui_->btnAdd->setDefault(false);
    ui_->btnUpdate->show();
    ui_->btnUpdate->setDefault(true);
    // Must stay after the setText calls: they run fieldsChanged, which enables Update once all
    // four fields are filled. Disabled last, it waits for the user's first edit.
    ui_->btnUpdate->setEnabled(false);
    return true;
}

// Both buttons are set whatever the mode. The texts are tested untrimmed, so a name of blanks
// alone enables Add and is refused by btnAdd_Click.
void frmNetworkRegisterServer::fieldsChanged()
{
    const bool complete = !ui_->edtName->text().isEmpty() && !ui_->edtAddress->text().isEmpty() &&
                          !ui_->edtRSPort->text().isEmpty() && !ui_->edtLogonPort->text().isEmpty();
    ui_->btnAdd->setEnabled(complete);
    ui_->btnUpdate->setEnabled(complete);
}

// Stops at the first port refused, so the user gets one box at a time, with the focus in the field
// it speaks of.
std::optional<frmNetworkRegisterServer::Ports> frmNetworkRegisterServer::ports(const QString& title)
{
    // The fields take digits only as typed, but a paste can bring anything: a port is read
    // whole or refused saying why, never cut. A port shown as the registration holds it and
    // left so goes back as it was, whatever its range.
    auto number = [&](QLineEdit* field, const NumberBox& box) -> std::optional<std::int32_t> {
        const BoxNumber read =
            box.read(field->text(), {kLowestPort, kHighestPort,
                                     QStringLiteral("The port must be a number from %1 to %2")
                                         .arg(kLowestPort)
                                         .arg(kHighestPort)});
        if (read.value) return read.value;
        ui::MsgBox(read.refusal, ui::vbExclamation, title, this);
        // Done after the box has closed; with the whole text selected, the next digit typed
        // replaces it.
        field->setFocus();
        field->selectAll();
        return std::nullopt;
    };
    const auto report = number(ui_->edtRSPort, reportPort_);
    if (!report) return std::nullopt;
    const auto logon = number(ui_->edtLogonPort, logonPort_);
    if (!logon) return std::nullopt;
    return Ports{*report, *logon};
}

// Stops at the first value that fails. Values already put stay in info_, which btnAdd_Click then
// drops without adding it.
std::optional<QString> frmNetworkRegisterServer::putFields(const Ports& ports)
{
    const auto failure = [](const ServerResult& put) {
        return put.answered() ? std::nullopt : std::optional<QString>(put.description());
    };
    if (auto failed = failure(putRegistrationName(info_, name()))) return failed;
    if (auto failed = failure(putRegistrationAddress(info_, ui_->edtAddress->text())))
        return failed;
    if (auto failed = failure(putRegistrationReportPort(info_, ports.report))) return failed;
    return failure(putRegistrationLogonPort(info_, ports.logon));
}

QString frmNetworkRegisterServer::name() const
{
    // Logons look a server up without the blanks around its name: "DEMO " is DEMO.
    return ui_->edtName->text().trimmed();
}

// What can be checked here is checked before a Client is made or a registration created. Each
// refusal leaves the dialog open with its fields as typed.
void frmNetworkRegisterServer::btnAdd_Click()
{
    if (name().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter a server name"), ui::vbExclamation, kAddError,
                   this);
        ui_->edtName->setFocus();
        return;
    }
    if (refuseUnstorableText({ui_->edtName, ui_->edtAddress}, this)) return;
    // Without a collection this check is skipped, and a duplicate is left to the library's own
    // answer further down.
    if (ServerCollection_ && ServerCollection_->find(name())) {
        ui::MsgBox(QStringLiteral("Server name already exists"), ui::vbExclamation, kAddError,
                   this);
        return;
    }
    const auto numbers = ports(kAddError);
    if (!numbers) return;
    if (!ensureClient(kAddError)) return;

    info_.reset();
    std::optional<QString> failed;
    if (const ServerValue<ServerInfoHandle> made = registrations_->newRegistration();
        win::FAILED(made.hr()))
        failed = made.description();
    else
        info_ = made.value();
    // A call that succeeded without handing over an object would otherwise reach putFields with an
    // empty handle.
    if (!failed && !info_) failed = QStringLiteral("Automation error");
    if (!failed) failed = putFields(*numbers);
    // The library refuses a name it holds (another program may have registered it since the
    // list was read), so nothing is written over.
    std::int32_t istat = -1;
    if (!failed) {
        // A registration is kept on this computer: no server is asked.
        const ServerResult added = addRegistration(info_);
        if (win::FAILED(added.hr()))
            failed = added.description();
        else
            istat = added.istat();
    }
    // Dropped before any box opens; another press of Add starts with a new registration.
    info_.reset();
    if (failed) {
        // The library failed as a call: nothing was added, and the dialog stays open.
        ui::MsgBox(QStringLiteral("Failed to add Server: ") + *failed, ui::vbExclamation, kAddError,
                   this);
        return;
    }
    // Here the call itself went through and the library answered with a status; only 0 means
    // added.
    if (istat != 0) {
        ui::MsgBox(QStringLiteral("Failed to add Server"), ui::vbOKOnly, QString(), this);
        return;
    }
    finish(true);
}

void frmNetworkRegisterServer::btnUpdate_Click()
{
    if (refuseUnstorableText({ui_->edtName, ui_->edtAddress}, this)) return;
    // Both are present only after a successful fill, so this does nothing in add mode or after a
    // failed read.
    if (!info_ || !loaded_) return;
    const auto numbers = ports(kUpdateError);
    if (!numbers) return;
    // Through the record store: what another program changed in the registration since the
    // dialog read it stays, or the user is asked.
    const LogonStoreAnswer stored = storeRegistration(
        Server_, *loaded_,
        registrationValues(ui_->edtAddress->text(), numbers->report, numbers->logon),
        askingOver(this), QStringLiteral("Failed to update Server"));
    // The user chose not to store: no box, and the edits stay in the fields.
    if (stored.outcome == LogonStoreOutcome::Cancelled) return;
    if (stored.outcome == LogonStoreOutcome::RefusedWithStatus) {
        ui::MsgBox(QStringLiteral("Failed to update Server, rc = ") +
                       QString::number(stored.status),
                   ui::vbOKOnly, QString(), this);
        return;
    }
    // The remaining outcomes bring their own box, or none when there is nothing to show.
    if (stored.outcome != LogonStoreOutcome::Stored) {
        if (stored.box) ui::MsgBox(stored.box->text, stored.box->style, kUpdateError, this);
        return;
    }
    ui::MsgBox(QStringLiteral("Server ") + name() + QStringLiteral(" updated"), ui::vbOKOnly,
               QString(), this);
    finish(true);
}

// In update mode the registration is read again, which also renews the values the next update
// compares against. When that read fails the dialog is closed, so the focus is left alone.
void frmNetworkRegisterServer::btnReset_Click()
{
    if (!updateMode()) {
        setAddModeFields();
        ui_->edtName->setFocus();
        return;
    }
    if (fillFromRegistration()) ui_->edtAddress->setFocus();
}

// The ServerInfo goes before the list it came from. QDialog::reject is named in full because this
// class's reject calls finish, and the two would call each other without end.
void frmNetworkRegisterServer::finish(bool success)
{
    info_.reset();
    registrations_.reset();
    success ? accept() : QDialog::reject();
}

// Qt sends Escape and the window's close button here too, so they release the same objects as
// Cancel.
void frmNetworkRegisterServer::reject()
{
    runCommand(this, [&] { finish(false); });
}

} // namespace desk

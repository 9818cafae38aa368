#include "desk/logon/frmLogonDefaultsLogic.h"

#include "desk/server/FailureBox.h"
#include "desk/server/LogonPolicyCalls.h"
#include "desk/server/clsServer.h"

#include <algorithm>
#include <utility>

namespace desk {

namespace {

using Logic = frmLogonDefaultsLogic;

// The boxes take as many digits as the dialog was designed for; a server's value that is
// longer is still shown whole (desk/common's showWhole).
const std::array<Logic::NumericField, Logic::FieldCount> kFields = {{
    {boxWidth(widths::PolicyMinLength, 1), 3, 8, "Valid range is 3 - 8"},
    {boxWidth(widths::PolicyExpiration, 3), 1, 365, "Valid range is 1 - 365"},
    {boxWidth(widths::PolicyLogonAttempts, 2), 0, 99, "Valid range is 0 - 99"},
    {boxWidth(widths::PolicyIdleLogoff, 4), 0, 3600, "Valid range is 0 - 3600"},
}};
// The policy's number each field shows.
constexpr std::array<LogonPolicyNumber, Logic::FieldCount> kNumbers = {
    LogonPolicyNumber::MinLength, LogonPolicyNumber::Expiration, LogonPolicyNumber::LogonAttempts,
    LogonPolicyNumber::IdleLogoff};

// A field's range, in the words that ask for it.
NumberBox::Range rangeOf(Logic::Field f)
{
    const Logic::NumericField& field = kFields[f];
    return {field.low, field.high, QString::fromLatin1(field.rangeMessage)};
}

// The two boxes as the policy holds them.
LogonPolicyBoxes boxesOf(const Logic::Entries& e)
{
    return {e.userIdAndPasswordDifferent, e.neverExpires};
}

ui::MessageBoxRequest plain(const QString& text, std::int32_t style = ui::vbOKOnly,
                            const QString& title = QString())
{
    return {text, style, title};
}

const QString kSaveFailure = QStringLiteral("Logon Defaults Save Failure");

} // namespace

const Logic::NumericField& frmLogonDefaultsLogic::field(Field f)
{
    return kFields[f];
}

Logic::LoadAnswer frmLogonDefaultsLogic::Load()
{
    // Only a logged-on server has a policy to show.
    if (!server_ || !server_->LoggedOn())
        return {false, false,
                plain(QStringLiteral("Server Class is Nothing"), ui::vbCritical,
                      QStringLiteral("Fatal Error"))};
    const ServerValue<LogonDefaultsHandle> read = fetchLogonPolicy(*server_);
    defaults_ = read.value();
    std::optional<StoredValues> values;
    if (defaults_) values = logonPolicyValues(defaults_);
    if (!values) {
        defaults_.reset();
        // The server's own status is named; a read that failed says what could not be read
        // (the library leaves no text of its own for it, which would show as "Automation
        // error").
        const QString failure =
            read.outcome() == ServerOutcome::ServerSaidNo
                ? statusLine(read.istat())
                : QStringLiteral("The logon policy could not be read from the server.");
        return {true, false,
                plain(failureText(failure, read, server_->ServerConnection()), ui::vbExclamation,
                      QStringLiteral("Get Logon Defaults Failure"))};
    }
    loaded_ = std::move(*values);
    return {true, true, std::nullopt};
}

NumberBox frmLogonDefaultsLogic::box(Field f) const
{
    return NumberBox(current(f));
}

std::int32_t frmLogonDefaultsLogic::current(Field f) const
{
    if (!defaults_) return 0;
    const auto value = logonPolicyNumber(defaults_, kNumbers[f]);
    return value.answered() ? value.value() : 0;
}

Logic::Entries frmLogonDefaultsLogic::shown() const
{
    Entries e;
    for (std::size_t i = 0; i < FieldCount; ++i)
        e.texts[i] = QString::number(current(static_cast<Field>(i)));
    const auto valueOr0 = [&](LogonPolicyNumber number) {
        if (!defaults_) return std::int32_t{0};
        const auto value = logonPolicyNumber(defaults_, number);
        return value.answered() ? value.value() : 0;
    };
    e.userIdAndPasswordDifferent = valueOr0(LogonPolicyNumber::UserIdAsPassword) != 1;
    e.neverExpires = valueOr0(LogonPolicyNumber::NeverExpires) != 0;
    return e;
}

Logic::ChangeAnswer frmLogonDefaultsLogic::fieldChanged(Field f, const QString& text) const
{
    // The server's own value is shown as it is, as loaded or after a save, and put back as
    // it was: only what the user types is checked against the dialog's range.
    if (text.isEmpty() || !defaults_) return {};
    const BoxNumber read = box(f).read(text, rangeOf(f));
    if (!read.touched) return {};
    if (read.value) return {true, std::nullopt, {}};
    return {false, plain(read.refusal), QString::number(current(f))};
}

std::optional<Logic::Field> frmLogonDefaultsLogic::firstEmpty(const Entries& entries) const
{
    for (const Field f : {MinLength, Expiration, IdleLogoff, LogonAttempts})
        if (entries.texts[f].isEmpty()) return f;
    return std::nullopt;
}

Logic::ApplyAnswer frmLogonDefaultsLogic::Apply(const Entries& entries, const Ask& ask)
{
    ApplyAnswer answer;
    if (!defaults_) {
        answer.box = plain(QStringLiteral("The logon policy could not be read, so nothing can be "
                                          "saved."),
                           ui::vbExclamation, kSaveFailure);
        return answer;
    }
    // A field left as it was shown stores the value the object holds, whatever its length
    // or range; a changed one its number read whole and in range, or is refused saying why.
    std::array<std::int32_t, FieldCount> values{};
    for (std::size_t i = 0; i < FieldCount; ++i) {
        const auto f = static_cast<Field>(i);
        const BoxNumber read = box(f).read(entries.texts[i], rangeOf(f));
        if (!read.value) {
            answer.box = plain(read.refusal, ui::vbOKOnly | ui::vbExclamation);
            answer.focus = f;
            return answer;
        }
        values[i] = *read.value;
    }
    const auto failedWith = [&](const QString& text) {
        answer.box = plain(text, ui::vbExclamation, kSaveFailure);
        return answer;
    };
    // A box left as shown stores what the policy holds, also a number other than the 0 or 1
    // the box would give.
    const StoredValues edited =
        editedLogonPolicy(loaded_, boxesOf(shown()), boxesOf(entries), values);
    // Save stores the whole policy: the record store puts it over the policy as the server
    // holds it by then, so that what another administrator stored since this dialog read it
    // is not undone.
    if (!server_->LoggedOn()) {
        answer.box = rereadFailure(QStringLiteral("The logon policy"), CallRoute(), kSaveFailure);
        return answer;
    }
    const LogonStoreAnswer stored = storeLogonPolicy(*server_, loaded_, edited, ask);
    switch (stored.outcome) {
    case LogonStoreOutcome::Stored: break;
    case LogonStoreOutcome::Cancelled: return answer;
    case LogonStoreOutcome::RefusedWithStatus:
        // The server's own status is named, as the dialog always did.
        return failedWith(QStringLiteral("RC = ") + QString::number(stored.status));
    case LogonStoreOutcome::Failed:
        if (stored.box) answer.box = *stored.box;
        if (answer.box.title.isEmpty()) answer.box.title = kSaveFailure;
        return answer;
    }
    // The dialog goes on from what was stored, which the fields show.
    const ServerValue<LogonDefaultsHandle> reread = fetchLogonPolicy(*server_);
    const LogonDefaultsHandle onServer = reread.value();
    std::optional<StoredValues> now = onServer ? logonPolicyValues(onServer) : std::nullopt;
    if (now) {
        defaults_ = onServer;
        loaded_ = std::move(*now);
    } else if (const StoredValues kept = stored.values.value_or(edited);
               putLogonPolicyValues(defaults_, kept).answered()) {
        // Not read back: the object this dialog holds takes what was stored, the other
        // administrator's values kept by the merge included.
        loaded_ = kept;
    }
    answer.saved = true;
    answer.box = plain(QStringLiteral("Logon Defaults Saved"));
    answer.show = shown();
    return answer;
}

void frmLogonDefaultsLogic::release()
{
    defaults_.reset();
    server_.reset();
}

} // namespace desk

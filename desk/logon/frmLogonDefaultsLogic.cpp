#include "desk/logon/frmLogonDefaultsLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/LogonLapse.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"

#include <algorithm>

namespace desk {

namespace {

using L = qvlink::ILogonDefaults;
using Logic = frmLogonDefaultsLogic;

// The boxes take as many digits as the dialog was designed for; a server's value that is
// longer is still shown whole (desk/common's showWhole).
const std::array<Logic::NumericField, Logic::FieldCount> kFields = {{
    {boxRoom(rooms::PolicyMinLength, 1), 3, 8, "Valid range is 3 - 8", &L::get_PasswordMinLength,
     &L::put_PasswordMinLength},
    {boxRoom(rooms::PolicyExpiration, 3), 1, 365, "Valid range is 1 - 365",
     &L::get_PasswordDuration, &L::put_PasswordDuration},
    {boxRoom(rooms::PolicyLogonAttempts, 2), 0, 99, "Valid range is 0 - 99", &L::get_LogonAttempts,
     &L::put_LogonAttempts},
    {boxRoom(rooms::PolicyIdleLogoff, 4), 0, 3600, "Valid range is 0 - 3600",
     &L::get_IdleLogoffTime, &L::put_IdleLogoffTime},
}};

// The number a text begins with (blanks, a sign, digits), 0 when it begins with none;
// nothing when it lies beyond what 64 bits hold.
std::optional<std::int64_t> leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (value > (std::int64_t{1} << 40)) return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

// The policy as a store weighs it, by the captions of the fields.
QString captionOf(Logic::Field f)
{
    const auto caption = kFields[f].room.room.caption;
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}
const QString kDifferent = QStringLiteral("Userid and password must be different");
const QString kNeverExpires = QStringLiteral("Enable password never expires");

// Nothing when a value could not be read: a policy missing one is not shown, weighed or
// stored as if it held 0.
std::optional<StoredValues> policyValues(L& d)
{
    StoredValues out;
    bool read = true;
    const auto add = [&](const QString& caption, com::HRESULT (L::*get)(std::int32_t*)) {
        const auto value = serverRead(d, get);
        read = value.answered() && read;
        out.push_back({caption, QString::number(value.value())});
    };
    for (std::size_t i = 0; i < Logic::FieldCount; ++i)
        add(captionOf(static_cast<Logic::Field>(i)), kFields[i].get);
    add(kDifferent, &L::get_UserIdAsPassword);
    add(kNeverExpires, &L::get_PasswordNeverExpires);
    if (!read) return std::nullopt;
    return out;
}

// Puts the values onto the policy; the text of the first put that failed, nothing when all
// went through.
std::optional<QString> writePolicy(L& d, const StoredValues& values)
{
    const auto put = [&](com::HRESULT (L::*member)(std::int32_t),
                         const QString& caption) -> std::optional<QString> {
        const QString* value = valueOf(values, caption);
        if (!value) return std::nullopt;
        const ServerResult result = serverInvoke(d, member, value->toInt());
        if (result.answered()) return std::nullopt;
        return result.description();
    };
    for (std::size_t i = 0; i < Logic::FieldCount; ++i)
        if (auto failed = put(kFields[i].put, captionOf(static_cast<Logic::Field>(i))))
            return failed;
    if (auto failed = put(&L::put_UserIdAsPassword, kDifferent)) return failed;
    return put(&L::put_PasswordNeverExpires, kNeverExpires);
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
    if (!server_ || !server_->ServerConnection())
        return {false, false,
                plain(QStringLiteral("Server Class is Nothing"), ui::vbCritical,
                      QStringLiteral("Fatal Error"))};
    com::Variant fetched;
    const ServerResult read =
        serverCall(server_->ServerConnection(), &qvlink::IClient::GetLogonDefaults, &fetched);
    defaults_ = answeredObject<L>(read, fetched);
    std::optional<StoredValues> values;
    if (defaults_) values = policyValues(*defaults_);
    if (!values) {
        defaults_.reset();
        // The server's own status is named; a read that failed says what could not be read
        // (the library leaves no text of its own for it, which would show as "Automation
        // error").
        const QString failure =
            read.outcome() == ServerOutcome::ServerSaidNo
                ? QStringLiteral("RC = ") + QString::number(read.istat())
                : withCallFailure(
                      QStringLiteral("The logon policy could not be read from the server."), read);
        return {true, false,
                plain(withLogonLapse(server_->ServerConnection(), failure), ui::vbExclamation,
                      QStringLiteral("Get Logon Defaults Failure"))};
    }
    loaded_ = std::move(*values);
    return {true, true, std::nullopt};
}

std::int32_t frmLogonDefaultsLogic::current(Field f) const
{
    if (!defaults_) return 0;
    const auto value = serverRead(defaults_, kFields[f].get);
    return value.answered() ? value.value() : 0;
}

Logic::Entries frmLogonDefaultsLogic::shown() const
{
    Entries e;
    for (std::size_t i = 0; i < FieldCount; ++i)
        e.texts[i] = QString::number(current(static_cast<Field>(i)));
    const auto valueOr0 = [&](com::HRESULT (L::*get)(std::int32_t*)) {
        if (!defaults_) return std::int32_t{0};
        const auto value = serverRead(defaults_, get);
        return value.answered() ? value.value() : 0;
    };
    e.userIdAndPasswordDifferent = valueOr0(&L::get_UserIdAsPassword) != 1;
    e.neverExpires = valueOr0(&L::get_PasswordNeverExpires) != 0;
    return e;
}

Logic::ChangeAnswer frmLogonDefaultsLogic::fieldChanged(Field f, const QString& text) const
{
    if (text.isEmpty() || !defaults_) return {};
    const NumericField& field = kFields[f];
    const auto value = leadingNumber(text);
    if (value && *value >= field.low && *value <= field.high) return {true, std::nullopt, {}};
    // The server's own value, even outside the range, is the same text the second time.
    return {false, plain(QString::fromLatin1(field.rangeMessage)), QString::number(current(f))};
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
    // or range; a changed one its number, refused when the policy cannot hold it.
    std::array<std::int32_t, FieldCount> values{};
    for (std::size_t i = 0; i < FieldCount; ++i) {
        const auto f = static_cast<Field>(i);
        const std::int32_t held = current(f);
        if (entries.texts[i] == QString::number(held)) {
            values[i] = held;
            continue;
        }
        const auto number = leadingNumber(entries.texts[i]);
        const auto narrowedValue =
            number ? qvlink::narrowed<std::int32_t>(*number) : std::optional<std::int32_t>{};
        if (!narrowedValue) {
            answer.box = roomBox(kFields[i].room.room);
            answer.focus = f;
            return answer;
        }
        values[i] = *narrowedValue;
    }
    const auto failedWith = [&](const QString& text) {
        answer.box = plain(text, ui::vbExclamation, kSaveFailure);
        return answer;
    };
    StoredValues edited;
    for (std::size_t i = 0; i < FieldCount; ++i)
        edited.push_back({captionOf(static_cast<Field>(i)), QString::number(values[i])});
    edited.push_back({kDifferent, QString::number(entries.userIdAndPasswordDifferent ? 0 : 1)});
    edited.push_back({kNeverExpires, QString::number(entries.neverExpires ? 1 : 0)});
    if (const auto failed = writePolicy(*defaults_, edited)) return failedWith(*failed);
    // Save stores the whole policy: it goes over the policy as the server holds it now, so
    // that what another administrator stored since this dialog read it is not undone.
    com::ComPtr<L> stored = defaults_;
    com::Variant fetched;
    const ServerResult reread =
        serverCall(server_->ServerConnection(), &qvlink::IClient::GetLogonDefaults, &fetched);
    const com::ComPtr<L> held = answeredObject<L>(reread, fetched);
    const std::optional<StoredValues> now = held ? policyValues(*held) : std::nullopt;
    if (!now) {
        answer.box = rereadFailure(QStringLiteral("The logon policy"), kSaveFailure);
        return answer;
    }
    if (*now != loaded_) {
        const auto merged =
            valuesToStore(loaded_, edited, *now, QStringLiteral("The logon policy"), ask);
        if (!merged) return answer;
        if (const auto failed = writePolicy(*held, *merged)) return failedWith(*failed);
        stored = held;
    }
    const ServerResult saved = serverCall(stored, &L::Save);
    if (saved.outcome() == ServerOutcome::ServerSaidNo ||
        saved.outcome() == ServerOutcome::NotFoundOrRefused)
        return failedWith(QStringLiteral("RC = ") + QString::number(saved.istat()));
    if (!saved.answered()) return failedWith(saved.description());
    // The dialog goes on from what was stored, which the fields show.
    defaults_ = stored;
    if (auto values = policyValues(*defaults_)) loaded_ = std::move(*values);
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

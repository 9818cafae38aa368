#include "desk/logon/frmLogonDefaultsLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/LogonLapse.h"
#include "desk/common/ObjectOf.h"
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

StoredValues policyValues(L& d)
{
    StoredValues out;
    for (std::size_t i = 0; i < Logic::FieldCount; ++i) {
        std::int32_t value = 0;
        (void)(d.*kFields[i].get)(&value);
        out.push_back({captionOf(static_cast<Logic::Field>(i)), QString::number(value)});
    }
    std::int32_t flag = 0;
    (void)d.get_UserIdAsPassword(&flag);
    out.push_back({kDifferent, QString::number(flag)});
    flag = 0;
    (void)d.get_PasswordNeverExpires(&flag);
    out.push_back({kNeverExpires, QString::number(flag)});
    return out;
}

bool writePolicy(L& d, const StoredValues& values)
{
    bool written = true;
    for (std::size_t i = 0; i < Logic::FieldCount; ++i)
        if (const QString* value = valueOf(values, captionOf(static_cast<Logic::Field>(i))))
            written = written && win::SUCCEEDED((d.*kFields[i].put)(value->toInt()));
    if (const QString* value = valueOf(values, kDifferent))
        written = written && win::SUCCEEDED(d.put_UserIdAsPassword(value->toInt()));
    if (const QString* value = valueOf(values, kNeverExpires))
        written = written && win::SUCCEEDED(d.put_PasswordNeverExpires(value->toInt()));
    return written;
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
    std::int32_t istat = -1;
    const com::HRESULT hr = server_->ServerConnection()->GetLogonDefaults(&fetched, &istat);
    if (win::SUCCEEDED(hr) && istat == 0) defaults_ = objectOf<L>(fetched);
    if (!defaults_)
        return {true, false,
                plain(withLogonLapse(server_->ServerConnection(),
                                     win::FAILED(hr)
                                         ? lastErrorDescription()
                                         : QStringLiteral("RC = ") + QString::number(istat)),
                      ui::vbExclamation, QStringLiteral("Get Logon Defaults Failure"))};
    loaded_ = policyValues(*defaults_);
    return {true, true, std::nullopt};
}

std::int32_t frmLogonDefaultsLogic::current(Field f) const
{
    std::int32_t value = 0;
    if (defaults_) (void)(defaults_.get()->*kFields[f].get)(&value);
    return value;
}

Logic::Entries frmLogonDefaultsLogic::shown() const
{
    Entries e;
    for (std::size_t i = 0; i < FieldCount; ++i)
        e.texts[i] = QString::number(current(static_cast<Field>(i)));
    std::int32_t userIdAsPassword = 0;
    std::int32_t neverExpires = 0;
    if (defaults_) {
        (void)defaults_->get_UserIdAsPassword(&userIdAsPassword);
        (void)defaults_->get_PasswordNeverExpires(&neverExpires);
    }
    e.userIdAndPasswordDifferent = userIdAsPassword != 1;
    e.neverExpires = neverExpires != 0;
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
    bool called = true;
    for (std::size_t i = 0; i < FieldCount; ++i)
        called = called && win::SUCCEEDED((defaults_.get()->*kFields[i].put)(values[i]));
    called =
        called &&
        win::SUCCEEDED(defaults_->put_UserIdAsPassword(entries.userIdAndPasswordDifferent ? 0 : 1));
    called =
        called && win::SUCCEEDED(defaults_->put_PasswordNeverExpires(entries.neverExpires ? 1 : 0));
    // Save stores the whole policy: it goes over the policy as the server holds it now, so
    // that what another administrator stored since this dialog read it is not undone.
    com::ComPtr<L> stored = defaults_;
    if (called) {
        com::Variant fetched;
        std::int32_t found = -1;
        com::ComPtr<L> held;
        if (qvlink::IClient* client = server_ ? server_->ServerConnection() : nullptr;
            client && win::SUCCEEDED(client->GetLogonDefaults(&fetched, &found)) && found == 0)
            held = objectOf<L>(fetched);
        if (!held) {
            answer.box = rereadFailure(QStringLiteral("The logon policy"), kSaveFailure);
            return answer;
        }
        const StoredValues now = policyValues(*held);
        if (now != loaded_) {
            const auto merged = valuesToStore(loaded_, policyValues(*defaults_), now,
                                              QStringLiteral("The logon policy"), ask);
            if (!merged) return answer;
            called = writePolicy(*held, *merged);
            stored = held;
        }
    }
    std::int32_t istat = -1;
    called = called && win::SUCCEEDED(stored->Save(&istat));
    if (!called) {
        answer.box = plain(lastErrorDescription(), ui::vbExclamation, kSaveFailure);
        return answer;
    }
    if (istat != 0) {
        answer.box = plain(QStringLiteral("RC = ") + QString::number(istat), ui::vbExclamation,
                           kSaveFailure);
        return answer;
    }
    // The dialog goes on from what was stored, which the fields show.
    defaults_ = stored;
    loaded_ = policyValues(*defaults_);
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

#pragma once
// A value an owner (a user or a page access group) holds for a security field, as the record
// store compares it. The value is its own key: a change replaces the value the server stored at
// loading, so one another administrator deleted or replaced meanwhile is not there to change
// (nothing is stored, and the row shows what the server holds), and a value another added
// meanwhile is not added twice.
#include "desk/server/FieldValuesKind.h"
#include "desk/server/Handles.h"
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
struct ISecurityFieldValue;
} // namespace qvlink

namespace desk {

namespace securityvalue {
inline constexpr std::string_view Value = "Value";
// The value as the object holds it, and put into it (defined where its members are known).
[[nodiscard]] FieldValue readValue(qvlink::ISecurityFieldValue& value);
[[nodiscard]] ServerResult writeValue(qvlink::ISecurityFieldValue& value, const QString& text);
} // namespace securityvalue

struct SecurityFieldValueKey {
    QString owner;
    QString field;
    // The value as the server holds it: the one a change replaces, or the one an addition
    // adds.
    QString value;
};

// The client, and the value the store's read fetched: the write replaces that one, so that
// storing asks the server for no second value between the read and the update.
struct SecurityFieldValueContext {
    qvlink::IClient& client;
    SecurityFieldValueHandle value;
};

struct SecurityFieldValueTraits : FieldValuesKind<SecurityFieldValueTraits> {
    using Key = SecurityFieldValueKey;
    using Context = SecurityFieldValueContext;
    using Object = qvlink::ISecurityFieldValue;
    static constexpr std::string_view kind = "security field value";
    // The value is its own key: one made anew under it is the same value.
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::AsChanged, .ownLogon = true, .fields = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    static constexpr RecordField<Object> fields[] = {
        {securityvalue::Value, FieldMerge::ValueByValue, false, &widths::SecurityFieldValue,
         "edtValue", &securityvalue::readValue, &securityvalue::writeValue},
    };
    // The record of the value `value`.
    [[nodiscard]] static Record valued(const QString& value)
    {
        return {{captionOf(securityvalue::Value), value}};
    }

    [[nodiscard]] static QString what(const Key& key);
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& key);
    // Replaces the value the read fetched, or adds it when the server holds none.
    [[nodiscard]] static ServerResult write(Context& context, const Key& key, const Record& record);
};

// The question a value store never has to ask: the server's record is the one under the key
// or none, so no value both changed can clash.
[[nodiscard]] int noClashToAsk(const ui::MessageBoxRequest&);

} // namespace desk

#pragma once
// A security field's description as the record store compares it: a description another
// administrator stored meanwhile is kept, or the user is asked when both changed it.
#include "desk/server/FieldValuesKind.h"
#include "desk/server/Handles.h"
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
struct ISecurityField;
} // namespace qvlink

namespace desk {

namespace securityfield {
inline constexpr std::string_view Description = "Description";
// The description as the field holds it, and put into it (defined where its members are known).
[[nodiscard]] FieldValue readDescription(qvlink::ISecurityField& field);
[[nodiscard]] ServerResult writeDescription(qvlink::ISecurityField& field, const QString& text);
} // namespace securityfield

// The client, and the field the store's read fetched: the write describes that one, so that
// storing asks the server for no second field between the read and the update.
struct SecurityFieldContext {
    qvlink::IClient& client;
    SecurityFieldHandle field;
};

struct SecurityFieldTraits : FieldValuesKind<SecurityFieldTraits> {
    using Key = QString; // the field's name
    using Context = SecurityFieldContext;
    using Object = qvlink::ISecurityField;
    static constexpr std::string_view kind = "security field";
    // A field is its name and its description: one made anew differs from the one loaded
    // only in the description, which the clash question asks about when both changed it.
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::AsChanged, .ownLogon = true, .fields = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    static constexpr RecordField<Object> fields[] = {
        {securityfield::Description, FieldMerge::ValueByValue, false,
         &widths::SecurityFieldDescription, "edtDescription", &securityfield::readDescription,
         &securityfield::writeDescription},
    };
    // The record of a field described so.
    [[nodiscard]] static Record described(const QString& description)
    {
        return {{captionOf(securityfield::Description), description}};
    }

    [[nodiscard]] static QString what(const Key& name);
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& name);
    // Describes the field the read fetched, or creates it when the server holds none.
    [[nodiscard]] static ServerResult write(Context& context, const Key& name,
                                            const Record& record);
};

} // namespace desk

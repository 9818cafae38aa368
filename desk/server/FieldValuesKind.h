#pragma once
// What the record store needs of a kind whose record is nothing but its fields' values, as its
// field table reads them from the object (RecordFields.h): the values compared are the record,
// the merge is the values the store chose, and, for a kind whose key is given again to a
// record made anew, the question about one comes from its identity fields. A kind derives from
// it and declares its Object, its field table and its hooks; what it declares besides (its
// rules) hides the default here.
//
//   struct SecurityFieldTraits : FieldValuesKind<SecurityFieldTraits> {
//       using Object = qvlink::ISecurityField;
//       static constexpr RecordField<Object> fields[] = {...};
//       ...
//   };
#include "desk/server/RecordFields.h"
#include "desk/server/RecordKind.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <optional>
#include <span>

class QWidget;

namespace desk {

// Whether the kind declares rows beside its fields (RecordRows): `static constexpr
// RecordRows<Object> rows[] = {...};`, whose keys its identity rows give the question too.
enum class RowsDeclared { No, Yes };

template <class Kind, RowsDeclared Rows = RowsDeclared::No> struct FieldValuesKind {
    using Record = StoredValues;

    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    // Gives each box of the kind's dialog that a field names the field's width.
    static void setWidths(QWidget& form)
    {
        setFieldWidths<typename Kind::Object>(form, Kind::fields);
    }
    // Only for a kind that asks: one that declares its key never names another record has no
    // such question, and its concept would refuse one.
    template <class Key>
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& onServer,
                     const Key& key) requires(Kind::hooks.madeAnew == MadeAnew::Merged ||
                                              Kind::hooks.madeAnew == MadeAnew::Replaced)
    {
        using Object = typename Kind::Object;
        std::span<const RecordRows<Object>> rows;
        if constexpr (Rows == RowsDeclared::Yes) {
            static_assert(wholeRows<Object>(Kind::rows), "every row read, under a caption");
            rows = Kind::rows;
        }
        return identityQuestion(Kind::what(key),
                                identityItemsOf<Object>(Kind::fields, rows, loaded, onServer),
                                Kind::hooks.madeAnew == MadeAnew::Replaced);
    }
};

} // namespace desk

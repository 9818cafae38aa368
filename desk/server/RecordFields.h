#pragma once
// The fields of a kind of record, declared once by the kind (RecordKind.h) as a table of
// RecordField: what the store weighs each by, the room of its box, how it is read from and
// written to the automation object, and how two clients' changes to it meet. The store's
// read and write, the widths the dialogs give their boxes and the tests' width rows are
// derived from that table, so a field is added in one place.
//
// A field is read as the object holds it (a flag as its number, a level as its text), never
// as the dialog shows it: a value the dialog cannot show (a flag of 2, a level the desk does
// not know) is weighed and written back as loaded unless the user changes it.
#include "desk/common/BoxRoom.h"
#include "desk/server/AutomationText.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/ServerCall.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class QWidget;

namespace desk {

// How two clients' changes to one field meet.
enum class FieldMerge {
    // Weighed value by value: another client's change survives, a change both made is asked
    // about, and this dialog's own change is written.
    Weighed,
    // The server sets it (when a password was last set): read and weighed as the server's,
    // never written.
    ServerSet,
    // Weighed as one value, and stored with the object that holds it, never put into another
    // (an export template's fields, which go to the server with their template): the kind
    // writes whichever object holds the merged value.
    WithObject,
};

template <class Object> struct RecordField {
    // What the store and its questions name the field by: the caption of its control.
    std::string_view caption;
    FieldMerge merge = FieldMerge::Weighed;
    // It tells the record loaded from one made anew under its key (a user's name).
    bool identity = false;
    // The room the field table gives it, and the name of the dialog's box that edits it
    // (none where no text box does).
    const FieldRoom* room = nullptr;
    std::string_view box = {};
    // Nothing when the object did not answer.
    std::optional<QString> (*read)(Object&) = nullptr;
    // Null for a field not put into the object (the server sets it, or it goes with its
    // object).
    ServerResult (*write)(Object&, const QString&) = nullptr;
    // For an identity field: what a question about a record made anew calls it ("report"),
    // where that is not its caption in lower case.
    std::string_view told = {};
};

// A field table is whole: every field read, written exactly when the dialog may change it,
// and every box given its room.
template <class Object> consteval bool wholeFields(std::span<const RecordField<Object>> fields)
{
    for (const RecordField<Object>& field : fields) {
        if (field.caption.empty() || !field.read) return false;
        if ((field.merge == FieldMerge::Weighed) != (field.write != nullptr)) return false;
        if (!field.box.empty() && (!field.room || !field.room->isText())) return false;
    }
    return true;
}

template <class Object, std::size_t N>
consteval bool wholeFields(const RecordField<Object> (&fields)[N])
{
    return wholeFields<Object>(std::span<const RecordField<Object>>(fields));
}

// A text member.
template <class Object, auto Get, auto Put>
constexpr RecordField<Object> textField(std::string_view caption, const FieldRoom* room = nullptr,
                                        std::string_view box = {}, bool identity = false)
{
    return {caption,
            FieldMerge::Weighed,
            identity,
            room,
            box,
            [](Object& object) -> std::optional<QString> {
                auto value = serverRead(object, Get);
                if (!value.answered()) return std::nullopt;
                return value.take();
            },
            [](Object& object, const QString& text) {
                return serverInvoke(object, Put, toBstr(text).get());
            }};
}

namespace detail {
template <class I, class N> N putValueType(win::HRESULT (I::*)(N));
} // namespace detail

// A number member, weighed as its decimal text; with no put, one the server sets. A number
// the member cannot hold whole is not put (the object is then not to be stored), never cut.
template <class Object, auto Get, auto Put = nullptr>
constexpr RecordField<Object> numberField(std::string_view caption, bool identity = false)
{
    ServerResult (*write)(Object&, const QString&) = nullptr;
    if constexpr (Put != nullptr)
        write = [](Object& object, const QString& text) {
            using N = decltype(detail::putValueType(Put));
            bool number = false;
            const std::optional<N> value = qvlink::narrowed<N>(text.toLongLong(&number));
            if (!number || !value) return ServerResult(win::E_INVALIDARG);
            return serverInvoke(object, Put, *value);
        };
    return {caption,
            Put == nullptr ? FieldMerge::ServerSet : FieldMerge::Weighed,
            identity,
            nullptr,
            {},
            [](Object& object) -> std::optional<QString> {
                auto value = serverRead(object, Get);
                if (!value.answered()) return std::nullopt;
                return QString::number(value.value());
            },
            write};
}

[[nodiscard]] inline QString captionOf(const std::string_view caption)
{
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

// The record as the object holds it, in the table's order; nothing unless every field was
// read (a value not read is no blank to weigh or store).
template <class Object>
[[nodiscard]] std::optional<StoredValues> readFields(Object& object,
                                                     std::span<const RecordField<Object>> fields)
{
    StoredValues values;
    bool whole = true;
    for (const RecordField<Object>& field : fields) {
        const std::optional<QString> value = field.read(object);
        whole = whole && value.has_value();
        if (value) values.push_back({captionOf(field.caption), *value});
    }
    if (!whole) return std::nullopt;
    return values;
}

// Puts each field the dialog may change into the object; the first put that failed, after
// which the object must not be stored. A field the record lacks is left as the object holds it.
template <class Object>
[[nodiscard]] ServerResult writeFields(Object& object, std::span<const RecordField<Object>> fields,
                                       const StoredValues& values)
{
    FirstFailure puts;
    for (const RecordField<Object>& field : fields)
        if (field.write)
            if (const QString* value = valueOf(values, captionOf(field.caption)))
                puts.add(field.write(object, *value));
    return puts.take();
}

// The captions of the identity fields whose values differ between two records.
template <class Object>
[[nodiscard]] QStringList identityChanges(std::span<const RecordField<Object>> fields,
                                          const StoredValues& loaded, const StoredValues& held)
{
    QStringList changed;
    for (const RecordField<Object>& field : fields) {
        if (!field.identity) continue;
        const QString caption = captionOf(field.caption);
        const QString* was = valueOf(loaded, caption);
        const QString* now = valueOf(held, caption);
        if ((was == nullptr) != (now == nullptr) || (was && *was != *now))
            changed.push_back(caption);
    }
    return changed;
}

// The record as a dialog stores it: what it loaded, with only the values the user changed
// (those that differ between what it showed and what it shows now) replaced. A value the
// dialog shows in a form of its own (a flag of 2 shown ticked) is thus stored as loaded.
[[nodiscard]] StoredValues touchedOnly(const StoredValues& loaded, const StoredValues& shown,
                                       const StoredValues& now);

// The box of `form` named `box` given the room; a name no box of the form has is a fault of
// the kind's table, which stops here rather than leave a box without its room.
void setFieldRoom(QWidget& form, std::string_view box, const FieldRoom& room);
// Gives each box of `form` that a field names the field's room.
template <class Object>
void setFieldRooms(QWidget& form, std::span<const RecordField<Object>> fields)
{
    for (const RecordField<Object>& field : fields)
        if (!field.box.empty()) setFieldRoom(form, field.box, *field.room);
}

// An identity field as a question about a record made anew calls it.
template <class Object>
constexpr RecordField<Object> toldAs(RecordField<Object> field, std::string_view told)
{
    field.told = told;
    return field;
}

// Where the server keeps nothing that tells a record made anew under the key (no number it
// gives each record, no time it was made), the identity fields are the parts a client gives a
// record when it makes it (a description, the file it reads). The server's record is taken
// for another when none of those the loaded record held (a field loaded empty tells nothing)
// keeps its value; a change of only some is another client's edit, which the store weighs as
// such. The question, whose Yes replaces the other record (`replaces`) or stores the changes
// made here to it; nothing when one of them remains.
struct IdentityValue {
    QString told;
    const QString* loaded;
    const QString* held;
};
[[nodiscard]] std::optional<ui::MessageBoxRequest>
noIdentityRemainsQuestion(const QString& what, const std::vector<IdentityValue>& identity,
                          bool replaces);
template <class Object>
[[nodiscard]] std::optional<ui::MessageBoxRequest>
noIdentityRemainsQuestion(const QString& what, std::span<const RecordField<Object>> fields,
                          const StoredValues& loaded, const StoredValues& held, bool replaces)
{
    std::vector<IdentityValue> identity;
    for (const RecordField<Object>& field : fields)
        if (field.identity)
            identity.push_back(
                {field.told.empty() ? captionOf(field.caption).toLower() : captionOf(field.told),
                 valueOf(loaded, captionOf(field.caption)),
                 valueOf(held, captionOf(field.caption))});
    return noIdentityRemainsQuestion(what, identity, replaces);
}

// A record the desk holds as a struct of its own, not as an object of the server's (the
// entries a page's note gains and the note they go in front of): each field a text member of
// the struct, so that the values it is weighed by and the record a merge makes come from the
// one table too.
template <class Record, QString Record::*Member>
constexpr RecordField<Record> memberField(std::string_view caption)
{
    return {caption,
            FieldMerge::Weighed,
            false,
            nullptr,
            {},
            [](Record& record) -> std::optional<QString> { return record.*Member; },
            [](Record& record, const QString& text) {
                record.*Member = text;
                return ServerResult(win::S_OK);
            }};
}
template <class Record>
[[nodiscard]] StoredValues memberValues(Record record, std::span<const RecordField<Record>> fields)
{
    return readFields<Record>(record, fields).value_or(StoredValues{});
}
// The record holding `values`; a member they lack is left empty.
template <class Record>
[[nodiscard]] Record withMemberValues(std::span<const RecordField<Record>> fields,
                                      const StoredValues& values)
{
    Record record{};
    (void)writeFields<Record>(record, fields, values);
    return record;
}

// Where several dialogs edit a record's fields (a report profile's archive settings, its
// overlay), a field names its box with the box's form: "frmReportArchive.edtDescription".
// The form and the box of such a name; nothing for a name without its form.
struct FormBox {
    std::string_view form;
    std::string_view box;
};
[[nodiscard]] constexpr std::optional<FormBox> formBoxOf(std::string_view name)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return FormBox{name.substr(0, dot), name.substr(dot + 1)};
}
// Gives each box of `form` that a field names with the form's name the field's room. A form
// none of whose boxes a field names is a fault of its caller, which stops here.
[[nodiscard]] bool formNamed(const QWidget& form, std::string_view name);
void noFieldOfForm(const QWidget& form);
template <class Object>
void setFormFieldRooms(QWidget& form, std::span<const RecordField<Object>> fields)
{
    bool named = false;
    for (const RecordField<Object>& field : fields)
        if (const std::optional<FormBox> box = formBoxOf(field.box);
            box && formNamed(form, box->form)) {
            setFieldRoom(form, box->box, *field.room);
            named = true;
        }
    if (!named) noFieldOfForm(form);
}

} // namespace desk

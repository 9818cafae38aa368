#pragma once
// The fields of a kind of record, declared once by the kind (RecordKind.h) as a table of
// RecordField: what the store compares each by, the width of its box, how it is read from and
// written to the automation object, and how two clients' changes to it meet. The store's
// read and write, the widths the dialogs give their boxes and the tests' width rows are
// derived from that table, so a field is added in one place.
//
// A field is read as the object holds it (a flag as its number, a level as its text), never
// as the dialog shows it: a value the dialog cannot show (a flag of 2, a level the desk does
// not know) is compared and written back as loaded unless the user changes it.
#include "desk/common/BoxWidth.h"
#include "desk/server/AutomationText.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/ServerCall.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class QWidget;

namespace desk {

// How two clients' changes to one field meet.
enum class FieldMerge {
    // Compared value by value: another client's change survives, a change both made is asked
    // about, and this dialog's own change is written.
    ValueByValue,
    // The server sets it (when a password was last set): read and compared as the server's,
    // never written.
    ServerSet,
    // Compared as one value, and stored with the object that holds it, never put into another
    // (an export template's fields, which go to the server with their template): the kind
    // writes whichever object holds the merged value.
    WithObject,
};

// What a read of one field brought: its value, or nothing and what the failed call said of
// itself ("" when it said only that it failed), for the box that reports the failure to end with.
struct FieldValue {
    std::optional<QString> value;
    // Why there is none: the failed call whole (none for a read that says only whether it was
    // answered).
    std::optional<ServerFailure> failure = std::nullopt;
};

// How a field is read: through a read that says what a failure said, or one that says only
// whether it was answered (a value the desk holds, which no call reads, or a read that could
// not tell more).
template <class Object> class FieldReader {
public:
    using Explained = FieldValue (*)(Object&);
    using Bare = std::optional<QString> (*)(Object&);
    constexpr FieldReader() = default;
    constexpr FieldReader(std::nullptr_t) {}
    constexpr FieldReader(Explained read) : explained_(read) {}
    constexpr FieldReader(Bare read) : bare_(read) {}
    [[nodiscard]] constexpr explicit operator bool() const
    {
        return explained_ != nullptr || bare_ != nullptr;
    }
    [[nodiscard]] FieldValue operator()(Object& object) const
    {
        if (explained_) return explained_(object);
        return {bare_(object)};
    }

private:
    Explained explained_ = nullptr;
    Bare bare_ = nullptr;
};

// The value a call read as a field's value, or the failed call's failure.
template <class T> [[nodiscard]] FieldValue fieldValueOf(ServerValue<T> read)
{
    if (read.failed()) return {std::nullopt, read.failure()};
    if constexpr (std::same_as<T, QString>)
        return {read.take()};
    else
        return {QString::number(read.value())};
}

template <class Object> struct RecordField {
    // What the store and its questions name the field by: the caption of its control.
    std::string_view caption;
    FieldMerge merge = FieldMerge::ValueByValue;
    // It tells the record loaded from one made anew under its key (a user's name).
    bool identity = false;
    // The width the field table gives it, and the name of the dialog's box that edits it
    // (none where no text box does).
    const FieldWidth* width = nullptr;
    std::string_view box = {};
    // Nothing, and what the call said, when the object did not answer.
    FieldReader<Object> read = nullptr;
    // Null for a field not put into the object (the server sets it, or it goes with its
    // object).
    ServerResult (*write)(Object&, const QString&) = nullptr;
    // With identity, for a kind that takes the server's record for another only when nothing
    // that identified the loaded one remains (identityQuestion below): the items of the value that
    // identify the record (null: the value whole), and what the question names them by (empty:
    // the caption).
    QStringList (*identityItems)(const QString& value) = nullptr;
    std::string_view identityName = {};
};

// A field table is whole: every field read, written exactly when the dialog may change it,
// and every box given its width.
template <class Object> consteval bool wholeFields(std::span<const RecordField<Object>> fields)
{
    for (const RecordField<Object>& field : fields) {
        if (field.caption.empty() || !field.read) return false;
        if ((field.merge == FieldMerge::ValueByValue) != (field.write != nullptr)) return false;
        if (!field.box.empty() && (!field.width || !field.width->isText())) return false;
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
constexpr RecordField<Object> textField(std::string_view caption, const FieldWidth* width = nullptr,
                                        std::string_view box = {}, bool identity = false)
{
    return {caption,
            FieldMerge::ValueByValue,
            identity,
            width,
            box,
            +[](Object& object) { return fieldValueOf(serverRead(object, Get)); },
            [](Object& object, const QString& text) {
                return serverInvoke(object, Put, toBstr(text).get());
            }};
}

namespace detail {
template <class I, class N> N putValueType(win::HRESULT (I::*)(N));
} // namespace detail

// A number member, compared as its decimal text; with no put, one the server sets. A number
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
    return {caption,  Put == nullptr ? FieldMerge::ServerSet : FieldMerge::ValueByValue,
            identity, nullptr,
            {},       +[](Object& object) { return fieldValueOf(serverRead(object, Get)); },
            write};
}

[[nodiscard]] inline QString captionOf(const std::string_view caption)
{
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

// The record as the object holds it, in the table's order: nothing unless every field was
// read (a value not read is no blank to compare or store), and then what the first read that
// failed said, for the box that reports it.
struct FieldsRead {
    std::optional<StoredValues> values;
    // The failure of the first read that failed, when one did.
    std::optional<ServerFailure> failure;
};
template <class Object>
[[nodiscard]] FieldsRead readFieldValues(Object& object,
                                         std::span<const RecordField<Object>> fields)
{
    FieldsRead read{StoredValues{}, std::nullopt};
    bool whole = true;
    for (const RecordField<Object>& field : fields) {
        FieldValue value = field.read(object);
        if (!value.value) {
            if (whole) read.failure = std::move(value.failure);
            whole = false;
            continue;
        }
        read.values->push_back({captionOf(field.caption), std::move(*value.value)});
    }
    if (!whole) read.values.reset();
    return read;
}
template <class Object>
[[nodiscard]] std::optional<StoredValues> readFields(Object& object,
                                                     std::span<const RecordField<Object>> fields)
{
    return readFieldValues<Object>(object, fields).values;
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

// The record as a dialog stores it: what it loaded, with only the values the user changed
// (those that differ between what it showed and what it shows now) replaced. A value the
// dialog shows in a form of its own (a flag of 2 shown ticked) is thus stored as loaded.
[[nodiscard]] StoredValues touchedOnly(const StoredValues& loaded, const StoredValues& shown,
                                       const StoredValues& now);

// The box of `form` named `box` given the width; a name no box of the form has is a fault of
// the kind's table, which stops here rather than leave a box without its width.
void setFieldWidth(QWidget& form, std::string_view box, const FieldWidth& width);
// Gives each box of `form` that a field names the field's width.
template <class Object>
void setFieldWidths(QWidget& form, std::span<const RecordField<Object>> fields)
{
    for (const RecordField<Object>& field : fields)
        if (!field.box.empty()) setFieldWidth(form, field.box, *field.width);
}

// A box given its width by a kind's field table carries the characters of that width under
// this property, so that a check of every form finds the box declared there.
inline constexpr char kFieldTableLimitProperty[] = "fieldTableLimit";

// A field that holds a row per item (a master index's report assignments, its prompts),
// each row compared on its own under a key of its own that begins with the caption. The rows
// go to the server with their object, which the kind writes whole.
template <class Object> struct RecordRows {
    std::string_view caption;
    // Its rows' keys tell the record loaded from one made anew under its key.
    bool identity = false;
    std::string_view identityName = {};
    // Keyed as above; nothing when the object did not answer.
    std::optional<StoredValues> (*read)(Object&) = nullptr;
};

template <class Object> consteval bool wholeRows(std::span<const RecordRows<Object>> rows)
{
    for (const RecordRows<Object>& row : rows)
        if (row.caption.empty() || !row.read) return false;
    return true;
}

// The record as the object holds it: the fields in the table's order, then each field's rows;
// nothing unless all was read.
template <class Object>
[[nodiscard]] std::optional<StoredValues> readFields(Object& object,
                                                     std::span<const RecordField<Object>> fields,
                                                     std::span<const RecordRows<Object>> rows)
{
    std::optional<StoredValues> values = readFields<Object>(object, fields);
    for (const RecordRows<Object>& row : rows) {
        if (!values) return std::nullopt;
        const std::optional<StoredValues> read = row.read(object);
        if (!read) return std::nullopt;
        values->insert(values->end(), read->begin(), read->end());
    }
    return values;
}

// The keys of the rows of `rows` that `values` holds.
[[nodiscard]] QStringList rowKeys(std::string_view rows, const StoredValues& values);

// A record is distinguished from another by one of two rules, each declared by the kind's identity
// fields (and identity rows and lists):
// - made anew: where the server keeps nothing that marks a record made anew under its key (no
//   number it gives each record, no time it was made), the server's record is taken for another
//   only when none of the identity items the loaded record had (an item left blank says
//   nothing) is on the server still; a change of only some of them is another client's edit, which
//   the store compares as such. identityQuestion below is the one maker of that question.
// - changed: where the record is renamed by an identity field (a user's name), any identity
//   field changed is found: identityChanges, next.

// The captions of the identity fields whose values differ between two records.
template <class Object>
[[nodiscard]] QStringList identityChanges(std::span<const RecordField<Object>> fields,
                                          const StoredValues& loaded, const StoredValues& onServer)
{
    QStringList changed;
    for (const RecordField<Object>& field : fields) {
        if (!field.identity) continue;
        const QString caption = captionOf(field.caption);
        const QString* was = valueOf(loaded, caption);
        const QString* now = valueOf(onServer, caption);
        if ((was == nullptr) != (now == nullptr) || (was && *was != *now))
            changed.push_back(caption);
    }
    return changed;
}

// What of one identity field identified the record loaded and identifies the server's record now.
struct IdentityItems {
    QString name;         // as the question names it: "criteria's fields"
    QStringList loaded;   // in the record the dialog loaded
    QStringList onServer; // in the server's record now
};

// The names of the identity items of which nothing remains, when nothing of any remains (the
// record is another, made anew); empty when an item remains or none was loaded.
[[nodiscard]] QStringList identityGone(const std::vector<IdentityItems>& items);

// The question when the server's record may be another made anew under the key, named by
// the identity items of which nothing remains; nothing when an item remains. `replaces`: Yes
// replaces the other record whole, else stores this dialog's changes to it.
[[nodiscard]] std::optional<ui::MessageBoxRequest>
identityQuestion(const QString& what, const std::vector<IdentityItems>& items, bool replaces);

// A kind's identity fields, then its identity rows, as the question compares them.
template <class Object>
[[nodiscard]] std::vector<IdentityItems>
identityItemsOf(std::span<const RecordField<Object>> fields,
                std::span<const RecordRows<Object>> rows, const StoredValues& loaded,
                const StoredValues& onServer)
{
    std::vector<IdentityItems> items;
    for (const RecordField<Object>& field : fields) {
        if (!field.identity) continue;
        const auto of = [&](const StoredValues& values) {
            const QString* value = valueOf(values, captionOf(field.caption));
            if (!value) return QStringList{};
            return field.identityItems ? field.identityItems(*value) : QStringList{*value};
        };
        items.push_back({captionOf(field.identityName.empty() ? field.caption : field.identityName),
                         of(loaded), of(onServer)});
    }
    for (const RecordRows<Object>& row : rows)
        if (row.identity)
            items.push_back({captionOf(row.identityName.empty() ? row.caption : row.identityName),
                             rowKeys(row.caption, loaded), rowKeys(row.caption, onServer)});
    return items;
}

template <class Object>
[[nodiscard]] std::vector<IdentityItems>
identityItemsOf(std::span<const RecordField<Object>> fields, const StoredValues& loaded,
                const StoredValues& onServer)
{
    return identityItemsOf<Object>(fields, {}, loaded, onServer);
}

// A list of names an object holds (a group's members, a user's report groups), declared by a
// kind whose record is such a list, or holds one beside its fields. Each name is compared on its
// own: names another client added or took away meanwhile stay as he left them and this
// dialog's moves go over them; two lists have nothing to clash over, so nothing is asked.
template <class Object> struct MemberList {
    // What the store's questions call the names ("members", "report profiles").
    std::string_view caption;
    // It tells the record loaded from one made anew under its key: a server's list that keeps
    // none of the names loaded is another record's.
    bool identity = false;
    // The names as the object holds them; nothing unless read whole.
    std::optional<QStringList> (*read)(Object&) = nullptr;
    // Puts one name into the object (sent with the object's store).
    ServerResult (*assign)(Object&, const QString&) = nullptr;
    // Either takes one name out of the object, the others left as it holds them...
    ServerResult (*unassign)(Object&, const QString&) = nullptr;
    // ...or empties it, every name of the record then put in again.
    ServerResult (*clear)(Object&) = nullptr;
};

// A list is whole: named, read, and put back one way.
template <class Object> consteval bool wholeList(const MemberList<Object>& list)
{
    return !list.caption.empty() && list.read && list.assign &&
           ((list.unassign != nullptr) != (list.clear != nullptr));
}

template <class Object, std::size_t N>
consteval bool wholeLists(const MemberList<Object> (&lists)[N])
{
    for (const MemberList<Object>& list : lists)
        if (!wholeList(list)) return false;
    return N > 0;
}

// Whether `names` holds `name`, trailing blanks aside (the server pads the names it lists).
[[nodiscard]] bool holdsName(const QStringList& names, const QString& name);

// Puts the record's names into an object that holds `onServer`: only the names added and taken
// away are moved, or the object is emptied and filled again. The first move the object
// refused, after which it must not be stored: the list would go without it, and read as
// stored.
template <class Object>
[[nodiscard]] ServerResult writeMembers(Object& object, const MemberList<Object>& list,
                                        const QStringList& onServer, const QStringList& record)
{
    if (list.clear) {
        FirstFailure puts;
        puts.add(list.clear(object));
        for (const QString& name : record)
            puts.add(list.assign(object, name));
        return puts.take();
    }
    for (const QString& name : record)
        if (!holdsName(onServer, name))
            if (ServerResult moved = list.assign(object, name); moved.failed()) return moved;
    for (const QString& name : onServer)
        if (!holdsName(record, name))
            if (ServerResult moved = list.unassign(object, name); moved.failed()) return moved;
    return ServerResult(win::S_OK);
}

// What a kind whose record is one list of names would otherwise write out: the record is the
// names, compared as they are, under no rule of the dialog's.
struct ListRecord {
    using Record = QStringList;
    [[nodiscard]] static QStringList members(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const QStringList& members)
    {
        return members;
    }
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
};

// A declared list as an identity item (none unless it tells the record).
template <class Object>
[[nodiscard]] std::vector<IdentityItems> identityItemsOf(const MemberList<Object>& list,
                                                         const QStringList& loaded,
                                                         const QStringList& onServer)
{
    if (!list.identity) return {};
    return {{captionOf(list.caption), loaded, onServer}};
}

// A table of numbered settings a record holds in columns of the same rows (a level's command
// flags, for local and for remote access): each cell a value of its own, named by its row and
// its column, so that a setting another client changed meanwhile survives and one both
// changed is asked about. A row the dialog offers by name is compared as on or off (any number
// but 0 is on) and merged as the 1 or 0 its check writes; any other row is compared and stored
// by its number as stored ("Setting 12 (local)"), so a setting the dialog does not offer goes
// back as the server holds it. `Row` names an offered row: its `text` and its `slot`.
template <class Record, class Row, std::size_t N> struct SettingTable {
    struct Column {
        // What follows a row's name in the names of its cells (" (local)").
        std::string_view caption;
        std::array<std::int32_t, N> Record::*cells;
    };
    std::span<const Row> named;
    std::span<const Column> columns;
};

// A cell of a row the dialog does not offer, by its number.
[[nodiscard]] QString unnamedSetting(std::size_t slot, const QString& column);

// The record's cells as the store compares them, column by column.
template <class Record, class Row, std::size_t N>
[[nodiscard]] StoredValues settingValues(const SettingTable<Record, Row, N>& table,
                                         const Record& record)
{
    StoredValues out;
    for (const auto& column : table.columns) {
        const QString in = captionOf(column.caption);
        const std::array<std::int32_t, N>& cells = record.*column.cells;
        std::array<bool, N> offered{};
        for (const Row& row : table.named) {
            const auto slot = static_cast<std::size_t>(row.slot);
            offered[slot] = true;
            out.push_back({QString::fromLatin1(row.text) + in,
                           cells[slot] != 0 ? QStringLiteral("1") : QStringLiteral("0")});
        }
        for (std::size_t slot = 0; slot < N; ++slot)
            if (!offered[slot])
                out.push_back({unnamedSetting(slot, in), QString::number(cells[slot])});
    }
    return out;
}

// A flag as a check leaves it: one already on or off as the check says keeps its number, so a
// flag stored as 5 or -1 that nobody unticked goes back as stored, not as the 1 a check writes.
[[nodiscard]] constexpr std::int32_t checkedFlag(std::int32_t stored, bool on)
{
    return (stored != 0) == on ? stored : (on ? 1 : 0);
}

// Puts the compared values into the record's cells; a cell the values lack keeps the record's,
// and an offered cell its number unless turned on or off (checkedFlag).
template <class Record, class Row, std::size_t N>
void mergeSettings(const SettingTable<Record, Row, N>& table, Record& record,
                   const StoredValues& values)
{
    for (const auto& column : table.columns) {
        const QString in = captionOf(column.caption);
        std::array<std::int32_t, N>& cells = record.*column.cells;
        for (const Row& row : table.named)
            if (const QString* value = valueOf(values, QString::fromLatin1(row.text) + in)) {
                std::int32_t& cell = cells[static_cast<std::size_t>(row.slot)];
                cell = checkedFlag(cell, *value == QLatin1String("1"));
            }
        for (std::size_t slot = 0; slot < N; ++slot)
            if (const QString* value = valueOf(values, unnamedSetting(slot, in)))
                cells[slot] = value->toInt();
    }
}

// An identity field as a question about a record made anew calls it.
template <class Object>
constexpr RecordField<Object> namedAs(RecordField<Object> field, std::string_view name)
{
    field.identityName = name;
    return field;
}

// A record the desk holds as a struct of its own, not as an object of the server's (the
// entries a page's note gains and the note they go in front of): each field a text member of
// the struct, so that the values it is compared by and the record a merge makes come from the
// one table too.
template <class Record, QString Record::*Member>
constexpr RecordField<Record> memberField(std::string_view caption)
{
    return {caption,
            FieldMerge::ValueByValue,
            false,
            nullptr,
            {},
            +[](Record& record) -> std::optional<QString> { return record.*Member; },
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
// Gives each box of `form` that a field names with the form's name the field's width. A form
// none of whose boxes a field names is a fault of its caller, which stops here.
[[nodiscard]] bool formNamed(const QWidget& form, std::string_view name);
void noFieldOfForm(const QWidget& form);
template <class Object>
void setFormFieldWidths(QWidget& form, std::span<const RecordField<Object>> fields)
{
    bool named = false;
    for (const RecordField<Object>& field : fields)
        if (const std::optional<FormBox> box = formBoxOf(field.box);
            box && formNamed(form, box->form)) {
            setFieldWidth(form, box->box, *field.width);
            named = true;
        }
    if (!named) noFieldOfForm(form);
}

} // namespace desk

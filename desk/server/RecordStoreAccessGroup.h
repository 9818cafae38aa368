#pragma once
// The members and description of a page or user access group as the record store compares
// them: the description as one value, each member as a value of its own ("Member CLERK"),
// so that members another administrator added or removed meanwhile stay as he left them
// and this dialog's moves go over them. A group another client deleted is created again
// only when the user says so, as the member dialogs always did; a new group (the new access
// group dialogs) is opened as one the server did not hold, and stored through the object its
// Create member made.
#include "desk/common/UserOpeners.h"
#include "desk/server/Handles.h"
#include "desk/server/RecordStore.h"
#include "desk/server/ServerResult.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string_view>

class QWidget;

namespace desk {

class clsServer;

struct AccessGroupKey {
    AccessGroupKind kind = AccessGroupKind::Page;
    QString name;
};

struct AccessGroupRecord {
    QString description;
    QStringList members;
};

// Rebuilds a group object from the record and stores it: the result of the first step the
// object refused, else of its Update.
using AccessGroupSave = std::function<ServerResult(const AccessGroupRecord&)>;

// A group as the server holds it now, read through its exact lookup: Listed with its
// record and its save bound; Missing when the server holds no group of the name; Unknown
// (with what the read said of itself) when the lookup, the description or the member list
// could not be read whole (Unknown without a logon).
struct AccessGroupRead {
    Listing listing = Listing::Unknown;
    AccessGroupRecord record;
    AccessGroupSave save;
    // The lookup or read that failed, when one did.
    std::optional<ServerFailure> failure;
};
[[nodiscard]] AccessGroupRead readAccessGroup(const clsServer& server, AccessGroupKind kind,
                                              const QString& name);

// A new group object of the name, made by the group's Create member: its save; the result of
// the Create call (its status -2: the server holds the name in any letter case).
struct AccessGroupMade {
    ServerResult result{win::S_OK};
    AccessGroupSave save;
};
[[nodiscard]] AccessGroupMade createAccessGroup(const clsServer& server, AccessGroupKind kind,
                                                const QString& name);

// A page or a user access group object, whichever the key names: its description and
// members are read and put alike through either.
struct AccessGroupObject;
namespace accessgroup {
[[nodiscard]] std::optional<QString> readDescription(AccessGroupObject& group);
[[nodiscard]] ServerResult writeDescription(AccessGroupObject& group, const QString& text);
[[nodiscard]] std::optional<QStringList> readMembers(AccessGroupObject& group);
[[nodiscard]] ServerResult addMember(AccessGroupObject& group, const QString& member);
[[nodiscard]] ServerResult removeAll(AccessGroupObject& group);
} // namespace accessgroup

struct AccessGroupContext {
    qvlink::IClient& client;
    // The group object the dialog loaded or made, bound for its Update: what creates it
    // (again).
    AccessGroupSave loadedSave;
    // The dialog's text for a group that could not be read.
    QString lookupFailure;
    // The group object the store's read found, bound for its Update: the write stores
    // through it, so that storing reads the group from the server no second time.
    AccessGroupSave storedSave = {};
};

struct AccessGroupTraits {
    using Record = AccessGroupRecord;
    using Key = AccessGroupKey;
    using Context = AccessGroupContext;
    static constexpr std::string_view kind = "access group members";
    static constexpr RecordHooks hooks{.recreatable = true,
                                       .madeAnew = MadeAnew::Merged,
                                       .ownLogon = true,
                                       .fields = true,
                                       .memberLists = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    // The server keeps nothing that tells a group made anew under the name: one whose
    // description and members are all other than loaded is taken for another.
    static constexpr RecordField<AccessGroupObject> fields[] = {
        {"Description", FieldMerge::ValueByValue, true, &widths::GroupDescription, "edtDescription",
         &accessgroup::readDescription, &accessgroup::writeDescription},
    };
    // Put back whole: emptied, and every member added again.
    static constexpr MemberList<AccessGroupObject> lists[] = {
        {.caption = "members",
         .identity = true,
         .read = &accessgroup::readMembers,
         .assign = &accessgroup::addMember,
         .clear = &accessgroup::removeAll},
    };

    [[nodiscard]] static QString what(const Key& key);
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& key);
    [[nodiscard]] static StoredValues values(const Record& record);
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values);
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& onServer, const Key& key);
    [[nodiscard]] static ServerResult write(Context& context, const Key& key, const Record& record);
};

// Gives the boxes of a group's dialog the widths of the fields they edit.
void setAccessGroupWidths(QWidget& form);

} // namespace desk

#pragma once
// What a kind of record declares for the record store (RecordStore.h): its types, its name,
// how it is read, compared and written, and which of the store's optional steps it takes. The
// steps are values of one struct set by name, so a kind says of each whether it takes it, a
// misspelt step does not compile, and a step turned on without its function (or with one of
// another signature), or a function whose step is left off, fails the kind's concept:
//
//   struct T {
//       using Record = ...;   using Key = ...;   using Context = ...;
//       static constexpr std::string_view kind = "security field";  // the table test's name
//       static constexpr RecordHooks hooks{.recreatable = true, .madeAnew = MadeAnew::Merged};
//       static QString what(const Key&);                        // "The security field DEPT"
//       static ServerRecord<Record> read(Context&, const Key&);         // the server's record now
//       static StoredValues values(const Record&);              // or members(): QStringList
//       static Record merged(const Record& edited, const StoredValues& values);
//       static std::optional<QString> rules(const Record&);     // the dialog's refusal of a
//                                                               // merged record
//       static ServerResult write(Context&, const Key&, const Record&);
//   };
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReadFault.h"
#include "desk/server/RecordFields.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>
#include <string_view>
#include <utility>

namespace desk {

// What a re-read found: the record (Listed), no record (Missing: only the server's own
// answer says so), or no answer (Unknown, with why).
template <class Record> struct ServerRecord {
    ServerRecord() = default;
    ServerRecord(Listing listing, std::optional<Record> record, ReadFault failure = {},
                 QString goneOwner = QString())
        : listing(listing), record(std::move(record)), failure(std::move(failure)),
          goneOwner(std::move(goneOwner))
    {
    }

    Listing listing = Listing::Unknown;
    std::optional<Record> record;
    ReadFault failure;
    // With Missing: what the record belongs to, when another client deleted that ("The user
    // CLERK"). Such a record is stored neither as it was nor anew: it would pass to whatever
    // is created later under the name.
    QString goneOwner;
};

// What a kind tells of a record made anew under the key of the one a dialog loaded. Every
// kind says which, with its reason beside it: left undeclared, the kind fails its concept, so
// a kind added later cannot forget that its key may be given again.
enum class MadeAnew {
    Undeclared,
    // The key never names another record while a dialog holds it (the one logon policy, a
    // page's note, the logged-on user's own list).
    NotReused,
    // The record holds nothing but values the store compares against the one loaded, each of
    // which a record made anew can only hold as a change would: the clash question already
    // asks about every value both changed, and nothing else tells the two apart.
    AsChanged,
    // Yes replaces the other record whole with the dialog's (an export template another user
    // saved under the name is theirs, not a version of the one loaded).
    Replaced,
    // Yes takes it for the one loaded, compared as usual: another client's change of what
    // tells them apart (a user's name) survives, and where both hold another value this
    // dialog's goes without a second question (Yes said to store the changes made here).
    Merged,
};

// The store's optional steps, each off unless the kind sets it.
struct RecordHooks {
    // A record another client deleted is created again when the user answers Yes; without
    // this, its store is refused.
    bool recreatable = false;
    // The user names the records the dialog makes anew, and the kind asks the server whether
    // it holds one of the name the way its dialogs check a name they are given:
    //   static NewNameCheck newKeyCheck(Context&, const Key&);
    // A record made anew is then not read again nor compared against one another client stored
    // meanwhile under the name (the two are different records): it replaces that one whole
    // only when the user answers Yes, and one the server could not say it holds or not is not
    // stored.
    bool newKeyCheck = false;
    // The key can be given again to another record once this one is deleted, and the kind
    // tells the record it loaded from one made anew under its key:
    //   static std::optional<ui::MessageBoxRequest>
    //   madeAnewQuestion(const Record& loaded, const Record& onServer, const Key&);
    // gives the question when the server's record may not be the one loaded. Nothing is
    // stored unless the user answers Yes, which then does what the kind declares. A kind
    // that asks nothing declares why (NotReused, AsChanged).
    MadeAnew madeAnew = MadeAnew::Undeclared;
    // The store goes over a logon that is not its context:
    //   static qvlink::IClient* logon(Context&);
    // (nullptr for a store that asks no server, such as what this computer keeps). A kind
    // whose context is the client goes over that without it.
    bool ownLogon = false;
    // The kind declares its fields as one whole table (RecordFields.h):
    //   static constexpr RecordField<Object> fields[] = {...};
    // from which its read and write, its dialog's box widths and the width test's rows come.
    bool fields = false;
    // The store goes over a report version's connection as well as its logon's:
    //   static qvlink::IReportVersion* version(Context&);
    // so that its failure box reports that connection lost as the report window does.
    bool overVersion = false;
    // The kind's record is a list of names, or holds lists beside its fields (RecordFields.h):
    //   static constexpr MemberList<Object> lists[] = {...};
    // each whole, from which its reads, its moves and its made-anew question come.
    bool memberLists = false;
};

template <class T>
concept ValueRecordTraits = requires(const typename T::Record& r, const StoredValues& v)
{
    {
        T::values(r)
        } -> std::same_as<StoredValues>;
    {
        T::merged(r, v)
        } -> std::same_as<typename T::Record>;
};
template <class T>
concept MemberRecordTraits = requires(const typename T::Record& r, const QStringList& m)
{
    {
        T::members(r)
        } -> std::same_as<QStringList>;
    {
        T::merged(r, m)
        } -> std::same_as<typename T::Record>;
};

namespace detail {

template <class T>
inline constexpr bool kHasNewKeyCheck = requires(typename T::Context& c, const typename T::Key& k)
{
    {
        T::newKeyCheck(c, k)
        } -> std::same_as<NewNameCheck>;
};
template <class T>
inline constexpr bool kHasMadeAnewQuestion = requires(const typename T::Record& r,
                                                      const typename T::Key& k)
{
    {
        T::madeAnewQuestion(r, r, k)
        } -> std::same_as<std::optional<ui::MessageBoxRequest>>;
};
template <class T> inline constexpr bool kHasLogon = requires(typename T::Context& c)
{
    {
        T::logon(c)
        } -> std::same_as<qvlink::IClient*>;
};
template <class T> inline constexpr bool kHasVersion = requires(typename T::Context& c)
{
    {
        T::version(c)
        } -> std::same_as<qvlink::IReportVersion*>;
};

template <class T> inline constexpr bool kHasFields = requires
{
    wholeFields(T::fields);
};
template <class T> consteval bool fieldsWhole()
{
    if constexpr (kHasFields<T>)
        return wholeFields(T::fields);
    else
        return true;
}

template <class T> inline constexpr bool kHasLists = requires
{
    wholeLists(T::lists);
};
template <class T> consteval bool listsWhole()
{
    if constexpr (kHasLists<T>)
        return wholeLists(T::lists);
    else
        return true;
}

// Each step is on exactly when its function is declared as the step says.
template <class T>
inline constexpr bool kNewKeyCheckMatches = T::hooks.newKeyCheck == kHasNewKeyCheck<T>;
template <class T>
inline constexpr bool kAsksMadeAnew =
    T::hooks.madeAnew == MadeAnew::Replaced || T::hooks.madeAnew == MadeAnew::Merged;
template <class T>
inline constexpr bool kMadeAnewMatches =
    T::hooks.madeAnew != MadeAnew::Undeclared&& kAsksMadeAnew<T> == kHasMadeAnewQuestion<T>;
// A store over anything but the client names its logon.
template <class T>
inline constexpr bool kLogonMatches = T::hooks.ownLogon == kHasLogon<T> &&
                                      (T::hooks.ownLogon ||
                                       std::same_as<typename T::Context, qvlink::IClient>);
template <class T> inline constexpr bool kVersionMatches = T::hooks.overVersion == kHasVersion<T>;

// A field table is declared exactly when the kind says so, and whole.
template <class T>
inline constexpr bool kFieldsMatch = T::hooks.fields == kHasFields<T>&& fieldsWhole<T>();

// Member lists are declared exactly when the kind says so, and whole.
template <class T>
inline constexpr bool kListsMatch = T::hooks.memberLists == kHasLists<T>&& listsWhole<T>();

template <class T>
inline constexpr bool kStepsMatch = kNewKeyCheckMatches<T>&& kMadeAnewMatches<T>&&
    kLogonMatches<T>&& kFieldsMatch<T>&& kVersionMatches<T>&& kListsMatch<T>;

} // namespace detail

template <class T>
concept RecordKindMembers = requires(typename T::Context& c, const typename T::Key& k,
                                     const typename T::Record& r)
{
    {
        T::kind
        } -> std::convertible_to<std::string_view>;
    {
        T::hooks
        } -> std::same_as<const RecordHooks&>;
    {
        T::what(k)
        } -> std::same_as<QString>;
    {
        T::read(c, k)
        } -> std::same_as<ServerRecord<typename T::Record>>;
    {
        T::rules(r)
        } -> std::same_as<std::optional<QString>>;
    {
        T::write(c, k, r)
        } -> std::same_as<ServerResult>;
};

template <class T>
concept MergedRecord = ValueRecordTraits<T> || MemberRecordTraits<T>;

template <class T>
concept RecordKind = RecordKindMembers<T> && MergedRecord<T> && detail::kStepsMatch<T>;

// The logon a kind's store goes over.
template <RecordKind T> [[nodiscard]] qvlink::IClient* storeLogon(typename T::Context& context)
{
    if constexpr (T::hooks.ownLogon)
        return T::logon(context);
    else
        return &context;
}

// The connections a kind's store goes over, which its failure boxes report.
template <RecordKind T> [[nodiscard]] CallRoute storeRoute(typename T::Context& context)
{
    if constexpr (T::hooks.overVersion)
        return {storeLogon<T>(context), T::version(context)};
    else
        return {storeLogon<T>(context)};
}

} // namespace desk

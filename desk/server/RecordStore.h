#pragma once
// The one way a dialog stores a record it loaded: the server keeps no version of a record,
// so every store of the desk goes through the same steps, none left out.
//
//   RecordStore<T> store = RecordStore<T>::opened(key, loaded);   // what the dialog loaded
//   StoreAnswer answer = store.store(context, edited, ask);
//
// store() reads the record again (a re-read that fails stores nothing), checks that the
// server still holds it (one deleted meanwhile is not brought back; one another client
// added meanwhile, where this dialog makes a new one, is merged as a change of theirs),
// compares the three states value by value or member by member (ChangedElsewhere: the other
// client's changes survive, a value both changed is asked about), runs the dialog's own
// rules on the merged record (a merge can join two changes each allowed alone into one the
// dialog refuses), and only then writes, reading the store's status. What a kind of record
// declares, and the optional steps it may take, are in RecordKind.h.
// A record whose owner (a user, a profile) another client deleted is read as Missing with
// `goneOwner` naming the owner, and is stored neither again nor anew.
// The failures a store reports come back as one box; the dialog stays open on them. A box of a
// store the server refused, or of a record it would not read again, is the failure presenter's
// (FailureBox.h): it reports the store's connection lost, or the logon ended, as every window
// does.
#include "desk/server/FailureBox.h"
#include "desk/server/LogonEnded.h"
#include "desk/server/RecordKind.h"
#include "desk/server/RecordKinds.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace desk {

enum class StoreOutcome {
    Stored,           // the merged record was written
    NothingToStore,   // the server holds the merged record already: nothing was sent
    Cancelled,        // the user cancelled the clash question: nothing was stored
    RereadFailed,     // the record could not be read again: nothing was stored
    DeletedElsewhere, // another client deleted it: nothing was stored
    RulesBroken,      // the merged record breaks the dialog's rules: nothing was stored
    Refused,          // the server refused the write
    // The server refused the write as it has ended the logon: the box (ending with the
    // sentence that says so) is what the dialog shows, never a text of its own for a status
    // that no later try can mend.
    LogonEnded,
    // The write was sent and its answer never came (the connection dropped, the reply was
    // cut short): the server may have stored it. The box (saying so) is what the dialog shows,
    // never a text of its own that would report the write as refused or offer to send it again.
    Unanswered,
};

struct [[nodiscard]] StoreAnswer {
    StoreOutcome outcome = StoreOutcome::Stored;
    // The box the dialog shows (none after Stored, NothingToStore and Cancelled).
    std::optional<ui::MessageBoxRequest> box;
    // After Refused or LogonEnded: the write's HRESULT and status, for a dialog that tells
    // statuses apart.
    win::HRESULT hr = win::S_OK;
    std::int32_t status = 0;
    // After Stored and NothingToStore, for a record compared value by value: the values the
    // server holds by then (the merge of both clients' changes), which a dialog that stays
    // open goes on from when it cannot read the record back.
    std::optional<StoredValues> values{};
    // The sentence saying the server has ended the logon, when it has ("" otherwise): the
    // box ends with it, and so must a dialog's own text in place of the box.
    QString logonEnd = QString();
    // The connections the store went over; a dialog's own text in place of the box is reported
    // through them as the box is.
    CallRoute route = CallRoute();
    [[nodiscard]] QString boxText(const QString& text) const { return failureText(text, route); }
    // After DeletedElsewhere: what another client deleted is the record's owner, which the
    // box names.
    bool ownerGone = false;
    // A failure's box in its parts (`box` shows them joined), for a caller that says more of
    // the failure: none for a box about no failed call (a record another client deleted, a
    // rule the merge broke).
    std::optional<FailureParts> parts = std::nullopt;
    // The box in its parts; one about no failed call is its first line alone.
    [[nodiscard]] std::optional<FailureParts> boxParts() const
    {
        if (parts) return parts;
        if (box) return failureSaying(*box);
        return std::nullopt;
    }
    [[nodiscard]] bool stored() const
    {
        return outcome == StoreOutcome::Stored || outcome == StoreOutcome::NothingToStore;
    }
};

// The boxes of the gateway, one text each.
[[nodiscard]] ui::MessageBoxRequest deletedElsewhereBox(const QString& what);
[[nodiscard]] ui::MessageBoxRequest rulesBrokenBox(const QString& what, const QString& rule);
[[nodiscard]] FailureParts refusedStore(const QString& what, const ServerResult& write,
                                        const QString& failure, CallRoute route);
[[nodiscard]] ui::MessageBoxRequest refusedStoreBox(const QString& what, const ServerResult& write,
                                                    const QString& failure, CallRoute route);

template <RecordKind T> class RecordStore {
    // A kind off the list would be stored without the tests that walk the list trying it.
    static_assert(kListedKind<T>, "a kind of record is stored only once listed in RecordKinds.h");

public:
    using Record = typename T::Record;
    using Key = typename T::Key;
    using Context = typename T::Context;

    // A record as the dialog loaded it; nothing: the dialog makes a new one, which the
    // server did not hold when it began.
    [[nodiscard]] static RecordStore opened(Key key, std::optional<Record> loaded)
    {
        return RecordStore(std::move(key), std::move(loaded));
    }

    [[nodiscard]] const Key& key() const { return key_; }
    [[nodiscard]] const std::optional<Record>& loaded() const { return loaded_; }
    // A record the user sets whole over whatever the server holds, having read none of it (the
    // same flags given to several command security levels at once; a window that has no logon
    // to read again through): written as shown, its status and the logon's end reported as every
    // store's are. Nothing is compared, so only a dialog that says it sets the record whole
    // comes here.
    [[nodiscard]] StoreAnswer overwrite(Context& context, const Record& record,
                                        const QString& failure = QString()) const
    {
        return written(context, record, T::what(key_), failure);
    }
    // `failure`: the dialog's own text for a refused write ("Error Updating Security Field.").
    [[nodiscard]] StoreAnswer store(Context& context, const Record& edited, const Ask& ask,
                                    const QString& failure = QString()) const
    {
        const QString what = T::what(key_);
        // The re-read of a record made anew would answer for the name by another request
        // than the name check, whose failure then goes unseen: the name check alone decides.
        if constexpr (T::hooks.newKeyCheck) {
            if (!loaded_) return storedAnew(context, edited, what, ask, failure);
        }
        ServerRecord<Record> onServer = T::read(context, key_);
        if (onServer.listing == Listing::Missing && !onServer.goneOwner.isEmpty())
            return {.outcome = StoreOutcome::DeletedElsewhere,
                    .box = deletedElsewhereBox(onServer.goneOwner),
                    .ownerGone = true};
        if (onServer.listing == Listing::Unknown ||
            (onServer.listing == Listing::Listed && !onServer.record))
            return answerOver(context, {StoreOutcome::RereadFailed, std::nullopt},
                              rereadFailureOf(what, storeRoute<T>(context), onServer.failure));
        if (onServer.listing == Listing::Missing) {
            // A record this dialog makes anew is missing as it should be; one it loaded was
            // deleted by another client, and a store would bring it back unasked.
            // What the dialog edited alone passed its own checks before it came here.
            if (loaded_) {
                // A kind whose dialog may create the record again asks first.
                if constexpr (T::hooks.recreatable) {
                    if (ask(*recreateQuestion(Listing::Missing, what)) != ui::vbYes)
                        return {StoreOutcome::Cancelled, std::nullopt};
                } else {
                    return {StoreOutcome::DeletedElsewhere, deletedElsewhereBox(what)};
                }
            }
            return written(context, edited, what, failure);
        }
        // Once the user has said Yes to storing this dialog's changes to a record that may have
        // been made anew, no second question asks whether to: where both hold another value,
        // this dialog's goes (the other record's values were never a change of the loaded one).
        const Ask takeEdited = [](const ui::MessageBoxRequest&) { return ui::vbYes; };
        bool confirmed = false;
        if constexpr (detail::kAsksMadeAnew<T>) {
            if (loaded_) {
                if (const std::optional<ui::MessageBoxRequest> question =
                        T::madeAnewQuestion(*loaded_, *onServer.record, key_)) {
                    if (ask(*question) != ui::vbYes) return {StoreOutcome::Cancelled, std::nullopt};
                    if constexpr (T::hooks.madeAnew == MadeAnew::Replaced)
                        return written(context, edited, what, failure);
                    confirmed = true;
                }
            }
        }
        std::optional<Record> merged =
            merge(edited, *onServer.record, what, confirmed ? takeEdited : ask);
        if (!merged) return {StoreOutcome::Cancelled, std::nullopt};
        if (same(*merged, *onServer.record))
            return {StoreOutcome::NothingToStore, std::nullopt, win::S_OK, 0,
                    valuesOf(*onServer.record)};
        // The dialog's rules hold for what it stores, and a merge can join two changes each
        // allowed alone into one they refuse; a rule the server's record already broke
        // (stored before the rule, or by another program) is not this store's to refuse.
        if (const std::optional<QString> rule = T::rules(*merged);
            rule && !T::rules(*onServer.record))
            return {StoreOutcome::RulesBroken, rulesBrokenBox(what, *rule)};
        return written(context, *merged, what, failure);
    }

private:
    RecordStore(Key key, std::optional<Record> loaded)
        : key_(std::move(key)), loaded_(std::move(loaded))
    {
    }

    std::optional<Record> merge(const Record& edited, const Record& onServer, const QString& what,
                                const Ask& ask) const
    {
        if constexpr (ValueRecordTraits<T>) {
            // A record the dialog makes anew compares as loaded empty: every value another
            // client gave it meanwhile is a change of theirs.
            const StoredValues loaded = loaded_ ? T::values(*loaded_) : StoredValues{};
            const std::optional<StoredValues> values =
                valuesToStore(loaded, T::values(edited), T::values(onServer), what, ask);
            if (!values) return std::nullopt;
            return T::merged(edited, *values);
        } else {
            const QStringList loaded = loaded_ ? T::members(*loaded_) : QStringList{};
            return T::merged(edited,
                             mergeMembers(loaded, T::members(edited), T::members(onServer)));
        }
    }
    static std::optional<StoredValues> valuesOf(const Record& record)
    {
        if constexpr (ValueRecordTraits<T>)
            return T::values(record);
        else
            return std::nullopt;
    }
    static bool same(const Record& a, const Record& b)
    {
        if constexpr (ValueRecordTraits<T>)
            return T::values(a) == T::values(b);
        else
            return T::members(a) == T::members(b);
    }
    // A record made anew under a name the user gave it.
    StoreAnswer storedAnew(Context& context, const Record& edited, const QString& what,
                           const Ask& ask, const QString& failure) const
    {
        const NewNameCheck check = T::newKeyCheck(context, key_);
        if (check.unasked)
            return answerOver(context, {StoreOutcome::RereadFailed, std::nullopt},
                              failureSaying(*check.unasked));
        if (check.question && ask(*check.question) != ui::vbYes)
            return {StoreOutcome::Cancelled, std::nullopt};
        return written(context, edited, what, failure);
    }
    // The write and its status.
    StoreAnswer written(Context& context, const Record& record, const QString& what,
                        const QString& failure) const
    {
        const ServerResult result = T::write(context, key_, record);
        if (result.answered())
            return {StoreOutcome::Stored, std::nullopt, win::S_OK, 0, valuesOf(record)};
        const StoreOutcome outcome =
            result.sentUnanswered() ? StoreOutcome::Unanswered : StoreOutcome::Refused;
        return answerOver(context, {outcome, std::nullopt, result.hr(), result.istat()},
                          refusedStore(what, result, failure, storeRoute<T>(context)));
    }
    // The answer with its failure's box, reported over the store's connections.
    static StoreAnswer answerOver(Context& context, StoreAnswer answer, FailureParts failure)
    {
        answer.route = storeRoute<T>(context);
        answer.logonEnd = logonEndedSentence(answer.route.logon);
        if (answer.outcome == StoreOutcome::Refused && !answer.logonEnd.isEmpty())
            answer.outcome = StoreOutcome::LogonEnded;
        answer.parts = withConnectionState(std::move(failure), answer.route);
        answer.box = failureRequest(*answer.parts);
        return answer;
    }

    Key key_;
    std::optional<Record> loaded_;
};

} // namespace desk

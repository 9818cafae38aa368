#include "desk/access/frmSecurityFieldValuesLogic.h"

#include "desk/access/RefusedRecord.h"
#include "desk/server/AccessSecurityFieldValueCalls.h"
#include "desk/server/RecordStoreSecurityFieldValue.h"
#include "desk/server/clsServer.h"
#include "desk/users/UserDialogs.h"

#include <algorithm>

namespace desk {

QString fieldValueKey(const QString& field, const QString& value)
{
    return field + u':' + value;
}

FieldValuesOpening frmSecurityFieldValuesLogic::Load()
{
    Ok_ = false;
    FieldValuesOpening out;
    const auto internal = [](const char* text) {
        return closingWith<FieldValuesOpening>(failureBox(QString::fromLatin1(text), CallRoute()));
    };
    if (!Server_) return internal("Internal error, Server is required.");
    if (userID_.isEmpty() && group_.isEmpty())
        return internal("Internal error, Userid or SecurityGroup is required.");
    if (!userID_.isEmpty() && !group_.isEmpty())
        return internal("Internal error, Userid or SecurityGroup is required, not both.");
    out.ownerLabel =
        userID_.isEmpty() ? QStringLiteral("Data Access Group:") : QStringLiteral("User ID:");
    out.owner = owner();
    rows_.clear();
    if (!Server_->LoggedOn()) return out;
    // A list that failed part way is not shown: a pair it left out could be added again.
    const std::optional<std::vector<SecurityFieldValueRead>> values =
        securityFieldValues(*Server_, owner());
    if (!values) {
        out.message = failureBox(QStringLiteral("Unable to get security field value list."),
                                 connectionOf(Server_));
        out.close = true;
        return out;
    }
    for (const SecurityFieldValueRead& value : *values)
        rows_.push_back({value.field, value.value});
    // Without what tells the owner, one made anew meanwhile would take this dialog's values
    // unasked: the dialog does not open on it.
    const ValueOwner loaded = securityValueOwner(*Server_, !userID_.isEmpty(), owner());
    loadedOwner_.reset();
    if (loaded.listing != Listing::Unknown) loadedOwner_ = loaded.identity;
    if (!loadedOwner_) {
        out.message = failureBox(QStringLiteral("Unable to get security field value list."),
                                 connectionOf(Server_));
        out.close = true;
    }
    return out;
}

std::vector<clsSecurityField> frmSecurityFieldValuesLogic::rowRecords() const
{
    std::vector<clsSecurityField> records;
    for (const FieldValueRow& row : rows_)
        records.push_back({row.field, {}, row.value, {}});
    return records;
}

void frmSecurityFieldValuesLogic::Added(const QString& field, const QString& value)
{
    pending_.Add(fieldValueKey(field, value), {field, {}, value, {}});
    rows_.push_back({field, value});
}

void frmSecurityFieldValuesLogic::Changed(std::size_t row, const QString& value)
{
    if (row >= rows_.size()) return;
    FieldValueRow& shown = rows_[row];
    pending_.Change(
        fieldValueKey(shown.field, shown.value), fieldValueKey(shown.field, value),
        [&] {
            return clsSecurityField{shown.field, {}, {}, shown.value};
        },
        [&](clsSecurityField& record) { record.Value = value; });
    shown.value = value;
}

void frmSecurityFieldValuesLogic::Removed(std::vector<std::size_t> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the last, so that the positions of the rows still to go hold.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it >= rows_.size()) continue;
        const FieldValueRow row = rows_[*it];
        // The server holds a pending change's old value, not the one the row shows: that
        // is the value to delete, and the new one is then never created.
        pending_.Remove(fieldValueKey(row.field, row.value), [&](const clsSecurityField* change) {
            const QString storedValue = change ? change->OldValue : row.value;
            return std::pair{fieldValueKey(row.field, storedValue),
                             clsSecurityField{row.field, {}, {}, storedValue}};
        });
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

std::optional<ui::MessageBoxRequest> frmSecurityFieldValuesLogic::Apply()
{
    using Failure = PendingFailure;
    auto* client = connectionOf(Server_);
    // The values are the owner's the dialog opened on: one deleted and made anew under its
    // name is asked about once, and No stores none of them. An owner that could not be read
    // again stores nothing either.
    if (client && loadedOwner_ && !pending_.empty()) {
        const QString what = userID_.isEmpty() ? QStringLiteral("The page access group ") + group_
                                               : QStringLiteral("The user ") + userID_;
        const ValueOwner now = securityValueOwner(*Server_, !userID_.isEmpty(), owner());
        // One deleted is left to the stores, which say so and store nothing.
        if (now.listing == Listing::Unknown) return rereadFailure(what, client);
        if (const auto question =
                now.listing == Listing::Listed
                    ? ownerMadeAnewQuestion(what, owner(), *loadedOwner_, now.identity)
                    : std::nullopt;
            question && ask_(*question) != ui::vbYes)
            return ui::MessageBoxRequest{QStringLiteral("Nothing was stored."), ui::vbInformation,
                                         QString()};
    }
    // Whether the owner holds the pair on the server.
    const auto serverListing = [&](const QString& field, const QString& value) {
        return securityFieldValueListing(Server_.get(), owner(), field, value);
    };
    // Through the record store, under `keyValue` (the value is its own key): the value stored
    // at loading read again (one another administrator deleted or replaced meanwhile is not
    // brought back), or a new one added only while the server does not hold it, and the status
    // of the store.
    const auto stored = [&](const clsSecurityField& r, const QString& keyValue, bool isNew,
                            const QString& failure) -> std::optional<Failure> {
        if (!client) return failure;
        SecurityFieldValueContext context{*client, {}};
        const StoreAnswer answer =
            RecordStore<SecurityFieldValueTraits>::opened(
                {owner(), r.FieldName, keyValue},
                isNew ? std::nullopt : std::optional(SecurityFieldValueTraits::valued(keyValue)))
                .store(context, SecurityFieldValueTraits::valued(r.Value), noClashToAsk, failure);
        return pendingFailure(answer, failure);
    };
    auto refused = pending_.Apply<Failure>(
        [&](const clsSecurityField& r) -> std::optional<Failure> {
            std::optional<ServerResult> deleted;
            if (client)
                deleted.emplace(
                    deleteSecurityFieldValue(*Server_, owner(), r.FieldName, r.OldValue));
            if (deleted && deleted->answered()) return std::nullopt;
            // A value another administrator deleted already is as good as deleted; only the
            // server's answer says so.
            if (serverListing(r.FieldName, r.OldValue) == Listing::Missing) return std::nullopt;
            return failureText(QStringLiteral("Error Deleting Security Field."),
                               deleted ? &*deleted : nullptr, client);
        },
        [&](const clsSecurityField& r) {
            return stored(r, r.OldValue, false,
                          QStringLiteral("Error Updating Security Field Value."));
        },
        [&](const clsSecurityField& r) {
            return stored(r, r.Value, true, QStringLiteral("Error Creating Security Field Value."));
        });
    if (!refused) {
        Ok_ = true;
        return std::nullopt;
    }
    // The refused record's row shows what the server holds again: the value it asked to
    // delete or to replace, or the value it asked to add when the server has it.
    using Phase = PendingChangeSet<clsSecurityField>::Phase;
    const clsSecurityField& r = refused->record;
    const QString serverValue = refused->phase == Phase::Addition ? r.Value : r.OldValue;
    const Listing listing = serverListing(r.FieldName, serverValue);
    const QString what = QStringLiteral("The value ") + serverValue +
                         QStringLiteral(" of the security field ") + r.FieldName;
    if (listing == Listing::Unknown || refused->failure.unsent)
        return unaskedRecordBox(connectionOf(Server_), pending_, std::move(*refused), what);
    const bool onServer = listing == Listing::Listed;
    const auto shows = [&](const QString& value) {
        return std::find(rows_.begin(), rows_.end(), FieldValueRow{r.FieldName, value});
    };
    // A pair added again after its deletion was refused is stored already: nothing to add.
    const bool addedAgain = refused->phase == Phase::Deletion && onServer &&
                            pending_.KeptOnServer(refused->key, [](clsSecurityField) {
                                return std::optional<clsSecurityField>();
                            });
    if (!addedAgain) {
        const auto row = shows(refused->phase == Phase::Change ? r.Value : serverValue);
        if (!onServer) {
            if (row != rows_.end()) rows_.erase(row);
        } else if (row != rows_.end()) {
            row->value = serverValue;
        } else if (shows(serverValue) == rows_.end()) {
            rows_.push_back({r.FieldName, serverValue});
        }
    }
    return refusedRecordBox(connectionOf(Server_), refused->failure.failure, what, listing,
                            !pending_.empty());
}

} // namespace desk

#include "desk/access/frmSecurityIndexMaintLogic.h"

#include "desk/access/RefusedRecord.h"
#include "desk/server/clsServer.h"
#include "desk/users/UserDialogs.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace desk {

namespace {

using Filed = PendingChangeSet<PendingSecurityIndex>::Filed;

bool holds(const Filed& filed, const QString& key)
{
    return std::any_of(filed.begin(), filed.end(), [&](const auto& f) { return f.first == key; });
}

} // namespace

SecurityIndexesOpening frmSecurityIndexMaintLogic::Load()
{
    if (!Server_)
        return closingWith<SecurityIndexesOpening>(
            failureBox(QStringLiteral("Internal error, Server is required."), CallRoute()));
    if (auto refused = owner_.refused())
        return closingWith<SecurityIndexesOpening>(std::move(*refused));
    SecurityIndexesOpening out;
    out.ownerLabel = owner_.label();
    out.owner = owner_.name();
    rows_.clear();
    if (!Server_->LoggedOn()) return out;
    // A list that failed part way is not shown: an index it left out could be added again.
    std::optional<std::vector<SecurityIndexRow>> listed =
        securityIndexRows(*Server_, owner_.name());
    if (!listed)
        return closingWith<SecurityIndexesOpening>(failureBox(
            QStringLiteral("Unable to get security index list."), connectionOf(Server_)));
    rows_ = std::move(*listed);
    return out;
}

QSet<QString> frmSecurityIndexMaintLogic::SecurityIndexList() const
{
    QSet<QString> keys;
    for (const SecurityIndexRow& row : rows_)
        keys.insert(securityIndexKey(row.report, row.number));
    return keys;
}

std::pair<Listing, PendingSecurityIndex>
frmSecurityIndexMaintLogic::lookup(const QString& report, std::int32_t number) const
{
    SecurityIndexFound found = securityIndexLookup(Server_.get(), owner_.name(), report, number);
    return {found.listing, std::move(found.index)};
}

Listing frmSecurityIndexMaintLogic::serverListing(const QString& report, std::int32_t number) const
{
    return lookup(report, number).first;
}

SecurityIndexEdit frmSecurityIndexMaintLogic::BeginEdit(const QString& report, std::int32_t number)
{
    using Source = SecurityIndexEdit::Source;
    SecurityIndexEdit edit{report, number, Source::New, {}, std::nullopt};
    const QString key = securityIndexKey(report, number);
    const auto pendingIn = [&](const Filed& filed) -> PendingSecurityIndex {
        for (const auto& [filedKey, index] : filed)
            if (filedKey == key) return index;
        return {};
    };
    if ((edit.index = pendingIn(pending_.added()))) {
        edit.source = Source::PendingAddition;
    } else if ((edit.index = pendingIn(pending_.changed()))) {
        edit.source = Source::PendingChange;
    } else if (!holds(pending_.deleted(), key)) {
        Listing listing = Listing::Unknown;
        std::tie(listing, edit.index) = lookup(report, number);
        // What the store compares another administrator's change against.
        std::optional<SecurityCriteria> criteria;
        if (edit.index && !loaded_.contains(key)) {
            criteria = readSecurityCriteria(edit.index);
            if (criteria) loaded_.insert(key, *criteria);
        }
        if (listing == Listing::Unknown || (edit.index && !loaded_.contains(key))) {
            edit.index.reset();
            edit.failure =
                failureBox(QStringLiteral("The security index ") + QString::number(number) +
                               QStringLiteral(" of the report ") + report +
                               QStringLiteral(" could not be read from the server."),
                           connectionOf(Server_));
            return edit;
        }
        if (edit.index) edit.source = Source::Server;
    }
    return edit;
}

void frmSecurityIndexMaintLogic::EndEdit(const SecurityIndexEdit& edit, PendingSecurityIndex edited)
{
    using Source = SecurityIndexEdit::Source;
    const QString key = securityIndexKey(edit.report, edit.number);
    switch (edit.source) {
    case Source::New:
        // A key still filed among the deletions stays there: OK deletes the old index before
        // it creates the new one.
        pending_.Add(key, std::move(edited));
        break;
    case Source::Server:
    case Source::PendingAddition:
    case Source::PendingChange:
        pending_.Change(
            key, key, [&] { return edited; },
            [&](PendingSecurityIndex& pendingIndex) { pendingIndex = edited; });
        break;
    }
}

std::optional<ui::MessageBoxRequest>
frmSecurityIndexMaintLogic::Deleted(std::vector<std::size_t> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList unasked;
    std::vector<std::size_t> kept;
    // Each selected row from the first, so that the deletions are sent in the list's order.
    for (const std::size_t at : rows) {
        if (at >= rows_.size()) continue;
        const SecurityIndexRow& row = rows_[at];
        const QString key = securityIndexKey(row.report, row.number);
        PendingSecurityIndex onServer;
        if (!holds(pending_.added(), key) && !holds(pending_.changed(), key)) {
            // An index the server no longer holds leaves the list and records nothing; one
            // the server could not be asked about stays in the list.
            Listing listing = Listing::Unknown;
            std::tie(listing, onServer) = lookup(row.report, row.number);
            if (!onServer) {
                if (listing == Listing::Missing) continue;
                unasked << row.indexName + QStringLiteral(" of the report ") + row.report;
                kept.push_back(at);
                continue;
            }
        }
        pending_.Remove(key, [&](const PendingSecurityIndex* change) {
            return std::pair{key, change ? *change : onServer};
        });
        // Its row comes back under this name if the server refuses the deletion.
        deletedNames_.insert(key, row.indexName);
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it < rows_.size() && std::find(kept.begin(), kept.end(), *it) == kept.end())
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*it));
    if (unasked.isEmpty()) return std::nullopt;
    return ui::MessageBoxRequest{
        QStringLiteral("The server could not be asked for the security index ") +
            unasked.join(QStringLiteral(", ")) +
            QStringLiteral(", so it is not deleted and the list shows it still."),
        ui::vbExclamation, QString()};
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexMaintLogic::Apply()
{
    using Failure = PendingFailure;
    auto* client = connectionOf(Server_);
    // The report and number of a pending index: the object in this client, which answers
    // them without a request; an object that does not is no key to store under.
    const auto keyOf = [](const PendingSecurityIndex& index) {
        return securityIndexPlace(index).value_or(std::pair{QString(), std::int32_t{0}});
    };
    // Through the record store: the index read again, the other administrator's criteria
    // kept or asked about, the dialog's rule on the criteria, and the status of the store.
    // An addition is a new index, whatever the dialog read under its key before: an index
    // it deleted and added again is stored after its deletion, not merged as one another
    // administrator deleted.
    const auto stored = [&](const PendingSecurityIndex& index, bool anew,
                            const QString& failure) -> std::optional<Failure> {
        const auto [report, number] = keyOf(index);
        const std::optional<SecurityCriteria> criteria =
            index ? readSecurityCriteria(index) : std::nullopt;
        if (!client || !criteria || report.isEmpty()) return failure;
        const QString key = securityIndexKey(report, number);
        const auto store = RecordStore<SecurityIndexCriteriaTraits>::opened(
            {owner_.name(), report, number},
            !anew && loaded_.contains(key)
                ? std::optional(SecurityIndexCriteriaTraits::holding(loaded_.value(key)))
                : std::nullopt);
        SecurityIndexContext context{*client, index};
        const StoreAnswer answer =
            store.store(context, SecurityIndexCriteriaTraits::holding(*criteria), ask_, failure);
        if (answer.stored()) loaded_.remove(key);
        return pendingFailure(answer, failure);
    };
    auto refused = pending_.Apply<Failure>(
        [&](const PendingSecurityIndex& index) -> std::optional<Failure> {
            const auto [report, number] = keyOf(index);
            // What the dialog read of a deleted index is no longer the server's.
            std::optional<ServerResult> deleted;
            if (client && index && number != 0)
                deleted.emplace(deleteSecurityIndex(*Server_, owner_.name(), report, number));
            if (deleted && deleted->answered()) {
                loaded_.remove(securityIndexKey(report, number));
                return std::nullopt;
            }
            // An index another administrator deleted already is as good as deleted; only the
            // server's answer says so.
            if (index && number != 0 && serverListing(report, number) == Listing::Missing) {
                loaded_.remove(securityIndexKey(report, number));
                return std::nullopt;
            }
            return failureText(QStringLiteral("Error deleteing Security Index."),
                               deleted ? &*deleted : nullptr, client);
        },
        [&](const PendingSecurityIndex& index) -> std::optional<Failure> {
            // Update stores whatever it is given: criteria edited for an index another
            // administrator deleted meanwhile would bring it back without a word, and
            // criteria another changed meanwhile would be undone.
            return stored(index, false, QStringLiteral("Error Changing Security Index."));
        },
        [&](const PendingSecurityIndex& index) -> std::optional<Failure> {
            // An index another administrator added meanwhile under the same key is theirs.
            return stored(index, true, QStringLiteral("Error Adding Security Index."));
        });
    if (!refused) return std::nullopt;
    // The refused index's row shows what the server holds again.
    using Phase = PendingChangeSet<PendingSecurityIndex>::Phase;
    const auto [report, number] = keyOf(refused->record);
    const Listing listing = serverListing(report, number);
    if (listing == Listing::Unknown || refused->failure.unsent) {
        const QString name = deletedNames_.value(refused->key, QString::number(number));
        return unaskedRecordBox(connectionOf(Server_), pending_, std::move(*refused),
                                QStringLiteral("The security index ") + name +
                                    QStringLiteral(" of the report ") + report);
    }
    const bool onServer = listing == Listing::Listed;
    const bool addedAgain = refused->phase == Phase::Deletion && onServer &&
                            pending_.KeptOnServer(refused->key, [](PendingSecurityIndex added) {
                                return std::optional(added);
                            });
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const SecurityIndexRow& r) {
        return r.report == report && r.number == number;
    });
    QString indexName = row != rows_.end() ? row->indexName : QString();
    if (!addedAgain) {
        if (!onServer) {
            if (row != rows_.end()) rows_.erase(row);
        } else if (row == rows_.end()) {
            indexName = deletedNames_.value(refused->key);
            rows_.push_back({report, indexName, number});
        }
    }
    return refusedRecordBox(connectionOf(Server_), refused->failure.failure,
                            QStringLiteral("The security index ") +
                                (indexName.isEmpty() ? QString::number(number) : indexName) +
                                QStringLiteral(" of the report ") + report,
                            listing, !pending_.empty());
}

} // namespace desk

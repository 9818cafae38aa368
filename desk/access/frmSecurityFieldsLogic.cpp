/*
 * Keeps the security fields as the user edits them, next to a pending change set and the
 * descriptions last known from the server, and sends the changes when Apply runs. Added, Edited
 * and Deleted each alter the pending set and rows_ together, so the list shows the outcome before
 * the server knows of it. Apply deletes by name and passes changed and new descriptions through
 * the record store, with loaded_ as the baseline for noticing someone else's change. After a
 * refusal it brings the field's row back in line with the server where it can. The editor's logic
 * checks a new name and keeps the accepted answer for the dialog to read.
 */
#include "desk/access/frmSecurityFieldsLogic.h"

#include "desk/access/RefusedRecord.h"
#include "desk/access/TypedText.h"
#include "desk/access/frmSecurityFieldValueEditLogic.h"
#include "desk/server/AccessSecurityFieldCalls.h"
#include "desk/server/RecordStoreSecurityField.h"
#include "desk/server/clsServer.h"
#include "desk/users/UserDialogs.h"

#include <algorithm>

namespace desk {

namespace {

ui::MessageBoxRequest warning(const char* text)
{
    return {QString::fromLatin1(text), ui::vbExclamation, QString()};
}

} // namespace

std::optional<ui::MessageBoxRequest> frmSecurityFieldsLogic::Load()
{
    Ok_ = false;
    if (!Server_)
        return failureBox(QStringLiteral("Internal error, Server is required."), CallRoute());
    rows_.clear();
    auto* client = connectionOf(Server_);
    // Having no connection is not reported here: returning nothing lets the dialog open with an
    // empty list.
    if (!client) return std::nullopt;
    // A list that failed part way is not shown: a field it left out could be added again.
    auto fields = securityFields(Server_);
    if (!fields) return securityFieldListFailure(client);
    rows_ = std::move(*fields);
    // As loaded: what the store compares another administrator's description against.
    loaded_.clear();
    for (const SecurityFieldRow& row : rows_)
        loaded_.insert(row.name, row.description);
    return std::nullopt;
}

QStringList frmSecurityFieldsLogic::names() const
{
    QStringList out;
    for (const SecurityFieldRow& row : rows_)
        out << row.name;
    return out;
}

void frmSecurityFieldsLogic::Added(const QString& name, const QString& description)
{
    // loaded_ is left alone, so a name the server never listed reaches the record store without a
    // baseline.
    pending_.Add(name, {name, description, {}, {}});
    rows_.push_back({name, description});
}

void frmSecurityFieldsLogic::Edited(std::size_t row, const QString& description)
{
    if (row >= rows_.size()) return;
    const QString name = rows_[row].name;
    pending_.Change(
        name, name,
        [&] {
            // The record starts with just its name; the second callback then fills in the new
            // description.
            return clsSecurityField{name, {}, {}, {}};
        },
        [&](clsSecurityField& record) { record.Description = description; });
    rows_[row].description = description;
}

void frmSecurityFieldsLogic::Deleted(std::vector<std::size_t> rows)
{
    // Rows are erased from the highest index down, each once. For {3, 1, 3} the list becomes {1,
    // 3}, and row 3 goes before row 1; erasing row 1 first would move the old row 3 to index 2,
    // and the repeated 3 would take a further row.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it >= rows_.size()) continue;
        const QString name = rows_[*it].name;
        // The name is enough, since the deletion request in Apply uses nothing else of the record.
        pending_.Remove(name, [&](const clsSecurityField*) {
            return std::pair{name, clsSecurityField{name, {}, {}, {}}};
        });
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

std::optional<ui::MessageBoxRequest> frmSecurityFieldsLogic::Apply()
{
    using Failure = PendingFailure;
    auto* client = connectionOf(Server_);
    // Whether the server holds the field, with its description there when it does.
    using Found = SecurityFieldStored;
    const auto lookUp = [&](const QString& name) -> Found {
        return securityFieldStored(Server_.get(), name);
    };
    // Through the record store: the field read again, another administrator's description
    // kept or asked about, the status of the store.
    const auto describe = [&](const clsSecurityField& r,
                              const QString& failure) -> std::optional<Failure> {
        if (!client) return failure;
        // The baseline is the description as last known from the server, or none for a field that
        // loaded_ does not hold.
        const auto store = RecordStore<SecurityFieldTraits>::opened(
            r.FieldName,
            loaded_.contains(r.FieldName)
                ? std::optional(SecurityFieldTraits::described(loaded_.value(r.FieldName)))
                : std::nullopt);
        SecurityFieldContext context{*client, {}};
        const StoreAnswer answer =
            store.store(context, SecurityFieldTraits::described(r.Description), ask_, failure);
        // The dialog may stay open because another change is refused. Moving the baseline on now
        // makes a later OK compare against what this one stored, not against the older text.
        if (answer.stored()) loaded_.insert(r.FieldName, r.Description);
        return pendingFailure(answer, failure);
    };
    // The callbacks delete, update and create, each returning nothing on success. Update and
    // create share describe and differ only in the text of their failure.
    auto refused = pending_.Apply<Failure>(
        [&](const clsSecurityField& r) -> std::optional<Failure> {
            // A field another administrator deleted already is as good as deleted; only the
            // server's answer says so. Added again, it is a new field.
            std::optional<ServerResult> deleted;
            if (client) deleted.emplace(deleteSecurityField(*Server_, r.FieldName));
            if ((deleted && deleted->answered()) ||
                lookUp(r.FieldName).listing == Listing::Missing) {
                // Forgetting the baseline makes a later addition of the same name count as a new
                // field instead of being compared with the deleted one's description.
                loaded_.remove(r.FieldName);
                return std::nullopt;
            }
            return failureText(QStringLiteral("Error Deleting Security Field."),
                               deleted ? &*deleted : nullptr, client);
        },
        [&](const clsSecurityField& r) {
            return describe(r, QStringLiteral("Error Updating Security Field."));
        },
        [&](const clsSecurityField& r) {
            return describe(r, QStringLiteral("Error Creating Security Field."));
        });
    if (!refused) {
        Ok_ = true;
        return std::nullopt;
    }
    // Copied out because refused may be moved from below.
    const QString name = refused->key;
    const Found onServer = lookUp(name);
    const QString what = QStringLiteral("The security field ") + name;
    // When the server cannot say whether it holds the field, or the request was never sent, there
    // is nothing to correct the row from, so rows_ stays as the user left it.
    if (onServer.listing == Listing::Unknown || refused->failure.unsent)
        return unaskedRecordBox(connectionOf(Server_), pending_, std::move(*refused), what);
    // The refused field's row shows what the server holds again.
    const bool addedAgain =
        refused->phase == PendingChangeSet<clsSecurityField>::Phase::Deletion &&
        onServer.listing == Listing::Listed &&
        pending_.KeptOnServer(name, [](clsSecurityField added) { return std::optional(added); });
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const SecurityFieldRow& r) { return r.name == name; });
    if (!addedAgain) {
        if (onServer.listing == Listing::Missing) {
            if (row != rows_.end()) rows_.erase(row);
        } else if (row != rows_.end()) {
            row->description = onServer.description;
        } else {
            // A refused deletion had already taken the row out of the list, so it comes back at
            // the end with the server's description.
            rows_.push_back({name, onServer.description});
        }
    }
    return refusedRecordBox(connectionOf(Server_), refused->failure.failure, what, onServer.listing,
                            !pending_.empty());
}

std::optional<ui::MessageBoxRequest> frmSecurityFieldEditLogic::Load()
{
    Ok_ = false;
    // Decided once here, because OK fills in the name and an empty name would no longer mark the
    // field as new.
    new_ = SecurityFieldName_.isEmpty();
    // An empty list is accepted, one never set is not: without it the check for a unique name
    // would be skipped.
    if (new_ && !listed_)
        return failureBox(
            QStringLiteral("Internal error, SecurityFieldColl is required for new field."),
            CallRoute());
    return std::nullopt;
}

FieldEditAnswer frmSecurityFieldEditLogic::OK(const QString& name, const QString& description)
{
    FieldEditAnswer out;
    if (new_) {
        out.name = withoutSpaces(name);
        if (out.name.isEmpty()) {
            out.message = warning("Please enter a name for this Security Field.");
            return out;
        }
        // Case is ignored, so DEPT is refused when the list holds Dept.
        if (listed_ && listed_->contains(out.name, Qt::CaseInsensitive)) {
            out.message = warning("Please enter a unique name for this Security Field.");
            return out;
        }
        SecurityFieldName_ = out.name;
    }
    // For an existing field the name argument is ignored and the answer's name stays empty; just
    // the description is taken.
    Description_ = description;
    Ok_ = true;
    return out;
}

} // namespace desk

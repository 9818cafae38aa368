#include "desk/access/frmSecurityIndexMaintLogic.h"

#include "desk/access/SecurityObjects.h"
#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/users/UserDialogs.h"

#include "qvlink/automation/QvLinkLib.h"

#include <algorithm>

namespace desk {

namespace {

using Filed = PendingChangeSet<PendingSecurityIndex>::Filed;

bool holds(const Filed& filed, const QString& key)
{
    return std::any_of(filed.begin(), filed.end(), [&](const auto& f) { return f.first == key; });
}

ui::MessageBoxRequest failed(const char* text)
{
    return {QString::fromLatin1(text), ui::vbExclamation, QString()};
}

} // namespace

SecurityIndexesOpening frmSecurityIndexMaintLogic::Load()
{
    if (!Server_)
        return closingWith<SecurityIndexesOpening>(
            criticalBox(QStringLiteral("Internal error, Server is required.")));
    if (auto refused = owner_.refused())
        return closingWith<SecurityIndexesOpening>(std::move(*refused));
    SecurityIndexesOpening out;
    out.ownerLabel = owner_.label();
    out.owner = owner_.name();
    rows_.clear();
    qvlink::IClient* client = connectionOf(Server_);
    if (!client) return out;
    const com::Bstr who = toBstr(owner_.name());
    walkObjects<qvlink::ISecurityIndexInfo>(
        [&](com::VARIANT* v, std::int32_t* s) {
            return client->GetFirstSecurityIndexInfo(who.get(), v, s);
        },
        [&](com::VARIANT* v, std::int32_t* s) { return client->GetNextSecurityIndexInfo(v, s); },
        [&](qvlink::ISecurityIndexInfo& info) {
            SecurityIndexRow row;
            row.report = textProperty(info, &qvlink::ISecurityIndexInfo::get_ReportName);
            row.indexName = textProperty(info, &qvlink::ISecurityIndexInfo::get_IndexName);
            (void)info.get_IndexNumber(&row.number);
            rows_.push_back(std::move(row));
        });
    return out;
}

QSet<QString> frmSecurityIndexMaintLogic::SecurityIndexList() const
{
    QSet<QString> keys;
    for (const SecurityIndexRow& row : rows_)
        keys.insert(securityIndexKey(row.report, row.number));
    return keys;
}

PendingSecurityIndex frmSecurityIndexMaintLogic::fetch(const QString& report,
                                                       std::int32_t number) const
{
    qvlink::IClient* client = connectionOf(Server_);
    if (!client) return nullptr;
    com::Variant made;
    std::int32_t istat = -1;
    if (win::FAILED(client->GetSecurityIndex(toBstr(owner_.name()).get(), toBstr(report).get(),
                                             number, &made, &istat)) ||
        istat != 0)
        return nullptr;
    return objectOf<qvlink::ISecurityIndex>(made);
}

SecurityIndexEdit frmSecurityIndexMaintLogic::BeginEdit(const QString& report, std::int32_t number)
{
    using Source = SecurityIndexEdit::Source;
    SecurityIndexEdit edit{report, number, Source::New, nullptr};
    const QString key = securityIndexKey(report, number);
    const auto heldIn = [&](const Filed& filed) -> PendingSecurityIndex {
        for (const auto& [held, index] : filed)
            if (held == key) return index;
        return nullptr;
    };
    if ((edit.index = heldIn(pending_.added()))) {
        edit.source = Source::PendingAddition;
    } else if ((edit.index = heldIn(pending_.changed()))) {
        edit.source = Source::PendingChange;
    } else if (!holds(pending_.deleted(), key) && (edit.index = fetch(report, number))) {
        edit.source = Source::Server;
    }
    return edit;
}

void frmSecurityIndexMaintLogic::EndEdit(const SecurityIndexEdit& edit, PendingSecurityIndex edited)
{
    using Source = SecurityIndexEdit::Source;
    const QString key = securityIndexKey(edit.report, edit.number);
    switch (edit.source) {
    case Source::New:
        // A key still held among the deletions stays there: OK deletes the old index before
        // it creates the new one.
        pending_.Add(key, std::move(edited));
        break;
    case Source::Server:
    case Source::PendingAddition:
    case Source::PendingChange:
        pending_.Change(
            key, key, [&] { return edited; }, [&](PendingSecurityIndex& held) { held = edited; });
        break;
    }
}

void frmSecurityIndexMaintLogic::Deleted(std::vector<std::size_t> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Each selected row from the first, so that the deletions are sent in the list's order.
    for (const std::size_t at : rows) {
        if (at >= rows_.size()) continue;
        const SecurityIndexRow& row = rows_[at];
        const QString key = securityIndexKey(row.report, row.number);
        PendingSecurityIndex onServer;
        if (!holds(pending_.added(), key) && !holds(pending_.changed(), key)) {
            // An index the server no longer holds leaves the list and records nothing.
            onServer = fetch(row.report, row.number);
            if (!onServer) continue;
        }
        pending_.Remove(key, [&](const PendingSecurityIndex* change) {
            return std::pair{key, change ? *change : onServer};
        });
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*it));
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexMaintLogic::Apply()
{
    using Failure = ui::MessageBoxRequest;
    qvlink::IClient* client = connectionOf(Server_);
    const com::Bstr who = toBstr(owner_.name());
    const auto update = [](const char* text) {
        return [text](const PendingSecurityIndex& index) -> std::optional<Failure> {
            std::int32_t istat = -1;
            if (!index || win::FAILED(index->Update(&istat)) || istat != 0) return failed(text);
            return std::nullopt;
        };
    };
    return pending_.Apply<Failure>(
        [&](const PendingSecurityIndex& index) -> std::optional<Failure> {
            std::int32_t number = 0, istat = -1;
            if (!client || !index || win::FAILED(index->get_IndexNumber(&number)) ||
                win::FAILED(client->DeleteSecurityIndex(
                    who.get(),
                    toBstr(textProperty(*index, &qvlink::ISecurityIndex::get_ReportName)).get(),
                    number, &istat)) ||
                istat != 0)
                return failed("Error deleteing Security Index.");
            return std::nullopt;
        },
        update("Error Changing Security Index."), update("Error Adding Security Index."));
}

} // namespace desk

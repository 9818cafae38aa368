#pragma once
// What a list dialog has deleted, changed and added since it loaded, sent to the server only
// at OK: deletions, then changes, then additions, each in the order recorded; a record the
// server refuses leaves the set, so the next OK sends the rest. Each record is
// filed under the key of the row it stands for; a row's record is looked up among the
// additions first, then among the changes. Generic over the record, so that every dialog
// that edits a server list this way shares one set of rules.
#include <QString>

#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace desk {

template <class Record> class PendingChangeSet {
public:
    // The records of one collection under their keys, in the order they were filed.
    using Filed = std::vector<std::pair<QString, Record>>;

    [[nodiscard]] bool empty() const
    {
        return deleted_.empty() && changed_.empty() && added_.empty();
    }
    [[nodiscard]] const Filed& deleted() const { return deleted_; }
    [[nodiscard]] const Filed& changed() const { return changed_; }
    [[nodiscard]] const Filed& added() const { return added_; }

    // A new row under `key`.
    void Add(const QString& key, Record record) { file(added_, key, std::move(record)); }

    // The row under `key` now shows what `edit` gives it and is found under `newKey`. A
    // pending addition or change takes the edit; any other row gets a change that `made`
    // starts (remembering what the server holds). The record keeps its place under the new
    // key, so that a later edit or removal of the row finds it; no two rows show one key, so
    // no key is filed twice.
    void Change(const QString& key, const QString& newKey, const std::function<Record()>& made,
                const std::function<void(Record&)>& edit)
    {
        for (Filed* filed : {&added_, &changed_})
            for (auto& [filedKey, record] : *filed)
                if (filedKey == key) {
                    edit(record);
                    filedKey = newKey;
                    return;
                }
        Record record = made();
        edit(record);
        file(changed_, newKey, std::move(record));
    }

    // The row under `key` is gone. A pending addition is dropped and nothing else recorded;
    // otherwise the row's pending change, if any, is dropped and `deletion` makes the
    // deletion from it (or from nothing), filed under the key it answers.
    void Remove(const QString& key,
                const std::function<std::pair<QString, Record>(const Record* change)>& deletion)
    {
        if (take(added_, key)) return;
        const std::optional<Record> change = take(changed_, key);
        auto [deletedKey, record] = deletion(change ? &*change : nullptr);
        file(deleted_, deletedKey, std::move(record));
    }

    // The phase a record is sent in.
    enum class Phase { Deletion, Change, Addition };
    // The record the server refused, taken out of the set, with what to report.
    template <class Failure> struct Refusal {
        Phase phase;
        QString key;
        Record record;
        Failure failure;
    };

    // Sends every record through its phase's request, each answering nothing on success
    // (or when the server holds what the record asks for already) or what to report on
    // failure. A record is dropped as soon as its request succeeded, so that after a
    // failure the next OK goes on from the failed record instead of sending again what the
    // server already holds; and the refused record leaves the set too, so that one refusal
    // cannot hold every later OK up: the caller shows its row as the server holds it and
    // says why.
    template <class Failure>
    [[nodiscard]] std::optional<Refusal<Failure>>
    Apply(const std::function<std::optional<Failure>(const Record&)>& remove,
          const std::function<std::optional<Failure>(const Record&)>& change,
          const std::function<std::optional<Failure>(const Record&)>& add)
    {
        for (auto [phase, filed, send] : {std::tuple{Phase::Deletion, &deleted_, &remove},
                                          std::tuple{Phase::Change, &changed_, &change},
                                          std::tuple{Phase::Addition, &added_, &add}})
            while (!filed->empty()) {
                std::optional<Failure> failure = (*send)(filed->front().second);
                auto [key, record] = std::move(filed->front());
                filed->erase(filed->begin());
                if (failure)
                    return Refusal<Failure>{phase, std::move(key), std::move(record),
                                            std::move(*failure)};
            }
        return std::nullopt;
    }

    // A refusal whose outcome could not be learned (the server could not be asked whether
    // it holds the row) is no refusal: the record goes back where it was, first of its
    // phase, for the next OK to send again.
    template <class Failure> void Restore(Refusal<Failure> refusal)
    {
        Filed& filed = refusal.phase == Phase::Deletion ? deleted_
                       : refusal.phase == Phase::Change ? changed_
                                                        : added_;
        filed.emplace(filed.begin(), std::move(refusal.key), std::move(refusal.record));
    }

    // A refused deletion leaves the row on the server: a row added again under its key then
    // changes what the server holds rather than adding it a second time. `asChange` turns
    // the pending addition into that change (nothing: no change is needed). True when the
    // key had an addition pending.
    bool KeptOnServer(const QString& key,
                      const std::function<std::optional<Record>(Record added)>& asChange)
    {
        std::optional<Record> added = take(added_, key);
        if (!added) return false;
        if (std::optional<Record> change = asChange(std::move(*added)))
            file(changed_, key, std::move(*change));
        return true;
    }

private:
    static std::optional<Record> take(Filed& filed, const QString& key)
    {
        for (auto it = filed.begin(); it != filed.end(); ++it)
            if (it->first == key) {
                Record record = std::move(it->second);
                filed.erase(it);
                return record;
            }
        return std::nullopt;
    }
    // One record per key: a record filed under a key already filed replaces that one.
    static void file(Filed& filed, const QString& key, Record record)
    {
        for (auto& [filedKey, existing] : filed)
            if (filedKey == key) {
                existing = std::move(record);
                return;
            }
        filed.emplace_back(key, std::move(record));
    }

    Filed deleted_;
    Filed changed_;
    Filed added_;
};

} // namespace desk

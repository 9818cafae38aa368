#pragma once
// What a list dialog has deleted, changed and added since it loaded, sent to the server only
// at OK: deletions, then changes, then additions, each in the order recorded. Each record is
// filed under the key of the row it stands for; a row's record is looked up among the
// additions first, then among the changes. Generic over the record, so that every dialog
// that edits a server list this way shares one set of rules.
#include <QString>

#include <functional>
#include <optional>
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
    // no key is held twice.
    void Change(const QString& key, const QString& newKey, const std::function<Record()>& made,
                const std::function<void(Record&)>& edit)
    {
        for (Filed* filed : {&added_, &changed_})
            for (auto& [held, record] : *filed)
                if (held == key) {
                    edit(record);
                    held = newKey;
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

    // Sends every record through its phase's request, each answering nothing on success or
    // what to tell on failure. A record is dropped as soon as its request succeeded, so that
    // after a failure the next OK goes on from the failed record instead of sending again
    // what the server already holds.
    template <class Failure>
    [[nodiscard]] std::optional<Failure>
    Apply(const std::function<std::optional<Failure>(const Record&)>& remove,
          const std::function<std::optional<Failure>(const Record&)>& change,
          const std::function<std::optional<Failure>(const Record&)>& add)
    {
        for (auto [filed, send] : {std::pair{&deleted_, &remove}, std::pair{&changed_, &change},
                                   std::pair{&added_, &add}})
            while (!filed->empty()) {
                if (auto failure = (*send)(filed->front().second)) return failure;
                filed->erase(filed->begin());
            }
        return std::nullopt;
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
    // A key is held once: a record filed under a key already held replaces that one.
    static void file(Filed& filed, const QString& key, Record record)
    {
        for (auto& [held, existing] : filed)
            if (held == key) {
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

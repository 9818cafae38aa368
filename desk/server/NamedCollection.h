#pragma once
// The records' collections: items in the order they were filed, each under a name that
// lookups compare without regard to case, as the forms toolkit's collections do.
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

template <class T> class NamedCollection {
public:
    struct Entry {
        QString key;
        std::shared_ptr<T> item;
    };

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] bool contains(const QString& key) const { return find(key).has_value(); }

    // Files the item under the key; false, and nothing filed, when the key is taken.
    bool add(const QString& key, std::shared_ptr<T> item)
    {
        if (contains(key)) return false;
        entries_.push_back({key, std::move(item)});
        return true;
    }
    // The item filed under the key, or null.
    [[nodiscard]] std::shared_ptr<T> item(const QString& key) const
    {
        const auto at = find(key);
        return at ? entries_[*at].item : nullptr;
    }
    bool remove(const QString& key)
    {
        const auto at = find(key);
        if (!at) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*at));
        return true;
    }
    void clear() { entries_.clear(); }

    [[nodiscard]] auto begin() const { return entries_.begin(); }
    [[nodiscard]] auto end() const { return entries_.end(); }

private:
    [[nodiscard]] std::optional<std::size_t> find(const QString& key) const
    {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
        return std::nullopt;
    }

    std::vector<Entry> entries_;
};

} // namespace desk

#pragma once
// The list that a container (an index definition's fields, a report definition's index
// definitions, ...) keeps of the elements it owns.
//
// Ownership: elements are held as std::shared_ptr so that the automation layer can keep a
// single element alive after its list changes or its container is released (an object
// handed out for one list element must outlive a refresh of the list or the release of
// the parent). Lookups return a raw pointer, valid while the list holds the element;
// shared() gives the owning pointer of an element the list holds, for a caller that must
// keep it beyond that. Copying the list copies the elements.
#include <cstddef>
#include <memory>
#include <vector>

namespace qvlink {

template <class T> class ElementList {
public:
    ElementList() = default;
    ElementList(const ElementList& other) { copyFrom(other); }
    ElementList& operator=(const ElementList& other)
    {
        if (this != &other) copyFrom(other);
        return *this;
    }
    ElementList(ElementList&&) noexcept = default;
    ElementList& operator=(ElementList&&) noexcept = default;

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // Element n counted from 0, or null when n is out of range.
    T* at(long long n) const
    {
        if (n < 0 || static_cast<unsigned long long>(n) >= items_.size()) return nullptr;
        return items_[static_cast<std::size_t>(n)].get();
    }

    // The owning pointer of an element that this list holds, else null.
    std::shared_ptr<T> shared(const T* element) const
    {
        for (const auto& item : items_)
            if (item.get() == element && element != nullptr) return item;
        return nullptr;
    }

    // Appends the element unless the list already holds `limit` elements; returns it, or
    // null when refused.
    T* append(T element, std::size_t limit)
    {
        if (items_.size() >= limit) return nullptr;
        items_.push_back(std::make_shared<T>(std::move(element)));
        return items_.back().get();
    }

    // The first element for which pred holds, or null.
    template <class Pred> T* findFirst(Pred pred) const
    {
        for (const auto& item : items_)
            if (pred(*item)) return item.get();
        return nullptr;
    }

    // Removes the first element for which pred holds; false when there is none.
    template <class Pred> bool removeFirst(Pred pred)
    {
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (pred(**it)) {
                items_.erase(it);
                return true;
            }
        }
        return false;
    }

    void clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void copyFrom(const ElementList& other)
    {
        std::vector<std::shared_ptr<T>> copy;
        copy.reserve(other.items_.size());
        for (const auto& item : other.items_)
            copy.push_back(std::make_shared<T>(*item));
        items_ = std::move(copy);
    }

    std::vector<std::shared_ptr<T>> items_;
};

} // namespace qvlink

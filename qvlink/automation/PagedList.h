#pragma once
// The paged walk behind the GetFirstX / GetNextX / GetLastX / GetPrevX / GoToX members:
// the owner keeps one cached page of a server list, a cursor into it and a started flag.
//
// The page is a counted block: an element object handed out for an entry keeps its page
// alive and works on the entry itself, so a later page (which replaces the block, never
// changes it) or the owner's release does not invalidate it.
//
// Pages come in ascending key order whichever way they were fetched. How the walk goes
// on past a page's end depends on how the list is keyed:
// - Repeated (names, and keys made of several fields): the next page is fetched from the
//   last key, inclusive, and begins with that entry again, which is dropped. It is dropped
//   only when its key is that key: when another client deleted the entry meanwhile, the
//   page begins with the entry that followed it, which is new (some servers never repeat
//   the entry at all). A page that brings nothing new ends the walk. Backwards mirrors it.
// - Continued (numbers): the next page starts after the last key, so nothing repeats,
//   and an empty page ends the walk.
// - Whole: the list came whole; the walk ends at its ends.
// A fetch that fails or ends the walk leaves the page and the cursor where they were, so
// a later step tries the fetch again. A fetch that failed is a step of its own
// (NotReceived), never the end: every member switches over the step without a default, so
// the compiler names a walk that forgets it.
#include "platform/com/Types.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qvlink {

enum class PageKeys { Repeated, Continued, Whole };
enum class PageDirection { Forward, Backward };

enum class PageStep {
    Ok,          // the cursor is on an entry
    NotStarted,  // GetNext / GetPrev without a successful GetFirst / GetLast / GoTo
    End,         // the server answered that there is nothing (more): the status says -1
    NotReceived, // the page never came (no answer, a refusal, a reply that could not be
                 // read): no end of the list, and the member raises for it
};

// What a fetch a member makes itself (outside a PagedList) brought: a page with entries,
// the server's answer that there are none (more), or no page at all (no answer, a
// refusal, a reply that could not be read), which is no end. Members switch over it
// without a default, as over PageStep.
enum class Fetched { Entries, None, NotReceived };

template <class Page> Fetched fetched(const std::optional<Page>& page)
{
    if (!page) return Fetched::NotReceived;
    return page->empty() ? Fetched::None : Fetched::Entries;
}

// An entry a list object's own walk gave (null at the end or when its read failed), told
// apart by whether the list is `held` after the step.
template <class T> Fetched fetchedEntry(const T* entry, bool held)
{
    if (entry) return Fetched::Entries;
    return held ? Fetched::None : Fetched::NotReceived;
}

template <class T, class Key> class PagedList {
    // A repeated entry is told by its key.
    static_assert(std::equality_comparable<Key>);

public:
    using Page = std::vector<T>;
    // Up to the list's page size of entries from `start`, inclusive, in `direction`,
    // returned in ascending order; nothing when the request fails.
    using Fetch = std::function<std::optional<Page>(const Key& start, PageDirection direction)>;
    using KeyOf = std::function<Key(const T& entry)>;
    // For Continued lists: the key after (forward) or before (backward) `key`.
    using Beyond = std::function<Key(const Key& key, PageDirection direction)>;

    PagedList(PageKeys keys, Fetch fetch, KeyOf keyOf, Beyond beyond = {})
        : keys_(keys), fetch_(std::move(fetch)), keyOf_(std::move(keyOf)),
          beyond_(std::move(beyond))
    {
    }

    // GetFirstX (from the lowest key) and GoToX (from a given key): the cursor on the
    // page's first entry.
    PageStep first(const Key& start) { return begin(start, PageDirection::Forward); }
    // GetLastX, from a key at or above the highest: the cursor on the page's last entry.
    PageStep last(const Key& start) { return begin(start, PageDirection::Backward); }
    // A list the owner already holds whole (Whole lists fetch nothing).
    PageStep firstOf(Page whole)
    {
        started_ = false;
        page_ = std::make_shared<Page>(std::move(whole));
        cursor_ = 0;
        return take();
    }
    // The same with the cursor on the list's last entry.
    PageStep lastOf(Page whole)
    {
        started_ = false;
        page_ = std::make_shared<Page>(std::move(whole));
        cursor_ = page_->empty() ? 0 : page_->size() - 1;
        return take();
    }

    PageStep next()
    {
        if (!started_) return PageStep::NotStarted;
        if (!page_) return PageStep::End;
        if (cursor_ + 1 < page_->size()) {
            ++cursor_;
            return PageStep::Ok;
        }
        return turn(PageDirection::Forward);
    }

    PageStep prev()
    {
        if (!started_) return PageStep::NotStarted;
        if (!page_) return PageStep::End;
        if (cursor_ > 0) {
            --cursor_;
            return PageStep::Ok;
        }
        return turn(PageDirection::Backward);
    }

    // The entry under the cursor; null before a successful step.
    T* current() const { return page_ && cursor_ < page_->size() ? &(*page_)[cursor_] : nullptr; }
    // A counted reference to the entry under the cursor that keeps its page alive.
    std::shared_ptr<T> currentShared() const
    {
        T* entry = current();
        return entry ? std::shared_ptr<T>(page_, entry) : nullptr;
    }
    bool started() const { return started_; }
    // Whether a next() would have to read the next page.
    bool atPageEnd() const { return !page_ || cursor_ + 1 >= page_->size(); }
    void discard()
    {
        page_.reset();
        started_ = false;
        cursor_ = 0;
    }

private:
    PageStep begin(const Key& start, PageDirection direction)
    {
        discard();
        std::optional<Page> page = fetch_(start, direction);
        if (!page) return PageStep::NotReceived;
        if (page->empty()) return PageStep::End;
        page_ = std::make_shared<Page>(std::move(*page));
        cursor_ = direction == PageDirection::Forward ? 0 : page_->size() - 1;
        started_ = true;
        return PageStep::Ok;
    }

    PageStep take()
    {
        if (page_->empty()) {
            page_.reset();
            return PageStep::End;
        }
        started_ = true;
        return PageStep::Ok;
    }

    PageStep turn(PageDirection direction)
    {
        if (keys_ == PageKeys::Whole) return PageStep::End;
        const bool forward = direction == PageDirection::Forward;
        const Key edge = keyOf_(forward ? page_->back() : page_->front());
        std::optional<Page> page =
            fetch_(keys_ == PageKeys::Continued ? beyond_(edge, direction) : edge, direction);
        if (!page) return PageStep::NotReceived;
        if (keys_ == PageKeys::Repeated && repeats(*page, edge, forward)) {
            if (forward)
                page->erase(page->begin());
            else
                page->pop_back();
        }
        if (page->empty()) return PageStep::End;
        page_ = std::make_shared<Page>(std::move(*page));
        cursor_ = forward ? 0 : page_->size() - 1;
        return PageStep::Ok;
    }

    // Whether a page fetched from `edge` begins (forward) or ends (backward) with it again.
    bool repeats(const Page& page, const Key& edge, bool forward) const
    {
        return !page.empty() && keyOf_(forward ? page.front() : page.back()) == edge;
    }

    PageKeys keys_;
    Fetch fetch_;
    KeyOf keyOf_;
    Beyond beyond_;
    std::shared_ptr<Page> page_;
    std::size_t cursor_ = 0;
    bool started_ = false;
};

} // namespace qvlink

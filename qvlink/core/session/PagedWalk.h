#pragma once
// The paged list walk: a list longer than one reply is asked for page by page, each
// request starting at the key of the last entry collected, until the caller's maximum is
// reached or the server has no more. The walk knows nothing of the request itself: the
// caller supplies the exchange of one page and the step of the start key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

namespace qvlink {

enum class PageForm {
    // Record lists: every later page is asked for from the last entry of the page before
    // and begins with it again, unless another client deleted it meanwhile: that entry is
    // dropped only when it is the one repeated, or the entry after it would be lost.
    Records,
    // Text blocks and custom matches: later pages bring only new entries, and a page
    // without any ends the walk.
    Continued,
};

template <class T> struct PagedWalk {
    PageForm form = PageForm::Records;
    // The most entries one request asks for.
    std::int32_t pageSize = 0;
    // The most entries the caller wants.
    std::int32_t maximum = 0;
    // Direction and order differ: the finished list is turned round.
    bool reverse = false;
    // Sends one request asking `count` entries from the current start key and returns
    // the page, or nothing when the request cannot be built or sent, the reply is not a
    // success, or the page runs past the bytes received.
    std::function<std::optional<std::vector<T>>(std::int32_t count)> fetch;
    // In place of `fetch`, for lists long enough that each entry counts: sends the same
    // request and decodes its page straight onto the end of `list`, leaving out the page's
    // first entry when `repeats` is given and says that entry is the one held already.
    // Returns how many entries the page brought (the one left out too), or nothing where
    // `fetch` would.
    std::function<std::optional<std::size_t>(std::int32_t count, std::vector<T>& list,
                                             const std::function<bool(const T&)>* repeats)>
        append;
    // Moves the start key to the last entry collected.
    std::function<void(const T& last)> advance;
    // Record lists: whether the entry carries the start key the last `advance` set, that
    // is, whether a later page begins with the entry already held.
    std::function<bool(const T& entry)> atStart;
};

// A walk with its shape set; `fetch` and `advance` are the caller's to fill.
template <class T>
PagedWalk<T> pagedWalk(PageForm form, std::int32_t pageSize, std::int32_t maximum, bool reverse)
{
    PagedWalk<T> walk;
    walk.form = form;
    walk.pageSize = pageSize;
    walk.maximum = maximum;
    walk.reverse = reverse;
    return walk;
}

namespace detail {

// The page onto the end of `list`; its first entry is left out when `repeats` says it is
// the one held already. Leaving it out as the page is taken in costs nothing; erasing it
// afterwards moved every entry of the page.
template <class T>
[[nodiscard]] std::optional<std::size_t> appendPage(const PagedWalk<T>& walk, std::int32_t count,
                                                    std::vector<T>& list,
                                                    const std::function<bool(const T&)>* repeats)
{
    if (walk.append) return walk.append(count, list, repeats);
    std::optional<std::vector<T>> page = walk.fetch(count);
    if (!page) return std::nullopt;
    const std::size_t skip = repeats && !page->empty() && (*repeats)(page->front()) ? 1 : 0;
    if (list.empty()) list.reserve(page->size() - skip);
    std::move(page->begin() + static_cast<std::ptrdiff_t>(skip), page->end(),
              std::back_inserter(list));
    return page->size();
}

// A full first page means more pages follow: room for as many entries as the caller asked
// for, so that a long list is written once and never moved as it grows. Unwritten room is
// address space only; beyond kRoomAhead bytes the list grows by doubling as before.
inline constexpr std::size_t kRoomAhead = std::size_t{16} << 20;

template <class T> void makeRoom(std::vector<T>& list, std::size_t maximum)
{
    list.reserve(std::min(maximum, std::max(kRoomAhead / sizeof(T), list.size())));
}

} // namespace detail

// The collected list; nothing when any request of the walk fails (what was collected
// before is dropped). A maximum below 1 asks for nothing and yields an empty list.
template <class T> [[nodiscard]] std::optional<std::vector<T>> walkPages(const PagedWalk<T>& walk)
{
    const bool records = walk.form == PageForm::Records;
    if (records && !walk.atStart) return std::nullopt;
    std::vector<T> list;
    for (bool first = true; std::ssize(list) < walk.maximum; first = false) {
        const auto collected = static_cast<std::int32_t>(list.size());
        const std::int32_t asked = std::min(walk.maximum - collected, walk.pageSize);
        // A later page of a record list begins with the entry already held, when it is
        // still there.
        const std::function<bool(const T&)>* repeats = records && !first ? &walk.atStart : nullptr;
        const std::optional<std::size_t> brought = detail::appendPage(walk, asked, list, repeats);
        if (!brought) return std::nullopt;
        const std::size_t fresh = list.size() - static_cast<std::size_t>(collected);
        // A page of nothing new ends the walk.
        if (fresh == 0) break;
        if (first && std::ssize(list) == asked && asked < walk.maximum)
            detail::makeRoom(list, static_cast<std::size_t>(walk.maximum));
        walk.advance(list.back());
        // The whole collected count is compared with this page's count, so a short later
        // page asks once more and then ends on the repeat alone.
        if (std::ssize(list) < asked) break;
    }
    // Room made for a caller's generous maximum is given back when the list fell well short.
    if (list.capacity() - list.size() > static_cast<std::size_t>(std::max(walk.pageSize, 0)))
        list.shrink_to_fit();
    if (walk.reverse) std::reverse(list.begin(), list.end());
    return list;
}

} // namespace qvlink

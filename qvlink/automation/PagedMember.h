#pragma once
// How the paging members and the exact lookups answer their callers.
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PagedList.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qvlink {

// The answer of a step the member took on its list (its status already -1): a step
// before the walk started raises `sequenceError`, the end of the list leaves the status
// -1, a page that never came raises kListNotReceived (the server says "no more" only by
// a page it sends with fewer entries; no answer, a refusal or a reply that could not be
// read is no such answer, and a caller must not take it for an empty or ended list), and
// an entry is handed out by `store`. A `store` that returns nothing has stored the entry
// (status 0); one that returns an HRESULT hands out an object and sets the status itself.
template <class Store>
com::HRESULT answerStep(const ObjectIdentity& who, PageStep step, const MemberError& sequenceError,
                        std::int32_t* istat, Store&& store)
{
    switch (step) {
    case PageStep::NotStarted: return raise(who, sequenceError);
    case PageStep::End: return win::S_OK;
    case PageStep::NotReceived: return raise(who, kListNotReceived);
    case PageStep::Ok: break;
    }
    if constexpr (std::is_void_v<std::invoke_result_t<Store>>) {
        store();
        *istat = kIstatOk;
        return win::S_OK;
    } else {
        return store();
    }
}

// An exact lookup asks for one entry from `name` forward, inclusive: the entry when its
// key equals the name exactly (a longer name that begins with it is another item), else
// nothing.
template <class T, class KeyOf>
std::optional<T> exactMatch(std::optional<std::vector<T>> page, std::string_view name, KeyOf keyOf)
{
    if (!page || page->empty() || keyOf(page->front()) != name) return std::nullopt;
    return std::move(page->front());
}

} // namespace qvlink

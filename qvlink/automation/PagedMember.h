#pragma once
// How the paging members and the exact lookups answer their callers.
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PagedList.h"

#include <optional>
#include <string_view>
#include <vector>

namespace qvlink {

// The answer of a step the member took on its list (its status already -1): a step
// before the walk started raises `sequenceError`, the end of the list leaves the status
// -1, and an entry is stored with `store` and gives status 0.
template <class Store>
com::HRESULT answerStep(const ObjectIdentity& who, PageStep step, const MemberError& sequenceError,
                        std::int32_t* istat, Store&& store)
{
    switch (step) {
    case PageStep::NotStarted: return raise(who, sequenceError);
    case PageStep::End: return win::S_OK;
    case PageStep::Ok: break;
    }
    store();
    *istat = kIstatOk;
    return win::S_OK;
}

// Whether a walk's step ended because its page never came (the request had no answer, or
// the server refused it): no end of the list. The server says "no more" only by a page
// it sends with fewer entries; a refusal is no such answer. The member raises
// kListNotReceived for it, so that its caller does not take a server that stopped
// answering, or would not answer, for one that lists nothing.
template <class T, class Key> bool notReceived(const PagedList<T, Key>& list, PageStep step)
{
    return step == PageStep::End && list.failed();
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

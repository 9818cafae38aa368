#pragma once
// Walking and reading the security objects QvLink hands out: a GetFirst/GetNext walk of
// objects and the text of one of their string properties; and the trimming of the names
// and values typed for them.
#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/win/HResult.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace desk {

using ObjectStep = std::function<win::HRESULT(com::VARIANT* object, std::int32_t* istat)>;

// Hands each object `first` and then `next` give to `each`, up to the first non-zero status
// (the end, true) or the first call that fails as a call or answer that holds no such object
// (false: the objects handed out are no whole list, and the caller must not take them as one).
template <class I>
[[nodiscard]] bool walkObjects(const ObjectStep& first, const ObjectStep& next,
                               const std::function<void(I&)>& each)
{
    const ObjectStep* step = &first;
    for (;;) {
        com::Variant v;
        std::int32_t istat = -1;
        if (win::FAILED((*step)(&v, &istat))) return false;
        if (istat != 0) return true;
        const com::ComPtr<I> object = objectOf<I>(v);
        if (!object) return false;
        each(*object);
        step = &next;
    }
}

// The text of a string property; "" when the call failed.
template <class I> [[nodiscard]] QString textProperty(I& object, win::HRESULT (I::*get)(com::BSTR*))
{
    com::Bstr text;
    if (win::FAILED((object.*get)(text.out()))) return {};
    return fromBstr(text);
}

// The text without its leading and trailing spaces (other blanks stay).
[[nodiscard]] inline QString withoutSpaces(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace desk

#pragma once
// Reads values off a server object and the objects it hands out. A call that fails marks the
// whole read failed: a value it could not read is not an empty one, nor a list that broke off
// a whole list, nor an item that is no object the end of its list.
#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/win/HResult.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace desk {

class WholeRead {
public:
    [[nodiscard]] bool failed() const { return failed_; }

    template <class I> QString text(I& object, win::HRESULT (I::*get)(com::BSTR*))
    {
        com::Bstr value;
        if (succeeded((object.*get)(value.out()))) return fromBstr(value);
        return QString();
    }

    template <class I, class N> N value(I& object, win::HRESULT (I::*get)(N*))
    {
        N out{};
        return succeeded((object.*get)(&out)) ? out : N{};
    }

    template <class I, class N> QString number(I& object, win::HRESULT (I::*get)(N*))
    {
        return QString::number(value(object, get));
    }

    // Each object a first/next walk hands out, until its end.
    template <class I>
    void walk(const std::function<win::HRESULT(com::VARIANT*, std::int32_t*)>& first,
              const std::function<win::HRESULT(com::VARIANT*, std::int32_t*)>& next,
              const std::function<void(I&)>& each)
    {
        com::Variant item;
        std::int32_t istat = -1;
        if (!succeeded(first(&item, &istat))) return;
        while (istat == 0) {
            const auto object = objectOf<I>(item);
            if (!object) failed_ = true;
            if (failed_) return;
            each(*object);
            item = com::Variant();
            istat = -1;
            if (!succeeded(next(&item, &istat))) return;
        }
    }

private:
    bool succeeded(win::HRESULT hr)
    {
        if (win::FAILED(hr)) failed_ = true;
        return !failed_;
    }
    bool failed_ = false;
};

} // namespace desk

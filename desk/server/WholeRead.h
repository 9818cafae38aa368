#pragma once
// Reads values off a server object and the objects it hands out. A call that fails marks the
// whole read failed: a value it could not read is not an empty one, nor a list that broke off
// a whole list, nor an item that is no object the end of its list.
#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/win/HResult.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace desk {

class WholeRead {
public:
    [[nodiscard]] bool failed() const { return failed_; }
    // The first call that failed, whole; none when the read failed on something that was no
    // call's failure (an item that is no object).
    [[nodiscard]] const std::optional<ServerFailure>& failure() const { return failure_; }
    // What the first call that failed said of itself, behind `sentence`, as a box says it.
    [[nodiscard]] QString boxText(const QString& sentence) const
    {
        const QString said = failure_ ? failure_->said() : QString();
        return said.isEmpty() ? sentence : sentence + QStringLiteral("\r\n\r\n") + said;
    }

    template <class I> QString text(I& object, win::HRESULT (I::*get)(com::BSTR*))
    {
        const auto value = serverRead(object, get);
        return succeeded(value) ? value.value() : QString();
    }

    template <class I, class N> N value(I& object, win::HRESULT (I::*get)(N*))
    {
        const auto out = serverRead(object, get);
        return succeeded(out) ? out.value() : N{};
    }

    template <class I, class N> QString number(I& object, win::HRESULT (I::*get)(N*))
    {
        return QString::number(value(object, get));
    }

    // Each object a first/next walk hands out, until its end (the status -1); any other
    // status is no end but a list cut short.
    template <class I>
    void walk(const std::function<ServerResult(com::VARIANT*)>& first,
              const std::function<ServerResult(com::VARIANT*)>& next,
              const std::function<void(I&)>& each)
    {
        com::Variant item;
        for (ServerResult step = first(&item);; step = next(&item)) {
            if (step.outcome() == ServerOutcome::NotFoundOrRefused) return;
            if (!succeeded(step)) return;
            const auto object = objectOf<I>(item);
            if (!object) failed_ = true;
            if (failed_) return;
            each(*object);
            item = com::Variant();
        }
    }

    template <class I>
    void walk(const NameStep& first, const NameStep& next, const std::function<void(I&)>& each)
    {
        walk<I>(gatewayStep(first), gatewayStep(next), each);
    }

private:
    bool succeeded(const ServerResult& result)
    {
        if (!result.answered() && !failed_) {
            failed_ = true;
            failure_ = result.failure();
        }
        return !failed_;
    }
    bool failed_ = false;
    std::optional<ServerFailure> failure_;
};

// Every object a first/next walk through the gateway hands out; nothing when the walk broke
// off or handed out something that is no such object.
template <class I>
[[nodiscard]] std::optional<std::vector<com::ComPtr<I>>> readObjects(const NameCall& first,
                                                                     const NameCall& next)
{
    std::vector<com::ComPtr<I>> objects;
    WholeRead read;
    read.walk<I>(first, next, [&](I& object) { objects.emplace_back(&object); });
    if (read.failed()) return std::nullopt;
    return objects;
}

} // namespace desk

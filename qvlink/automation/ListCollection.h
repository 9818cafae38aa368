#pragma once
// The list behind a collection object that is filled from a list it takes over: one item
// object per element, in list order, each working on its element and keeping the list
// alive, so items handed out stay valid after a refill or the collection's release. A
// collection never filled holds no items: Count is 0, Item and _NewEnum answer E_POINTER.
#include "qvlink/automation/VariantArgs.h"
#include "qvlink/automation/VariantCollection.h"

#include "platform/com/Guard.h"
#include "platform/com/Object.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qvlink {

template <class Element> class ListCollection {
public:
    // Takes `list` over and makes its items with `makeItem(std::shared_ptr<Element>)`,
    // which returns the bound item. A missing or empty list fails the fill and leaves the
    // collection as it was.
    template <class MakeItem>
    bool fill(std::optional<std::vector<Element>> list, MakeItem&& makeItem)
    {
        if (!list || list->empty()) return false;
        take(std::move(*list), std::forward<MakeItem>(makeItem));
        return true;
    }
    // As fill, for a list that is whole even when empty: the collection then holds it, with
    // no items.
    template <class MakeItem> void take(std::vector<Element> list, MakeItem&& makeItem)
    {
        items_.clear();
        list_ = std::make_shared<std::vector<Element>>(std::move(list));
        for (Element& element : *list_) {
            auto item = makeItem(std::shared_ptr<Element>(list_, &element));
            items_.append(item.get());
        }
    }

    com::HRESULT newEnum(const com::CLSID& who, com::IUnknown** enumerator) const
    {
        return com::guardedMember(who, [&] {
            if (!list_) {
                if (enumerator) *enumerator = nullptr;
                return win::E_POINTER;
            }
            return items_.newEnum(enumerator);
        });
    }
    com::HRESULT count(std::int32_t* count) const { return giveNumber(count, items_.count()); }
    com::HRESULT item(std::int32_t index, com::VARIANT* item) const
    {
        if (!list_) return win::E_POINTER;
        return items_.item(index, item);
    }

private:
    std::shared_ptr<std::vector<Element>> list_;
    VariantCollection items_;
};

} // namespace qvlink

#pragma once
// A collection object over a ListCollection: _NewEnum, Count and Item answer from the list,
// and the collection says how it is filled.
#include "qvlink/automation/ListCollection.h"

#include "platform/com/Object.h"

#include <cstdint>

namespace qvlink {

template <class Self, class Interface, class Element, const com::CLSID& Clsid>
class ListCollectionObject
    : public com::Object<Self, Interface, com::SupportErrorInfoFor<Interface>> {
public:
    com::HRESULT get__NewEnum(com::IUnknown** enumerator) override
    {
        return list_.newEnum(Clsid, enumerator);
    }
    com::HRESULT get_Count(std::int32_t* count) override { return list_.count(count); }
    com::HRESULT get_Item(std::int32_t Index, com::VARIANT* item) override
    {
        return list_.item(Index, item);
    }

protected:
    ListCollection<Element> list_;
};

} // namespace qvlink

#pragma once
// The items of a collection object: VT_DISPATCH variants in order, read by a 1-based Item,
// walked by an enumerator over a snapshot, and counted.
#include "platform/com/Variant.h"

#include <cstdint>
#include <vector>

namespace qvlink {

class VariantCollection {
public:
    std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }

    // The out VARIANT becomes VT_UNKNOWN without an object first, so that a refused index
    // leaves nothing the caller would have to release; items 1 to count are copied into it
    // (one more reference), any other index is E_INVALIDARG.
    [[nodiscard]] com::HRESULT item(std::int32_t index, com::VARIANT* out) const;
    // A new enumerator over copies of the items as they stand now.
    [[nodiscard]] com::HRESULT newEnum(com::IUnknown** enumerator) const;

    // Takes one new reference to `object`.
    void append(com::IDispatch* object);
    // Releases the last item; false when there is none.
    bool removeLast();
    void clear() { items_.clear(); }

private:
    std::vector<com::Variant> items_;
};

} // namespace qvlink

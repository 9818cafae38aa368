/*
 * Copies a span of VARIANTs into a vector that no one changes afterwards and hands out a COM
 * enumerator over it. Each enumerator holds a shared reference to that vector and a position of
 * its own, so a clone costs no item copies and moves independently. Allocation failures become
 * E_OUTOFMEMORY instead of leaving as exceptions.
 */
#include "platform/com/EnumVariant.h"

#include <memory>
#include <new>
#include <vector>

namespace com {

namespace {

using Snapshot = std::vector<Variant>;

class VariantEnumerator final : public Object<VariantEnumerator, IEnumVARIANT> {
public:
    VariantEnumerator(std::shared_ptr<const Snapshot> items, std::size_t position)
        : items_(std::move(items)), position_(position)
    {
    }

    HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) override
    {
        if (fetched) *fetched = 0;
        if (count > 0 && !items) return win::E_POINTER;
        ULONG done = 0;
        for (; done < count && position_ < items_->size(); ++done, ++position_) {
            // VariantCopy clears its destination first, so a slot holding garbage must be made
            // empty before it.
            VariantInit(&items[done]);
            const HRESULT hr = VariantCopy(&items[done], &(*items_)[position_]);
            if (win::FAILED(hr)) {
                // A failed call hands out nothing: the copies already made are freed, the position
                // returns to where it began, and `fetched` stays 0.
                for (ULONG i = 0; i < done; ++i)
                    VariantClear(&items[i]);
                position_ -= done;
                return hr;
            }
        }
        if (fetched) *fetched = done;
        return done == count ? win::S_OK : win::S_FALSE;
    }

    HRESULT Skip(ULONG count) override
    {
        const std::size_t left = items_->size() - position_;
        // Comparing with what is left avoids overflow in position_ + count. With 5 items at
        // position 3, Skip(4) stops at 5 and answers S_FALSE.
        if (count > left) {
            position_ = items_->size();
            return win::S_FALSE;
        }
        position_ += count;
        return win::S_OK;
    }

    HRESULT Reset() override
    {
        position_ = 0;
        return win::S_OK;
    }

    HRESULT Clone(IEnumVARIANT** copy) override
    {
        if (!copy) return win::E_POINTER;
        *copy = nullptr;
        try {
            *copy = makeObject<VariantEnumerator>(items_, position_).detach();
            return win::S_OK;
        } catch (const std::bad_alloc&) {
            return win::E_OUTOFMEMORY;
        }
    }

private:
    std::shared_ptr<const Snapshot> items_;
    // Never exceeds items_->size(), which Skip's subtraction relies on.
    std::size_t position_;
};

} // namespace

HRESULT createEnumVariant(std::span<const VARIANT> items, IEnumVARIANT** enumerator)
{
    if (!enumerator) return win::E_POINTER;
    *enumerator = nullptr;
    try {
        auto snapshot = std::make_shared<Snapshot>();
        snapshot->reserve(items.size());
        for (const VARIANT& item : items) {
            Variant copy;
            const HRESULT hr = VariantCopy(&copy, &item);
            // The snapshot frees the copies made so far, and the caller's pointer stays null.
            if (win::FAILED(hr)) return hr;
            snapshot->push_back(std::move(copy));
        }
        *enumerator = makeObject<VariantEnumerator>(std::move(snapshot), 0).detach();
        return win::S_OK;
    } catch (const std::bad_alloc&) {
        return win::E_OUTOFMEMORY;
    }
}

} // namespace com

/*
 * Builds the script's values and carries them to and from COM variants. Each direction is a pair
 * of functions that call each other, one for any value and one for arrays; they pass the depth
 * down and check it on entering each array, before its elements are touched. Arrays of variants
 * are read and written in place through VariantBlock, which holds the lock for as long as it
 * lives.
 */
#include "platform/script/Value.h"

#include "platform/com/SafeArray.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptLimits.h"

#include <algorithm>

namespace script {

namespace {

// A string and what it counts against the meter, in one block.
struct MeteredText {
    // Charges the capacity, not the length, since that is what the string really holds: a capacity
    // of 100 units counts 200 bytes plus the block itself.
    explicit MeteredText(Text t)
        : text(std::move(t)), charge(sizeof(MeteredText) + text.capacity() * sizeof(char16_t))
    {
    }
    // Must stay declared before charge, whose initializer reads this member's capacity.
    Text text;
    MeterCharge charge;
};

// The element block of an array of variants, locked while this owner lives.
class VariantBlock {
public:
    explicit VariantBlock(com::SAFEARRAY* array) : array_(array)
    {
        void* data = nullptr;
        // When the lock fails this throws out of the constructor, so the destructor does not run
        // and no unlock is made without a lock.
        if (com::SafeArrayAccessData(array_, &data) != win::S_OK) raise(err::OutOfMemory);
        slots_ = static_cast<com::VARIANT*>(data);
    }
    ~VariantBlock() { (void)com::SafeArrayUnaccessData(array_); }
    VariantBlock(const VariantBlock&) = delete;
    VariantBlock& operator=(const VariantBlock&) = delete;

    com::VARIANT& operator[](std::size_t i) const { return slots_[i]; }

private:
    // Borrowed, not owned: the array must outlive the block.
    com::SAFEARRAY* array_;
    com::VARIANT* slots_ = nullptr;
};

} // namespace

void checkNesting(std::uint32_t nesting)
{
    // A depth of 64 passes and 65 is refused. The error is fatal, so a script cannot trap it and
    // carry on.
    if (nesting > kMaxArrayNesting) raiseFatal(err::OutOfStackSpace);
}

Value::Value(Text text)
{
    auto held = std::make_shared<MeteredText>(std::move(text));
    // The pointer aims at the text but shares ownership of the whole block, so the charge lives
    // exactly as long as the last value that shares the string.
    v_ = StringRef(held, &held->text);
}

// Reads only the depth recorded in each item and does not walk further down, so nested arrays must
// already be measured. Items of depth 0 and 2 give 3; an empty array gives 1.
void ArrayData::measure()
{
    std::uint32_t deepest = 0;
    for (const Value& item : items)
        deepest = std::max(deepest, item.nesting());
    nesting = deepest + 1;
}

Value Value::null()
{
    Value v;
    v.v_ = NullTag{};
    return v;
}

Value Value::missing()
{
    Value v;
    v.v_ = MissingTag{};
    return v;
}

Value Value::assignable() const
{
    // Other kinds can be handed out as they are; a shared string cannot change under its holders.
    if (!is(Kind::Array)) return *this;
    return Value(std::make_shared<ArrayData>(array()));
}

namespace {

com::Variant toVariantAt(const Value& value, std::uint32_t depth);

com::Variant arrayVariant(const Items& items, std::uint32_t depth)
{
    checkNesting(depth);
    com::SafeArrayPtr array(
        com::SafeArrayCreateVector(com::VT_VARIANT, 0, static_cast<com::ULONG>(items.size())));
    if (!array) raise(err::OutOfMemory);
    {
        // Each element is moved into its slot: a copy would copy every array nested in it
        // again at every level.
        const VariantBlock block(array.get());
        for (std::size_t i = 0; i < items.size(); ++i) {
            com::Variant item = toVariantAt(items[i], depth);
            block[i] = item;
            // The slot now owns the contents; marking the item empty keeps its destructor from
            // freeing them a second time.
            item.vt = com::VT_EMPTY;
        }
    }
    // The inner scope has ended, so the array is unlocked before the variant takes it over.
    com::Variant v;
    v.vt = com::VT_ARRAY | com::VT_VARIANT;
    v.parray = array.release();
    return v;
}

com::Variant toVariantAt(const Value& value, std::uint32_t depth)
{
    using K = Value::Kind;
    switch (value.kind()) {
    case K::Empty: return com::Variant();
    case K::Null: return com::Variant::null();
    case K::Boolean: return com::Variant(value.boolean());
    case K::Integer: return com::Variant(value.integer());
    case K::Long: return com::Variant(value.longValue());
    case K::Double: return com::Variant(value.real());
    case K::String: return com::Variant(std::u16string_view(value.text()));
    case K::Object: return com::Variant(value.object());
    case K::Missing: return com::Variant::missing();
    // An outermost array is checked at depth 1, which matches how ArrayData counts its nesting.
    case K::Array: return arrayVariant(value.array().items, depth + 1);
    }
    // Every Kind returns above; this only gives the function a value on all paths.
    return com::Variant();
}

} // namespace

com::Variant toVariant(const Value& value)
{
    return toVariantAt(value, 0);
}

namespace {

Value fromVariantAt(const com::VARIANT& variant, std::uint32_t depth);

Value fromArray(const com::SAFEARRAY* array, std::uint32_t depth)
{
    checkNesting(depth);
    auto data = std::make_shared<ArrayData>();
    // A null array pointer becomes an empty array, not an error.
    if (!array) return Value(data);
    com::VARTYPE vt = 0;
    com::LONG low = 0, high = -1;
    if (com::SafeArrayGetVartype(array, &vt) != win::S_OK ||
        com::SafeArrayGetLBound(array, 1, &low) != win::S_OK ||
        com::SafeArrayGetUBound(array, 1, &high) != win::S_OK)
        raise(err::UnsupportedType);
    if (vt == com::VT_VARIANT) {
        // Read in place: a copy of each element would copy every array nested in it again
        // at every level.
        const VariantBlock block(const_cast<com::SAFEARRAY*>(array));
        // The block is indexed from 0 whatever the lower bound: bounds 1 to 3 read slots 0 to 2.
        // An empty array has high one below low, so nothing is read.
        for (com::LONG i = 0; i <= high - low; ++i)
            data->items.push_back(fromVariantAt(block[static_cast<std::size_t>(i)], depth));
    } else {
        // SafeArrayGetElement takes the array's own indexes, so this loop starts at low. Either
        // way the script's array starts at 0.
        for (com::LONG i = low; i <= high; ++i) {
            // Scalars, strings and references all sit in the variant's one pointer-sized slot.
            com::Variant item;
            // Set before the fetch, so that the item's destructor knows what kind of content to
            // release and fromVariantAt knows how to read it.
            item.vt = vt;
            if (com::SafeArrayGetElement(array, &i, &item.lVal) != win::S_OK)
                raise(err::OutOfMemory);
            data->items.push_back(fromVariantAt(item, depth));
        }
    }
    data->measure();
    return Value(data);
}

Value fromVariantAt(const com::VARIANT& variant, std::uint32_t depth)
{
    const com::VARIANT* v = &variant;
    // Followed one step only: a by-reference variant that leads to another one ends in the default
    // case as unsupported.
    if (v->vt == (com::VT_BYREF | com::VT_VARIANT)) {
        if (!v->pvarVal) return Value();
        v = v->pvarVal;
    }
    const bool byRef = (v->vt & com::VT_BYREF) != 0;
    const com::VARTYPE vt = v->vt & ~com::VT_BYREF;
    // Tested before the switch because VT_ARRAY is a flag combined with the element type, which
    // would match no case.
    if (vt & com::VT_ARRAY) return fromArray(byRef ? *v->pparray : v->parray, depth + 1);
    switch (vt) {
    case com::VT_EMPTY: return Value();
    case com::VT_NULL: return Value::null();
    case com::VT_I2: return Value(byRef ? *v->piVal : v->iVal);
    case com::VT_I4:
    case com::VT_INT: return Value(byRef ? *v->plVal : v->lVal);
    case com::VT_R8: return Value(byRef ? *v->pdblVal : v->dblVal);
    // Anything but VARIANT_FALSE counts as True, so 1 does as well as the usual -1.
    case com::VT_BOOL: return Value((byRef ? *v->pboolVal : v->boolVal) != com::VARIANT_FALSE);
    case com::VT_BSTR: return Value(Text(com::bstrView(byRef ? *v->pbstrVal : v->bstrVal)));
    case com::VT_DISPATCH:
        return Value(com::ComPtr<com::IDispatch>(byRef ? *v->ppdispVal : v->pdispVal));
    case com::VT_UNKNOWN: {
        com::IUnknown* unknown = byRef ? *v->ppunkVal : v->punkVal;
        // A null reference becomes Nothing, and there is no object to query.
        if (!unknown) return Value::nothing();
        com::ComPtr<com::IDispatch> object;
        if (unknown->QueryInterface(com::IID_IDispatch, object.outVoid()) != win::S_OK)
            raise(err::UnsupportedType);
        return Value(std::move(object));
    }
    case com::VT_ERROR: {
        const com::SCODE code = byRef ? *v->pscode : v->scode;
        // This code is how COM marks an omitted argument. Other error codes become a Long holding
        // the same bits, so 0x80020005 reads as -2147352571.
        if (code == win::DISP_E_PARAMNOTFOUND) return Value::missing();
        return Value(static_cast<std::int32_t>(code));
    }
    default: raise(err::UnsupportedType);
    }
}

} // namespace

Value fromVariant(const com::VARIANT& variant)
{
    return fromVariantAt(variant, 0);
}

bool sameObject(com::IDispatch* a, com::IDispatch* b)
{
    // Nothing is the same only as Nothing.
    if (!a || !b) return a == b;
    com::ComPtr<com::IUnknown> ua, ub;
    // One object may hand out different IDispatch pointers, but COM requires it to answer IUnknown
    // with the same pointer each time, so only those are compared.
    a->QueryInterface(com::IID_IUnknown, ua.outVoid());
    b->QueryInterface(com::IID_IUnknown, ub.outVoid());
    return ua.get() == ub.get();
}

} // namespace script

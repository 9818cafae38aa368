#include "platform/script/Value.h"

#include "platform/com/SafeArray.h"
#include "platform/script/ScriptError.h"

namespace script {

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
    if (!is(Kind::Array)) return *this;
    return Value(std::make_shared<ArrayData>(array()));
}

com::Variant toVariant(const Value& value)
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
    case K::Array: {
        const auto& items = value.array().items;
        com::SafeArrayPtr array(
            com::SafeArrayCreateVector(com::VT_VARIANT, 0, static_cast<com::ULONG>(items.size())));
        if (!array) raise(err::OutOfMemory);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const com::Variant item = toVariant(items[i]);
            const com::LONG index = static_cast<com::LONG>(i);
            if (com::SafeArrayPutElement(array.get(), &index, &item) != win::S_OK)
                raise(err::OutOfMemory);
        }
        com::Variant v;
        v.vt = com::VT_ARRAY | com::VT_VARIANT;
        v.parray = array.release();
        return v;
    }
    }
    return com::Variant();
}

namespace {

Value fromArray(const com::SAFEARRAY* array)
{
    auto data = std::make_shared<ArrayData>();
    if (!array) return Value(data);
    com::VARTYPE vt = 0;
    com::LONG low = 0, high = -1;
    if (com::SafeArrayGetVartype(array, &vt) != win::S_OK ||
        com::SafeArrayGetLBound(array, 1, &low) != win::S_OK ||
        com::SafeArrayGetUBound(array, 1, &high) != win::S_OK)
        raise(err::UnsupportedType);
    for (com::LONG i = low; i <= high; ++i) {
        com::Variant item;
        if (vt == com::VT_VARIANT) {
            if (com::SafeArrayGetElement(array, &i, &item) != win::S_OK) raise(err::OutOfMemory);
        } else {
            // Scalars, strings and references all sit in the variant's one pointer-sized slot.
            item.vt = vt;
            if (com::SafeArrayGetElement(array, &i, &item.lVal) != win::S_OK)
                raise(err::OutOfMemory);
        }
        data->items.push_back(fromVariant(item));
    }
    return Value(data);
}

} // namespace

Value fromVariant(const com::VARIANT& variant)
{
    const com::VARIANT* v = &variant;
    if (v->vt == (com::VT_BYREF | com::VT_VARIANT)) {
        if (!v->pvarVal) return Value();
        v = v->pvarVal;
    }
    const bool byRef = (v->vt & com::VT_BYREF) != 0;
    const com::VARTYPE vt = v->vt & ~com::VT_BYREF;
    if (vt & com::VT_ARRAY) return fromArray(byRef ? *v->pparray : v->parray);
    switch (vt) {
    case com::VT_EMPTY: return Value();
    case com::VT_NULL: return Value::null();
    case com::VT_I2: return Value(byRef ? *v->piVal : v->iVal);
    case com::VT_I4:
    case com::VT_INT: return Value(byRef ? *v->plVal : v->lVal);
    case com::VT_R8: return Value(byRef ? *v->pdblVal : v->dblVal);
    case com::VT_BOOL: return Value((byRef ? *v->pboolVal : v->boolVal) != com::VARIANT_FALSE);
    case com::VT_BSTR: return Value(Text(com::bstrView(byRef ? *v->pbstrVal : v->bstrVal)));
    case com::VT_DISPATCH:
        return Value(com::ComPtr<com::IDispatch>(byRef ? *v->ppdispVal : v->pdispVal));
    case com::VT_UNKNOWN: {
        com::IUnknown* unknown = byRef ? *v->ppunkVal : v->punkVal;
        if (!unknown) return Value::nothing();
        com::ComPtr<com::IDispatch> object;
        if (unknown->QueryInterface(com::IID_IDispatch, object.outVoid()) != win::S_OK)
            raise(err::UnsupportedType);
        return Value(std::move(object));
    }
    case com::VT_ERROR: {
        const com::SCODE code = byRef ? *v->pscode : v->scode;
        if (code == win::DISP_E_PARAMNOTFOUND) return Value::missing();
        return Value(static_cast<std::int32_t>(code));
    }
    default: raise(err::UnsupportedType);
    }
}

bool sameObject(com::IDispatch* a, com::IDispatch* b)
{
    if (!a || !b) return a == b;
    com::ComPtr<com::IUnknown> ua, ub;
    a->QueryInterface(com::IID_IUnknown, ua.outVoid());
    b->QueryInterface(com::IID_IUnknown, ub.outVoid());
    return ua.get() == ub.get();
}

} // namespace script

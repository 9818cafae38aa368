/*
 * Keeps one error's number, description and source and hands them to scripts through the getters
 * and setters. The interpreter fills all three from a caught exception with set, while a script
 * fills them with Raise, which also returns a failing result to its caller.
 */
#include "platform/script/ErrObject.h"

#include "platform/com/ErrorInfo.h"

namespace script {

namespace {

Text textOf(const com::VARIANT& v)
{
    com::Variant copy;
    // A missing argument, or one that does not convert to a string, reads as empty text instead of
    // failing.
    if (com::isMissing(v) || win::FAILED(com::VariantChangeType(&copy, &v, 0, com::VT_BSTR)))
        return Text();
    return Text(com::bstrView(copy.bstrVal));
}

} // namespace

win::HRESULT scriptErrorResult(std::int32_t number)
{
    // Script numbers go into the low 16 bits: 13 becomes 0x800A000D. Zero, negative and larger
    // numbers pass through unchanged.
    if (number > 0 && number <= 0xFFFF)
        return static_cast<win::HRESULT>(0x800A0000u | static_cast<std::uint32_t>(number));
    return number;
}

void ErrObject::set(const ScriptException& e)
{
    number_ = e.number;
    description_ = e.description;
    source_ = e.source;
}

win::HRESULT ErrObject::get_Number(std::int32_t* value)
{
    *value = number_;
    return win::S_OK;
}

win::HRESULT ErrObject::put_Number(std::int32_t value)
{
    number_ = value;
    return win::S_OK;
}

win::HRESULT ErrObject::get_Description(com::BSTR* value)
{
    *value = com::Bstr(std::u16string_view(description_)).detach();
    return win::S_OK;
}

win::HRESULT ErrObject::put_Description(com::BSTR value)
{
    description_ = Text(com::bstrView(value));
    return win::S_OK;
}

win::HRESULT ErrObject::get_Source(com::BSTR* value)
{
    *value = com::Bstr(std::u16string_view(source_)).detach();
    return win::S_OK;
}

win::HRESULT ErrObject::put_Source(com::BSTR value)
{
    source_ = Text(com::bstrView(value));
    return win::S_OK;
}

win::HRESULT ErrObject::Clear()
{
    number_ = 0;
    description_.clear();
    source_.clear();
    return win::S_OK;
}

win::HRESULT ErrObject::Raise(std::int32_t number, const com::VARIANT& source,
                              const com::VARIANT& description, const com::VARIANT&,
                              const com::VARIANT&)
{
    // Zero would come back from scriptErrorResult as S_OK, so it is replaced to make Raise fail.
    if (number == 0) number = err::InvalidCall;
    number_ = number;
    source_ = textOf(source);
    description_ = com::isMissing(description) ? errorMessage(number) : textOf(description);
    com::setErrorInfo(source_, description_);
    return scriptErrorResult(number);
}

} // namespace script

#pragma once
// An object whose text property a host in the same process may read where the object keeps
// it. Read through automation, the property converts the whole text into a new BSTR that the
// host copies and frees again, on every read: a viewer that shows page after page spends a
// good part of its time there. This interface hands over the text as the object holds it, in
// the ANSI code page, for the host to convert once into room of its own. It is no automation
// member (no type library or dispatch table lists it): a host asks for it with QueryInterface
// and reads the property when the object lacks it or the call fails.
#include "platform/com/Unknown.h"

#include <cstdint>

namespace com {

struct IAnsiTextInPlace : IUnknown {
    static constexpr IID kIid = makeGuid("{CB670D29-531B-4F60-8EB0-C2409E680619}");

    // The bytes whose conversion from the ANSI code page the text property gives: `text`
    // points at the object's own, which stay as they are while the object lives. A failure
    // where the property would fail (the property then says why).
    virtual HRESULT GetAnsiText(const char** text, std::int32_t* length) = 0;
};

} // namespace com

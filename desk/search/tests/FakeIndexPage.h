/*
 * Stands in for the automation library's index page where code under test needs hits to walk but
 * no report behind them. The number given to the constructor is what get_Number hands back through
 * the shared giveNumber helper, and each other call is refused with E_NOTIMPL.
 */
#pragma once
// An index page that knows only its page number, as the walks of an index's hits read it.
#include "desk/common/tests/FakeValues.h"
#include "qvlink/automation/QvLinkLib.h"

#include <cstdint>

namespace desk::test {

class FakeIndexPage : public com::Object<FakeIndexPage, qvlink::IIndexPage> {
public:
    explicit FakeIndexPage(std::int32_t number) : number_(number) {}
    HRESULT get_Number(std::int32_t* number) override { return giveNumber(number, number_); }
    // The refusals from here on leave their out-parameters unwritten, so a caller must check the
    // HRESULT before it reads the result.
    HRESULT get_Column(std::int32_t, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_Row(std::int32_t, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_FirstFieldLength(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetIndexValue(com::IDispatch**) override { return win::E_NOTIMPL; }
    HRESULT get_Data(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT get_Length(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_Offset(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_FieldLength(std::int32_t, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetAnnotation(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT SaveAnnotation(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteAnnotation(std::int32_t*) override { return win::E_NOTIMPL; }

private:
    std::int32_t number_;
};

} // namespace desk::test

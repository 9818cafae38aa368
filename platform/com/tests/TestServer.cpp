// The test automation server: a library with two creatable classes and a type library,
// exported the way every deliverable exports its classes.
#include "platform/com/tests/TestServerTypes.h"

#include "platform/com/Server.h"

namespace qvtest {

namespace {

// Returns each outcome through its pointer and answers E_POINTER for a null one before touching
// anything.
class CCalculator : public com::Object<CCalculator, ICalculator> {
public:
    HRESULT Add(std::int32_t a, std::int32_t b, std::int32_t* sum) override
    {
        if (!sum) return win::E_POINTER;
        *sum = a + b;
        return win::S_OK;
    }
    HRESULT get_Memory(std::int32_t* value) override
    {
        if (!value) return win::E_POINTER;
        *value = memory_;
        return win::S_OK;
    }
    HRESULT put_Memory(std::int32_t value) override
    {
        memory_ = value;
        return win::S_OK;
    }
    HRESULT Fail(std::int32_t* istat) override
    {
        if (!istat) return win::E_POINTER;
        *istat = -1;
        // The out value is set before the failure, and the returned code comes from reportError
        // along with the error text.
        return com::reportError(CLSID_Calculator, kCalculatorFailure);
    }

private:
    // Belongs to one object, so a newly created calculator reads 0.
    std::int32_t memory_ = 0;
};

// Unlike the calculator it declares ISupportErrorInfo for its interface.
class CEcho : public com::Object<CEcho, IEcho, com::SupportErrorInfoFor<IEcho>> {
public:
    HRESULT Echo(BSTR text, BSTR* result) override
    {
        // The text is copied, since the argument stays with the caller, and the detached copy
        // becomes the caller's to free.
        if (!result) return win::E_POINTER;
        *result = com::Bstr::copyOf(text).detach();
        return win::S_OK;
    }
};

// CEcho is listed twice under different class ids, so one implementation is reachable through two
// registrations with different threading models and keys.
constexpr com::ClassEntry kClasses[] = {
    com::coclass<CCalculator>(CLSID_Calculator, "QVCOMTEST.Calculator.1", "Calculator Class",
                              "Apartment", com::VersionIndependent::CurVer),
    com::coclass<CEcho>(CLSID_Echo, "QVCOMTEST.Echo.1", "Echo Class", "both"),
    com::coclass<CEcho>(CLSID_FullEcho, "QVCOMTEST.FullEcho.1", "FullEcho Class", "Apartment",
                        com::VersionIndependent::ClsidAndCurVer, com::ClassTypeLib::Named),
};

constexpr com::InterfaceEntry kInterfaces[] = {
    {ICalculator::kIid, "ICalculator"},
    {IEcho::kIid, "IEcho"},
};

constexpr com::TypeLibraryEntry kTypeLibrary{
    LIBID_QvComTestLib, "QvComTest 1.0 Type Library", 1, 0, 0x409, kInterfaces};

// Ties classes and type library together; QV_COM_SERVER below receives nothing else.
constexpr com::ServerDescription kServer{kClasses, &kTypeLibrary};

} // namespace

} // namespace qvtest

QV_COM_SERVER(qvtest::kServer)

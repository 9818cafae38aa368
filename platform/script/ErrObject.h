/*
 * Declares the automation interface behind the script's error object, the table that maps its
 * member names to dispatch ids, and the class that holds the values. Scripts come in through the
 * dispatch table, whereas the interpreter calls set and number directly on the class.
 */
#pragma once
// The script's Err object: the number, description and source of the last error that
// On Error Resume Next let pass, Clear, and Raise. Number is its value property, so
// `If Err Then` reads it.
#include "platform/com/Object.h"
#include "platform/script/ScriptError.h"
#include "platform/script/Value.h"

namespace script {

struct IScriptErr : com::IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{6B1C58E2-3F0A-4D7B-9E21-5A8C0D4F7B31}");
    virtual win::HRESULT get_Number(std::int32_t* value) = 0;
    virtual win::HRESULT put_Number(std::int32_t value) = 0;
    virtual win::HRESULT get_Description(com::BSTR* value) = 0;
    virtual win::HRESULT put_Description(com::BSTR value) = 0;
    virtual win::HRESULT get_Source(com::BSTR* value) = 0;
    virtual win::HRESULT put_Source(com::BSTR value) = 0;
    virtual win::HRESULT Clear() = 0;
    virtual win::HRESULT Raise(std::int32_t number, const com::VARIANT& source,
                               const com::VARIANT& description, const com::VARIANT& helpFile,
                               const com::VARIANT& helpContext) = 0;

protected:
    // Protected, so that nobody deletes the object through this interface; its lifetime belongs to
    // reference counting.
    ~IScriptErr() = default;
};

// Id 0 is DISPID_VALUE, which is what makes Number the default member. A getter and its setter
// share one id and are told apart by the invoke flags. The last four arguments of Raise are
// optional, so a script may pass the number alone.
QV_DISPATCH_TABLE(IScriptErr, com::propget<&IScriptErr::get_Number>(0, "Number"),
                  com::propput<&IScriptErr::put_Number>(0, "Number"),
                  com::propget<&IScriptErr::get_Description>(1, "Description"),
                  com::propput<&IScriptErr::put_Description>(1, "Description"),
                  com::propget<&IScriptErr::get_Source>(2, "Source"),
                  com::propput<&IScriptErr::put_Source>(2, "Source"),
                  com::method<&IScriptErr::Clear>(3, "Clear"),
                  com::method<&IScriptErr::Raise, com::optionalArgs(4)>(4, "Raise"))

class ErrObject final : public com::Object<ErrObject, IScriptErr> {
public:
    // Overwrites all three fields together, so nothing of an earlier error is left beside the new
    // one.
    void set(const ScriptException& e);
    std::int32_t number() const { return number_; }

    win::HRESULT get_Number(std::int32_t* value) override;
    win::HRESULT put_Number(std::int32_t value) override;
    win::HRESULT get_Description(com::BSTR* value) override;
    win::HRESULT put_Description(com::BSTR value) override;
    win::HRESULT get_Source(com::BSTR* value) override;
    win::HRESULT put_Source(com::BSTR value) override;
    win::HRESULT Clear() override;
    win::HRESULT Raise(std::int32_t number, const com::VARIANT& source,
                       const com::VARIANT& description, const com::VARIANT& helpFile,
                       const com::VARIANT& helpContext) override;

private:
    // Zero means no error, the state that Clear returns to.
    std::int32_t number_ = 0;
    Text description_;
    Text source_;
};

// The HRESULT that carries a script error number through an automation call.
win::HRESULT scriptErrorResult(std::int32_t number);

} // namespace script

#include "platform/com/DispatchTable.h"

#include "platform/com/ErrorInfo.h"

#include <exception>
#include <new>

namespace com {

namespace detail {

VARIANT* unwrapVariantRef(VARIANT* arg)
{
    return arg->vt == (VT_BYREF | VT_VARIANT) && arg->pvarVal ? arg->pvarVal : arg;
}

HRESULT primeReference(Variant& temp, const VARIANT* source, VARTYPE vt, bool owning)
{
    // References are [out]: the member stores a new one and never releases the old, so
    // they start null. Strings and numbers are [in, out] and start with (a copy of) the
    // caller's value; a member replaces a string with SysReplaceString, which frees the
    // copy, and the caller's own string is freed when the new one is written back.
    const bool startsNull = owning && vt != VT_BSTR;
    if (startsNull || !source || source->vt == VT_EMPTY || isMissing(*source)) {
        temp.clear();
        temp.vt = vt;
        temp.dblVal = 0; // the widest field: clears every scalar and pointer
        if (owning) temp.punkVal = nullptr;
        return win::S_OK;
    }
    return VariantChangeType(&temp, source, 0, vt);
}

void moveVariant(Variant& temp, VARIANT* target)
{
    VariantClear(target);
    *target = temp;
    VariantInit(&temp);
}

void giveResult(Variant& temp, VARIANT* result)
{
    *result = temp;
    VariantInit(&temp);
}

} // namespace detail

namespace {

constexpr std::string_view kSetNotSupported = "Set not supported (read-only property)";

bool nameMatches(std::string_view member, LPCOLESTR name)
{
    std::size_t i = 0;
    for (; name[i] != 0; ++i) {
        if (i >= member.size() || name[i] > 0x7F) return false;
        if (detail::asciiLower(member[i]) != detail::asciiLower(static_cast<char>(name[i])))
            return false;
    }
    return i == member.size();
}

const DispatchMember* findMember(DispatchTable table, DISPID id, WORD flags)
{
    // A put (or put-by-reference) goes to the put member; otherwise a method call is
    // preferred over a property get when the caller allows both, as Basic does.
    const auto find = [&](MemberKind kind) -> const DispatchMember* {
        for (const DispatchMember& member : table)
            if (member.dispid == id && member.kind == kind) return &member;
        return nullptr;
    };
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) return find(MemberKind::PropPut);
    if (flags & DISPATCH_METHOD)
        if (const DispatchMember* member = find(MemberKind::Method)) return member;
    if (flags & DISPATCH_PROPERTYGET) return find(MemberKind::PropGet);
    return nullptr;
}

// EXCEPINFO for a member that failed: what the member left as the thread's error
// information, with the member's HRESULT as the code. The caller's EXCEPINFO is
// overwritten, never freed: it comes in uninitialised as often as not.
void fillFromErrorInfo(EXCEPINFO* exception, HRESULT hr)
{
    *exception = EXCEPINFO{};
    exception->scode = hr;
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.out()) != win::S_OK || !info) return;
    info->GetSource(&exception->bstrSource);
    info->GetDescription(&exception->bstrDescription);
    info->GetHelpFile(&exception->bstrHelpFile);
    info->GetHelpContext(&exception->dwHelpContext);
}

void fillFromText(EXCEPINFO* exception, HRESULT hr, std::string_view text)
{
    *exception = EXCEPINFO{};
    exception->scode = hr;
    exception->bstrDescription = Bstr::fromUtf8(text).detach();
}

} // namespace

HRESULT dispatchGetIDsOfNames(DispatchTable table, REFIID iid, LPOLESTR* names, UINT count,
                              DISPID* ids)
{
    if (iid != IID_NULL) return win::DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return win::E_INVALIDARG;
    HRESULT hr = win::S_OK;
    ids[0] = DISPID_UNKNOWN;
    if (names[0]) {
        for (const DispatchMember& member : table) {
            if (nameMatches(member.name, names[0])) {
                ids[0] = member.dispid;
                break;
            }
        }
    }
    if (ids[0] == DISPID_UNKNOWN) hr = win::DISP_E_UNKNOWNNAME;
    // Members are called by position only: no argument has a name to look up.
    for (UINT i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        hr = win::DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT dispatchInvoke(DispatchTable table, void* object, DISPID id, REFIID iid, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argError)
{
    if (iid != IID_NULL) return win::DISP_E_UNKNOWNINTERFACE;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (!params) params = &none;
    if (params->cNamedArgs > params->cArgs || (params->cArgs > 0 && !params->rgvarg) ||
        (params->cNamedArgs > 0 && !params->rgdispidNamedArgs))
        return win::E_INVALIDARG;

    const DispatchMember* member = findMember(table, id, flags);
    if (!member) {
        // A put of a property that only has a get is the platform's "set not supported",
        // not an unknown member: the caller named a property that exists.
        if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) &&
            findMember(table, id, DISPATCH_PROPERTYGET)) {
            if (!exception) return CTL_E_SETNOTSUPPORTED;
            fillFromText(exception, CTL_E_SETNOTSUPPORTED, kSetNotSupported);
            return win::DISP_E_EXCEPTION;
        }
        return win::DISP_E_MEMBERNOTFOUND;
    }

    if (member->kind == MemberKind::PropPut) {
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return win::DISP_E_PARAMNOTFOUND;
    } else if (params->cNamedArgs != 0) {
        return win::DISP_E_NONAMEDARGS;
    }
    const UINT passed = params->cArgs - params->cNamedArgs;
    if (passed < member->minArgs || passed > member->maxArgs) return win::DISP_E_BADPARAMCOUNT;

    // Error information left over from an earlier failure must not be reported as this
    // member's.
    SetErrorInfo(0, nullptr);
    HRESULT memberResult = win::S_OK;
    try {
        const HRESULT bound = member->invoke(object, params, result, argError, &memberResult);
        if (win::FAILED(bound)) return bound;
    } catch (const std::bad_alloc&) {
        memberResult = win::E_OUTOFMEMORY;
        if (!exception) return memberResult;
        fillFromText(exception, memberResult, "Out of memory");
        return win::DISP_E_EXCEPTION;
    } catch (const std::exception& e) {
        if (!exception) return win::E_FAIL;
        fillFromText(exception, win::E_FAIL, e.what());
        return win::DISP_E_EXCEPTION;
    } catch (...) {
        if (!exception) return win::E_FAIL;
        fillFromText(exception, win::E_FAIL, "Unexpected failure");
        return win::DISP_E_EXCEPTION;
    }
    if (win::SUCCEEDED(memberResult)) return memberResult;
    // Without an EXCEPINFO to fill, the caller gets the member's own code.
    if (!exception) return memberResult;
    fillFromErrorInfo(exception, memberResult);
    return win::DISP_E_EXCEPTION;
}

} // namespace com

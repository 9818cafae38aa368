/*
 * Puts a filter object in front of a COM object, so that a script calling through IDispatch
 * reaches just the members an AllowList names. Construction asks the target for the DISPID of each
 * listed name and keeps those it resolves in a table. GetIDsOfNames answers from that table, and
 * Invoke checks the DISPID against it before forwarding the call to the target. A VT_DISPATCH
 * result whose member carries its own list is wrapped in a new filter, so the narrowing follows
 * the script from object to object.
 */
#include "platform/script/AllowListDispatch.h"

#include "platform/script/Lexer.h"

#include <atomic>
#include <unordered_map>

namespace script {

namespace {

// The one IDispatch written by hand: it has no members of its own to declare in a
// dispatch table, only a filter in front of another object's.
class AllowListDispatch final : public com::IDispatch {
public:
    AllowListDispatch(com::IDispatch* target, std::shared_ptr<const AllowList> allowed)
        : target_(target), allowed_(std::move(allowed))
    {
        // Members are resolved once, so Invoke accepts exactly their DISPIDs (a default
        // member or an enumerator included only when listed by name).
        for (const AllowList::Member& member : allowed_->members) {
            // A mutable copy, because GetIDsOfNames takes non-const string pointers. A name the
            // target cannot resolve is left out of the table and so stays unknown to the script.
            std::u16string name = member.name;
            com::LPOLESTR names[] = {name.data()};
            com::DISPID id = com::DISPID_UNKNOWN;
            if (win::SUCCEEDED(
                    target_->GetIDsOfNames(com::IID_NULL, names, 1, com::LOCALE_NEUTRAL, &id)))
                byName_.emplace(foldName(member.name), Entry{id, member.results});
        }
    }

    win::HRESULT QueryInterface(const com::IID& iid, void** object) override
    {
        if (!object) return win::E_POINTER;
        *object = nullptr;
        // Other interfaces are refused rather than asked of the target, whose own pointer would
        // lead around the filter.
        if (iid != com::IID_IUnknown && iid != com::IID_IDispatch) return win::E_NOINTERFACE;
        AddRef();
        *object = static_cast<com::IDispatch*>(this);
        return win::S_OK;
    }
    com::ULONG AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
    com::ULONG Release() override
    {
        // Kept in a local, because no member may be read after delete this.
        const com::ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }

    win::HRESULT GetTypeInfoCount(com::UINT* count) override
    {
        if (!count) return win::E_POINTER;
        *count = 0;
        return win::S_OK;
    }
    win::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** info) override
    {
        if (info) *info = nullptr;
        return win::DISP_E_BADINDEX;
    }
    win::HRESULT GetIDsOfNames(const com::IID& iid, com::LPOLESTR* names, com::UINT count,
                               com::LCID, com::DISPID* ids) override
    {
        if (iid != com::IID_NULL) return win::DISP_E_UNKNOWNINTERFACE;
        if (!names || !ids || count == 0) return win::E_INVALIDARG;
        win::HRESULT hr = win::S_OK;
        for (com::UINT i = 0; i < count; ++i)
            ids[i] = com::DISPID_UNKNOWN;
        const auto found = names[0] ? byName_.find(foldName(names[0])) : byName_.end();
        if (found == byName_.end())
            hr = win::DISP_E_UNKNOWNNAME;
        else
            ids[0] = found->second.id;
        // Names after the first are argument names, which are not supported: for a known member
        // and a count of 2, ids becomes {its DISPID, DISPID_UNKNOWN} and the call still fails.
        if (count > 1) hr = win::DISP_E_UNKNOWNNAME;
        return hr;
    }
    win::HRESULT Invoke(com::DISPID id, const com::IID& iid, com::LCID lcid, com::WORD flags,
                        com::DISPPARAMS* params, com::VARIANT* result, com::EXCEPINFO* exception,
                        com::UINT* argError) override
    {
        const Entry* entry = nullptr;
        for (const auto& [name, e] : byName_)
            if (e.id == id) entry = &e;
        if (!entry) return win::DISP_E_MEMBERNOTFOUND;
        const win::HRESULT hr =
            target_->Invoke(id, iid, lcid, flags, params, result, exception, argError);
        if (win::SUCCEEDED(hr) && entry->results && result && result->vt == com::VT_DISPATCH &&
            result->pdispVal) {
            // The wrapper takes its own reference to the object before VariantClear drops the one
            // in the result; the other order could destroy the object first. detach then hands the
            // wrapper's reference to the caller.
            com::ComPtr<com::IDispatch> wrapped =
                makeAllowListDispatch(result->pdispVal, entry->results);
            com::VariantClear(result);
            result->vt = com::VT_DISPATCH;
            result->pdispVal = wrapped.detach();
        }
        return hr;
    }

private:
    ~AllowListDispatch() = default;

    struct Entry {
        com::DISPID id;
        std::shared_ptr<const AllowList> results;
    };

    com::ComPtr<com::IDispatch> target_;
    std::shared_ptr<const AllowList> allowed_;
    std::unordered_map<std::u16string, Entry> byName_;
    // Starts at zero; the ComPtr built in makeAllowListDispatch takes the first reference.
    std::atomic<com::ULONG> refs_{0};
};

} // namespace

com::ComPtr<com::IDispatch> makeAllowListDispatch(com::IDispatch* target,
                                                  std::shared_ptr<const AllowList> allowed)
{
    if (!target || !allowed) return {};
    return com::ComPtr<com::IDispatch>(new AllowListDispatch(target, std::move(allowed)));
}

} // namespace script

/*
 * Bodies of the fakes, split between two sides that meet in the same objects: the script calls the
 * property methods, while a test reads and writes the public fields behind them. Strings leave as
 * newly made BSTRs and objects as an added reference, both owned by the caller. Log entries come
 * from the list's Add and Clear, from SubItems writes and from the client's three calls, in call
 * order. A search runs from GetFirstCustomMatch through GetNextCustomMatch until the hits run out.
 */
#include "platform/script/tests/Fakes.h"

#include "platform/com/ErrorInfo.h"
#include "platform/script/tests/ScriptTestSupport.h"

namespace fakes {

// Renders an argument for the log. Omitted arguments are tested before conversion, so "missing"
// stays distinct from "?", which marks a value with no string form. The conversion goes into a
// copy and leaves the caller's VARIANT as it was.
std::string text(const VARIANT& v)
{
    if (isMissing(v)) return "missing";
    Variant copy;
    if (FAILED(VariantChangeType(&copy, &v, 0, VT_BSTR))) return "?";
    return qvtest::utf8(bstrView(copy.bstrVal));
}

namespace {

// detach gives up ownership, so the string outlives the temporary and the getter's caller has to
// free it.
BSTR bstr(const std::u16string& s)
{
    return Bstr(s).detach();
}

} // namespace

HRESULT TextBox::get_Text(BSTR* v)
{
    *v = bstr(value);
    return S_OK;
}
HRESULT TextBox::put_Text(BSTR v)
{
    // Stored before onChange fires, so a handler that reads the text back gets the new one. A test
    // that sets value directly raises no change event.
    value = std::u16string(bstrView(v));
    if (onChange) onChange();
    return S_OK;
}
HRESULT TextBox::get_Visible(VARIANT_BOOL* v)
{
    *v = toVariantBool(visible);
    return S_OK;
}
HRESULT TextBox::put_Visible(VARIANT_BOOL v)
{
    // Any nonzero value counts as true, not just VARIANT_TRUE, which is -1.
    visible = v != VARIANT_FALSE;
    return S_OK;
}

HRESULT Label::get_Caption(BSTR* v)
{
    *v = bstr(caption);
    return S_OK;
}
HRESULT Label::put_Caption(BSTR v)
{
    caption = std::u16string(bstrView(v));
    return S_OK;
}
HRESULT Label::get_Visible(VARIANT_BOOL* v)
{
    *v = toVariantBool(visible);
    return S_OK;
}
HRESULT Label::put_Visible(VARIANT_BOOL v)
{
    visible = v != VARIANT_FALSE;
    return S_OK;
}

HRESULT ControlArray::get_Item(std::int32_t index, IDispatch** item)
{
    // Indexes start at 0, so the form's six controls are 0 to 5. The negative test comes first, so
    // the cast to an unsigned type sees no negative number.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        setErrorInfo(u"ControlArray", u"Control array element does not exist");
        return win::E_INVALIDARG;
    }
    *item = ComPtr<IDispatch>(items[static_cast<std::size_t>(index)]).detach();
    return S_OK;
}
HRESULT ControlArray::get_Count(std::int32_t* count)
{
    *count = static_cast<std::int32_t>(items.size());
    return S_OK;
}

HRESULT ListItem::get_Text(BSTR* v)
{
    *v = bstr(value);
    return S_OK;
}
HRESULT ListItem::put_Text(BSTR v)
{
    value = std::u16string(bstrView(v));
    return S_OK;
}
HRESULT ListItem::get_SubItems(std::int32_t index, BSTR* v)
{
    // Sub-items run from 1 to 3; slot 0 of the vector exists but cannot be reached from here.
    if (index < 1 || index > 3) return win::DISP_E_BADINDEX;
    *v = bstr(subItems[static_cast<std::size_t>(index)]);
    return S_OK;
}
HRESULT ListItem::put_SubItems(std::int32_t index, BSTR v)
{
    // Logged before the range check, so a refused write such as SubItems(4) still shows in the log
    // though nothing is stored.
    log_->push_back("SubItems(" + std::to_string(index) + ")=" + qvtest::utf8(bstrView(v)));
    if (index < 1 || index > 3) return win::DISP_E_BADINDEX;
    subItems[static_cast<std::size_t>(index)] = std::u16string(bstrView(v));
    return S_OK;
}

HRESULT ListItems::Add(const VARIANT& index, const VARIANT& key, const VARIANT& textArg,
                       IDispatch** item)
{
    // The row goes to the end whatever index and key say; they only appear in this entry.
    log_->push_back("ListItems.Add(" + text(index) + "," + text(key) + "," + text(textArg) + ")");
    auto row = makeObject<ListItem>(log_);
    // Omitted or unconvertible text leaves the row's value empty, and the row is added all the
    // same.
    if (!isMissing(textArg)) {
        Variant copy;
        if (SUCCEEDED(VariantChangeType(&copy, &textArg, 0, VT_BSTR)))
            row->value = std::u16string(bstrView(copy.bstrVal));
    }
    // The list and the caller each hold a reference to one row, so SubItems set on the returned
    // item show up in rows.
    rows.push_back(row);
    *item = ComPtr<IDispatch>(row).detach();
    return S_OK;
}
HRESULT ListItems::Clear()
{
    log_->push_back("ListItems.Clear");
    rows.clear();
    return S_OK;
}
HRESULT ListItems::get_Count(std::int32_t* count)
{
    *count = static_cast<std::int32_t>(rows.size());
    return S_OK;
}
HRESULT ListItems::get_Item(std::int32_t index, IDispatch** item)
{
    // Counts from 1, unlike ControlArray: index 1 is rows[0], and 0 is refused.
    if (index < 1 || static_cast<std::size_t>(index) > rows.size()) return win::DISP_E_BADINDEX;
    *item = ComPtr<IDispatch>(rows[static_cast<std::size_t>(index) - 1]).detach();
    return S_OK;
}
HRESULT ListItems::get__NewEnum(IUnknown** enumerator)
{
    std::vector<Variant> items;
    for (const auto& row : rows)
        items.emplace_back(static_cast<IDispatch*>(row.get()));
    // The plain VARIANTs are bare copies that release nothing; items owns the references and has
    // to live until createEnumVariant returns.
    std::vector<VARIANT> raw(items.begin(), items.end());
    IEnumVARIANT* e = nullptr;
    const HRESULT hr = createEnumVariant(raw, &e);
    *enumerator = e;
    return hr;
}

HRESULT ListView::get_ListItems(IDispatch** out)
{
    *out = ComPtr<IDispatch>(items).detach();
    return S_OK;
}

HRESULT MasterIndexReport::get_DateOfCatalog(BSTR* v)
{
    *v = bstr(hit_.date);
    return S_OK;
}
HRESULT MasterIndexReport::get_TimeOfCatalog(BSTR* v)
{
    *v = bstr(hit_.time);
    return S_OK;
}
HRESULT MasterIndexReport::get_profile(BSTR* v)
{
    *v = bstr(hit_.profile);
    return S_OK;
}
HRESULT MasterIndexReport::get_Version(std::int32_t* v)
{
    *v = hit_.version;
    return S_OK;
}
HRESULT MasterIndexReport::get_PageNo(std::int32_t* v)
{
    *v = hit_.page;
    return S_OK;
}

HRESULT Client::give(VARIANT* match, std::int32_t* istat)
{
    // Releases the hit of the previous call when the script passes the same variable again, and
    // leaves it empty once the hits are used up.
    VariantClear(match);
    // Running out is no error: the call succeeds and istat tells. With two hits, successive calls
    // give 0, 0, 1, and then 1 again, as next_ stops at the end.
    if (next_ >= hits.size()) {
        *istat = 1;
        return S_OK;
    }
    auto hit = makeObject<MasterIndexReport>(hits[next_++]);
    match->vt = VT_DISPATCH;
    match->pdispVal = ComPtr<IDispatch>(hit).detach();
    *istat = 0;
    return S_OK;
}
HRESULT Client::GetFirstCustomMatch(BSTR criteria, BSTR fieldDefs, BSTR orderBy, VARIANT* match,
                                    std::int32_t* istat)
{
    log_->push_back("GetFirstCustomMatch(" + qvtest::utf8(bstrView(criteria)) + "|" +
                    qvtest::utf8(bstrView(fieldDefs)) + "|" + qvtest::utf8(bstrView(orderBy)) +
                    ")");
    // Rewinds, so a repeated search starts at the first hit. The criteria are logged but filter
    // nothing.
    next_ = 0;
    return give(match, istat);
}
HRESULT Client::GetNextCustomMatch(VARIANT* match, std::int32_t* istat)
{
    log_->push_back("GetNextCustomMatch");
    return give(match, istat);
}
HRESULT Client::DeleteUser(BSTR user, std::int32_t* istat)
{
    // Nothing is removed; the log entry is the only trace, and istat reports 0.
    log_->push_back("DeleteUser(" + qvtest::utf8(bstrView(user)) + ")");
    *istat = 0;
    return S_OK;
}

HRESULT Server::get_ServerConnection(IDispatch** out)
{
    *out = ComPtr<IDispatch>(client).detach();
    return S_OK;
}
HRESULT Server::get_Name(BSTR* name)
{
    *name = bstr(u"DEMO");
    return S_OK;
}

HRESULT FormEvents::get_ControlIndex(std::int16_t* v)
{
    *v = controlIndex;
    return S_OK;
}
HRESULT FormEvents::put_ControlIndex(std::int16_t v)
{
    controlIndex = v;
    return S_OK;
}
HRESULT FormEvents::get_ValidateCancel(VARIANT_BOOL* v)
{
    *v = toVariantBool(validateCancel);
    return S_OK;
}
HRESULT FormEvents::put_ValidateCancel(VARIANT_BOOL v)
{
    validateCancel = v != VARIANT_FALSE;
    return S_OK;
}

CustomIndexForm::CustomIndexForm()
{
    // Every control is held twice: by concrete type in boxes or labels for the test, and as
    // IDispatch in the control array for the script. Text1(0) in a script and boxes[0] in a test
    // are therefore the same object.
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(makeObject<TextBox>());
        labels.push_back(makeObject<Label>());
        text1->items.emplace_back(boxes.back());
        label1->items.emplace_back(labels.back());
    }
}

} // namespace fakes

/*
 * Declares each fake as a pair: an interface derived from IDispatch, whose dispatch table ties
 * script names and ids to its methods, and a final class that implements it over plain public
 * fields. Scripts come in by name through the table, while tests use the concrete class and skip
 * it. CustomIndexForm builds the whole set around one log, which passes through the server to its
 * client and through the list view to its items and rows. The order of entries in that log thus
 * shows how calls on the server and on the list interleave.
 */
#pragma once
// Recording fakes of the objects the custom index window lends its script: text boxes
// and labels in control arrays, the result list with its items, the server with its
// connection and custom-match hits, and the event-argument object. Each member call is
// appended to a shared log as text ("ListItems.Add(missing,missing,INVOICE)").
#include "platform/com/EnumVariant.h"
#include "platform/com/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fakes {

using namespace com;
using win::FAILED;
using win::S_OK;
using win::SUCCEEDED;
using Log = std::shared_ptr<std::vector<std::string>>;

// Gives the log form of an argument: its string value, "missing" if it was left out, or "?" if it
// cannot become a string.
std::string text(const VARIANT& v);

// --- text boxes and labels -----------------------------------------------------------------

struct ITextBox : IDispatch {
    // Each interface needs its own IID, since QueryInterface tells interfaces apart by it; the
    // ones here differ in their last two digits.
    static constexpr IID kIid = makeGuid("{A1F4B0C2-6E11-4C7A-9D55-2B3E4F5A6B01}");
    virtual HRESULT get_Text(BSTR* value) = 0;
    virtual HRESULT put_Text(BSTR value) = 0;
    virtual HRESULT get_Visible(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Visible(VARIANT_BOOL value) = 0;

protected:
    // Protected and not virtual: nobody can delete the object through the interface pointer, so
    // its life is governed by the reference count.
    ~ITextBox() = default;
};
// Getter and setter of one property share an id and a name, and the kind of access picks between
// them. Id 0 is DISPID_VALUE, the default member, so a script can write Text1(0) = "x" without
// naming Text.
QV_DISPATCH_TABLE(ITextBox, propget<&ITextBox::get_Text>(0, "Text"),
                  propput<&ITextBox::put_Text>(0, "Text"),
                  propget<&ITextBox::get_Visible>(1, "Visible"),
                  propput<&ITextBox::put_Visible>(1, "Visible"))

class TextBox final : public Object<TextBox, ITextBox> {
public:
    // Tests type into the box by setting this directly, which does not fire onChange; put_Text,
    // the script's way in, does.
    std::u16string value;
    // Hidden at first, so a test can tell which boxes the script has shown.
    bool visible = false;
    // Fired after the text changed, as the control's Change event.
    std::function<void()> onChange;

    HRESULT get_Text(BSTR* v) override;
    HRESULT put_Text(BSTR v) override;
    HRESULT get_Visible(VARIANT_BOOL* v) override;
    HRESULT put_Visible(VARIANT_BOOL v) override;
};

struct ILabel : IDispatch {
    static constexpr IID kIid = makeGuid("{A1F4B0C2-6E11-4C7A-9D55-2B3E4F5A6B02}");
    virtual HRESULT get_Caption(BSTR* value) = 0;
    virtual HRESULT put_Caption(BSTR value) = 0;
    virtual HRESULT get_Visible(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Visible(VARIANT_BOOL value) = 0;

protected:
    ~ILabel() = default;
};
// Caption has id 0 and is thereby the default member, as Text is for a text box.
QV_DISPATCH_TABLE(ILabel, propget<&ILabel::get_Caption>(0, "Caption"),
                  propput<&ILabel::put_Caption>(0, "Caption"),
                  propget<&ILabel::get_Visible>(1, "Visible"),
                  propput<&ILabel::put_Visible>(1, "Visible"))

class Label final : public Object<Label, ILabel> {
public:
    // What the script last wrote; tests compare it without going through a BSTR.
    std::u16string caption;
    bool visible = false;

    HRESULT get_Caption(BSTR* v) override;
    HRESULT put_Caption(BSTR v) override;
    HRESULT get_Visible(VARIANT_BOOL* v) override;
    HRESULT put_Visible(VARIANT_BOOL v) override;
};

// A control array: its default member is the element at an index.
struct IControlArray : IDispatch {
    static constexpr IID kIid = makeGuid("{A1F4B0C2-6E11-4C7A-9D55-2B3E4F5A6B03}");
    // The element comes back as IDispatch with a reference that the caller releases.
    virtual HRESULT get_Item(std::int32_t index, IDispatch** item) = 0;
    virtual HRESULT get_Count(std::int32_t* count) = 0;

protected:
    ~IControlArray() = default;
};
// Id 0 on Item is what lets Text1(2) in a script mean Text1.Item(2).
QV_DISPATCH_TABLE(IControlArray, propget<&IControlArray::get_Item>(0, "Item"),
                  propget<&IControlArray::get_Count>(1, "Count"))

class ControlArray final : public Object<ControlArray, IControlArray> {
public:
    // Held as IDispatch so that one class serves text boxes and labels alike. The position in the
    // vector is the index a script uses.
    std::vector<ComPtr<IDispatch>> items;
    HRESULT get_Item(std::int32_t index, IDispatch** item) override;
    HRESULT get_Count(std::int32_t* count) override;
};

// --- the result list -------------------------------------------------------------------------

struct IListItem : IDispatch {
    static constexpr IID kIid = makeGuid("{A1F4B0C2-6E11-4C7A-9D55-2B3E4F5A6B04}");
    virtual HRESULT get_Text(BSTR* value) = 0;
    virtual HRESULT put_Text(BSTR value) = 0;
    // The index comes before the value in getter and setter alike, as in item.SubItems(2) = "15".
    virtual HRESULT get_SubItems(std::int32_t index, BSTR* value) = 0;
    virtual HRESULT put_SubItems(std::int32_t index, BSTR value) = 0;

protected:
    ~IListItem() = default;
};
// Text is the default member; SubItems takes an index argument in both directions.
QV_DISPATCH_TABLE(IListItem, propget<&IListItem::get_Text>(0, "Text"),
                  propput<&IListItem::put_Text>(0, "Text"),
                  propget<&IListItem::get_SubItems>(1, "SubItems"),
                  propput<&IListItem::put_SubItems>(1, "SubItems"))

class ListItem final : public Object<ListItem, IListItem> {
public:
    // Rows share the list's log, so their SubItems writes fall in sequence with the Add calls.
    explicit ListItem(Log log) : log_(std::move(log)) {}
    std::u16string value;
    // Four empty strings, so that the valid indexes 1 to 3 can be used unshifted; element 0 stays
    // unused.
    std::vector<std::u16string> subItems = std::vector<std::u16string>(4);

    HRESULT get_Text(BSTR* v) override;
    HRESULT put_Text(BSTR v) override;
    HRESULT get_SubItems(std::int32_t index, BSTR* v) override;
    HRESULT put_SubItems(std::int32_t index, BSTR v) override;

private:
    Log log_;
};

struct IListItems : IDispatch {
    static constexpr IID kIid = makeGuid("{A1F4B0C2-6E11-4C7A-9D55-2B3E4F5A6B05}");
    // index, key and text are VARIANTs because a script may leave them out, as in Add(, ,
    // "INVOICE"); an omitted one must still arrive as something that can be recognised.
    virtual HRESULT Add(const VARIANT& index, const VARIANT& key, const VARIANT& text,
                        IDispatch** item) = 0;
    virtual HRESULT Clear() = 0;
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_Item(std::int32_t index, IDispatch** item) = 0;
    // Backs For Each over the rows.
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;

protected:
    ~IListItems() = default;
};
// Item at id 0 makes ListItems(1) work. optionalArgs(3) lets a call omit the three inputs of Add,
// and retval turns its last parameter into the call's result. DISPID_NEWENUM is the fixed id under
// which automation clients ask a collection for its enumerator.
QV_DISPATCH_TABLE(IListItems, propget<&IListItems::get_Item>(0, "Item"),
                  method<&IListItems::Add, retval | optionalArgs(3)>(1, "Add"),
                  method<&IListItems::Clear>(2, "Clear"),
                  propget<&IListItems::get_Count>(3, "Count"),
                  propget<&IListItems::get__NewEnum>(DISPID_NEWENUM, "_NewEnum"))

class ListItems final : public Object<ListItems, IListItems> {
public:
    explicit ListItems(Log log) : log_(std::move(log)) {}
    // Concrete rows rather than IDispatch, so tests can read value and subItems directly. Clear
    // drops only the list's references: a row someone else still holds lives on.
    std::vector<ComPtr<ListItem>> rows;

    HRESULT Add(const VARIANT& index, const VARIANT& key, const VARIANT& text,
                IDispatch** item) override;
    HRESULT Clear() override;
    HRESULT get_Count(std::int32_t* count) override;
    HRESULT get_Item(std::int32_t index, IDispatch** item) override;
    HRESULT get__NewEnum(IUnknown** enumerator) override;

private:
    Log log_;
};

struct IListView : IDispatch {
    static constexpr IID kIid = makeGuid("{A1F4B0C2-6E11-4C7A-9D55-2B3E4F5A6B06}");
    // Hands out the same collection at each call, so changes made through one reference are seen
    // through the others.
    virtual HRESULT get_ListItems(IDispatch** items) = 0;

protected:
    ~IListView() = default;
};
// The only member has id 1, so the view has no default member and scripts must write ListItems
// out.
QV_DISPATCH_TABLE(IListView, propget<&IListView::get_ListItems>(1, "ListItems"))

class ListView final : public Object<ListView, IListView> {
public:
    // The view keeps no log itself; it passes the log on to the collection it creates.
    explicit ListView(Log log) : items(makeObject<ListItems>(std::move(log))) {}
    ComPtr<ListItems> items;
    HRESULT get_ListItems(IDispatch** out) override;
};

// --- the server, its connection and custom-match hits ------------------------------------------

struct Hit {
    std::u16string profile;
    std::int32_t version = 0;
    std::int32_t page = 0;
    // Date and time are plain text and are handed on unchanged, for example "20240115" and
    // "083000"; nothing here checks their form.
    std::u16string date;
    std::u16string time;
};

struct IMasterIndexReport : IDispatch {
    static constexpr IID kIid = makeGuid("{A1F4B0C2-6E11-4C7A-9D55-2B3E4F5A6B07}");
    virtual HRESULT get_DateOfCatalog(BSTR* v) = 0;
    virtual HRESULT get_TimeOfCatalog(BSTR* v) = 0;
    virtual HRESULT get_profile(BSTR* v) = 0;
    virtual HRESULT get_Version(std::int32_t* v) = 0;
    virtual HRESULT get_PageNo(std::int32_t* v) = 0;

protected:
    ~IMasterIndexReport() = default;
};
// Names are what a script binds to, so a spelling that differs from these fails when the script
// runs. No member has id 0, hence a hit has no default value.
QV_DISPATCH_TABLE(IMasterIndexReport,
                  propget<&IMasterIndexReport::get_DateOfCatalog>(1, "DateOfCatalog"),
                  propget<&IMasterIndexReport::get_TimeOfCatalog>(2, "TimeOfCatalog"),
                  propget<&IMasterIndexReport::get_profile>(5, "profile"),
                  propget<&IMasterIndexReport::get_Version>(6, "Version"),
                  propget<&IMasterIndexReport::get_PageNo>(10, "PageNo"))

class MasterIndexReport final : public Object<MasterIndexReport, IMasterIndexReport> {
public:
    // Takes its own copy of the hit, so a report the script keeps is not changed by later edits to
    // Client::hits.
    explicit MasterIndexReport(Hit hit) : hit_(std::move(hit)) {}
    HRESULT get_DateOfCatalog(BSTR* v) override;
    HRESULT get_TimeOfCatalog(BSTR* v) override;
    HRESULT get_profile(BSTR* v) override;
    HRESULT get_Version(std::int32_t* v) override;
    HRESULT get_PageNo(std::int32_t* v) override;

private:
    Hit hit_;
};

struct IClient : IDispatch {
    static constexpr IID kIid = makeGuid("{A1F4B0C2-6E11-4C7A-9D55-2B3E4F5A6B08}");
    // match is filled in through the caller's variable, while istat, the last parameter, becomes
    // the function's value: 0 with a hit, 1 without.
    virtual HRESULT GetFirstCustomMatch(BSTR criteria, BSTR fieldDefs, BSTR orderBy, VARIANT* match,
                                        std::int32_t* istat) = 0;
    virtual HRESULT GetNextCustomMatch(VARIANT* match, std::int32_t* istat) = 0;
    virtual HRESULT DeleteUser(BSTR user, std::int32_t* istat) = 0;

protected:
    ~IClient() = default;
};
// retval marks the last parameter, istat, as the call's result, so a script passes three strings
// or names plus match to the first call and just match to the next.
QV_DISPATCH_TABLE(IClient,
                  method<&IClient::GetFirstCustomMatch, retval>(0x80, "GetFirstCustomMatch"),
                  method<&IClient::GetNextCustomMatch, retval>(0x81, "GetNextCustomMatch"),
                  method<&IClient::DeleteUser, retval>(0x20, "DeleteUser"))

class Client final : public Object<Client, IClient> {
public:
    explicit Client(Log log) : log_(std::move(log)) {}
    // To be filled by the test before the script searches. The hits are returned in this order,
    // whatever the criteria.
    std::vector<Hit> hits;

    HRESULT GetFirstCustomMatch(BSTR criteria, BSTR fieldDefs, BSTR orderBy, VARIANT* match,
                                std::int32_t* istat) override;
    HRESULT GetNextCustomMatch(VARIANT* match, std::int32_t* istat) override;
    HRESULT DeleteUser(BSTR user, std::int32_t* istat) override;

private:
    // Shared tail of both search calls: hands out hits[next_] and advances, or reports the end.
    HRESULT give(VARIANT* match, std::int32_t* istat);
    Log log_;
    // Position of the next hit. It starts at 0, so GetNextCustomMatch without a preceding first
    // call also begins with the first hit.
    std::size_t next_ = 0;
};

struct IServer : IDispatch {
    static constexpr IID kIid = makeGuid("{A1F4B0C2-6E11-4C7A-9D55-2B3E4F5A6B09}");
    virtual HRESULT get_ServerConnection(IDispatch** client) = 0;
    virtual HRESULT get_Name(BSTR* name) = 0;

protected:
    ~IServer() = default;
};
QV_DISPATCH_TABLE(IServer, propget<&IServer::get_ServerConnection>(1, "ServerConnection"),
                  propget<&IServer::get_Name>(2, "Name"))

class Server final : public Object<Server, IServer> {
public:
    // Passes the log to its client; reading ServerConnection or Name leaves no entry.
    explicit Server(Log log) : client(makeObject<Client>(std::move(log))) {}
    ComPtr<Client> client;
    HRESULT get_ServerConnection(IDispatch** out) override;
    HRESULT get_Name(BSTR* name) override;
};

// --- event arguments -------------------------------------------------------------------------

struct IFormEvents : IDispatch {
    static constexpr IID kIid = makeGuid("{A1F4B0C2-6E11-4C7A-9D55-2B3E4F5A6B0A}");
    // 16 bits wide, the size of a script Integer.
    virtual HRESULT get_ControlIndex(std::int16_t* v) = 0;
    virtual HRESULT put_ControlIndex(std::int16_t v) = 0;
    virtual HRESULT get_ValidateCancel(VARIANT_BOOL* v) = 0;
    virtual HRESULT put_ValidateCancel(VARIANT_BOOL v) = 0;

protected:
    ~IFormEvents() = default;
};
// Two read-write properties, so a script can receive a value through one and answer through the
// other on the same object.
QV_DISPATCH_TABLE(IFormEvents, propget<&IFormEvents::get_ControlIndex>(1, "ControlIndex"),
                  propput<&IFormEvents::put_ControlIndex>(1, "ControlIndex"),
                  propget<&IFormEvents::get_ValidateCancel>(2, "ValidateCancel"),
                  propput<&IFormEvents::put_ValidateCancel>(2, "ValidateCancel"))

class FormEvents final : public Object<FormEvents, IFormEvents> {
public:
    std::int16_t controlIndex = 0;
    // Kept as a bool and translated to and from VARIANT_BOOL in the accessors.
    bool validateCancel = false;
    HRESULT get_ControlIndex(std::int16_t* v) override;
    HRESULT put_ControlIndex(std::int16_t v) override;
    HRESULT get_ValidateCancel(VARIANT_BOOL* v) override;
    HRESULT put_ValidateCancel(VARIANT_BOOL v) override;
};

// The six objects the custom index window lends, with six text boxes and six labels.
struct CustomIndexForm {
    // Must stay the first member: members are initialised in order of declaration, and server and
    // results copy this pointer. Declared after them, it would reach them uninitialised.
    Log log = std::make_shared<std::vector<std::string>>();
    ComPtr<Server> server = makeObject<Server>(log);
    ComPtr<ListView> results = makeObject<ListView>(log);
    // Both arrays are empty until the constructor body fills them.
    ComPtr<ControlArray> text1 = makeObject<ControlArray>();
    ComPtr<ControlArray> label1 = makeObject<ControlArray>();
    ComPtr<FormEvents> parms = makeObject<FormEvents>();
    // boxes[i] and the element i of text1 are one object, as are labels[i] and element i of
    // label1. Adding to one side alone would break that match.
    std::vector<ComPtr<TextBox>> boxes;
    std::vector<ComPtr<Label>> labels;

    CustomIndexForm();
};

} // namespace fakes

#pragma once
// The custom index window's controls as its script sees them: the text boxes and labels of
// the two control arrays (an element by its index from 0), the result list with its rows,
// and the Search button. Places and sizes are design twips (platform/ui/Twips.h) within
// the area the fields sit in. An object whose control has gone raises "Object required".
#include "platform/com/ComPtr.h"
#include "platform/com/Object.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QWidget;

namespace ui {
class ListItem;
class ListView;
} // namespace ui

namespace desk {

// The one interface of the objects lent to a script: each declares its own members.
struct ILentObject : com::IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{5C0E8A71-3D2B-4E6F-9A14-7B2C61D0E001}");

protected:
    ~ILentObject() = default;
};

using com::BSTR;
using win::HRESULT;

// Visible, Left, Top, Width and Height of a control placed by the script; the objects that
// lend them forward to it (a dispatch table takes the members of its own class).
class PlacedControl {
public:
    explicit PlacedControl(QWidget* widget) : widget_(widget) {}

    HRESULT readVisible(com::VARIANT_BOOL* visible);
    HRESULT writeVisible(com::VARIANT_BOOL visible);
    HRESULT readLeft(std::int32_t* twips);
    HRESULT writeLeft(std::int32_t twips);
    HRESULT readTop(std::int32_t* twips);
    HRESULT writeTop(std::int32_t twips);
    HRESULT readWidth(std::int32_t* twips);
    HRESULT writeWidth(std::int32_t twips);
    HRESULT readHeight(std::int32_t* twips);
    HRESULT writeHeight(std::int32_t twips);

private:
    // The control, or null after raising "Object required".
    QWidget* widget();

private:
    QPointer<QWidget> widget_;
};

#define DESK_PLACED_MEMBERS                                                                        \
    HRESULT get_Visible(com::VARIANT_BOOL* v)                                                      \
    {                                                                                              \
        return placed_.readVisible(v);                                                             \
    }                                                                                              \
    HRESULT put_Visible(com::VARIANT_BOOL v)                                                       \
    {                                                                                              \
        return placed_.writeVisible(v);                                                            \
    }                                                                                              \
    HRESULT get_Left(std::int32_t* v)                                                              \
    {                                                                                              \
        return placed_.readLeft(v);                                                                \
    }                                                                                              \
    HRESULT put_Left(std::int32_t v)                                                               \
    {                                                                                              \
        return placed_.writeLeft(v);                                                               \
    }                                                                                              \
    HRESULT get_Top(std::int32_t* v)                                                               \
    {                                                                                              \
        return placed_.readTop(v);                                                                 \
    }                                                                                              \
    HRESULT put_Top(std::int32_t v)                                                                \
    {                                                                                              \
        return placed_.writeTop(v);                                                                \
    }                                                                                              \
    HRESULT get_Width(std::int32_t* v)                                                             \
    {                                                                                              \
        return placed_.readWidth(v);                                                               \
    }                                                                                              \
    HRESULT put_Width(std::int32_t v)                                                              \
    {                                                                                              \
        return placed_.writeWidth(v);                                                              \
    }                                                                                              \
    HRESULT get_Height(std::int32_t* v)                                                            \
    {                                                                                              \
        return placed_.readHeight(v);                                                              \
    }                                                                                              \
    HRESULT put_Height(std::int32_t v)                                                             \
    {                                                                                              \
        return placed_.writeHeight(v);                                                             \
    }

class ScriptTextBox : public com::Object<ScriptTextBox, ILentObject> {
public:
    explicit ScriptTextBox(QLineEdit* box);
    DESK_PLACED_MEMBERS
    HRESULT get_Text(BSTR* text);
    HRESULT put_Text(BSTR text);
    HRESULT get_Enabled(com::VARIANT_BOOL* enabled);
    HRESULT put_Enabled(com::VARIANT_BOOL enabled);

private:
    QPointer<QLineEdit> box_;
    PlacedControl placed_;
};

class ScriptLabel : public com::Object<ScriptLabel, ILentObject> {
public:
    explicit ScriptLabel(QLabel* label);
    DESK_PLACED_MEMBERS
    HRESULT get_Caption(BSTR* caption);
    HRESULT put_Caption(BSTR caption);

private:
    QPointer<QLabel> label_;
    PlacedControl placed_;
};

#undef DESK_PLACED_MEMBERS

class ScriptButton : public com::Object<ScriptButton, ILentObject> {
public:
    explicit ScriptButton(QPushButton* button) : button_(button) {}
    HRESULT get_Caption(BSTR* caption);
    HRESULT put_Caption(BSTR caption);
    HRESULT get_Enabled(com::VARIANT_BOOL* enabled);
    HRESULT put_Enabled(com::VARIANT_BOOL enabled);
    HRESULT get_Visible(com::VARIANT_BOOL* visible);
    HRESULT put_Visible(com::VARIANT_BOOL visible);

private:
    QPointer<QPushButton> button_;
};

// A control array: Item (its default member) by index from 0, Count, LBound, UBound.
class ScriptControlArray : public com::Object<ScriptControlArray, ILentObject> {
public:
    explicit ScriptControlArray(std::vector<com::ComPtr<com::IDispatch>> elements)
        : elements_(std::move(elements))
    {
    }
    HRESULT get_Item(std::int32_t index, com::IDispatch** element);
    HRESULT get_Count(std::int32_t* count);
    HRESULT get_LBound(std::int32_t* bound);
    HRESULT get_UBound(std::int32_t* bound);

private:
    std::vector<com::ComPtr<com::IDispatch>> elements_;
};

// What the result list may hold. It lives as long as the window and is not the script's
// memory, which the script host bounds: a script that added rows in a loop filled it on
// every Search until the machine ran short. Far more rows than anyone reads, and texts
// of a few hundred characters in each of their columns.
inline constexpr std::size_t kMaxResultRows = 20000;
inline constexpr std::size_t kMaxResultCharacters = 8u * 1024 * 1024;

// The rows the script added, by a number each keeps for its life: a row object finds its
// row through it, so one held after Clear raises an error instead of reaching a row that
// is gone. `characters` counts what the rows' texts hold.
struct ScriptRows {
    QPointer<ui::ListView> list;
    std::unordered_map<std::uint64_t, ui::ListItem*> rows;
    std::uint64_t next = 1;
    std::size_t characters = 0;

    // Whether the texts may change by `removed` characters out and `added` in; when they
    // may, they are counted so.
    [[nodiscard]] bool take(std::size_t removed, std::size_t added);
};

class ScriptListItem : public com::Object<ScriptListItem, ILentObject> {
public:
    ScriptListItem(std::shared_ptr<ScriptRows> rows, std::uint64_t id)
        : rows_(std::move(rows)), id_(id)
    {
    }
    HRESULT get_Text(BSTR* text);
    HRESULT put_Text(BSTR text);
    // Sub-item 1 is the second column.
    HRESULT get_SubItems(std::int32_t index, BSTR* text);
    HRESULT put_SubItems(std::int32_t index, BSTR text);

private:
    ui::ListItem* row();
    std::shared_ptr<ScriptRows> rows_;
    std::uint64_t id_;
};

class ScriptListItems : public com::Object<ScriptListItems, ILentObject> {
public:
    explicit ScriptListItems(std::shared_ptr<ScriptRows> rows) : rows_(std::move(rows)) {}
    // Item by position from 1; Add(Index, Key, Text) adds a row at the end, or before the
    // row at Index.
    HRESULT get_Item(std::int32_t index, com::IDispatch** item);
    HRESULT Add(const com::VARIANT& index, const com::VARIANT& key, const com::VARIANT& text,
                com::IDispatch** item);
    HRESULT Clear();
    HRESULT get_Count(std::int32_t* count);
    HRESULT get__NewEnum(com::IUnknown** enumerator);

private:
    com::ComPtr<com::IDispatch> objectOf(ui::ListItem* row);
    std::shared_ptr<ScriptRows> rows_;
};

class ScriptListView : public com::Object<ScriptListView, ILentObject> {
public:
    explicit ScriptListView(ui::ListView* list);
    HRESULT get_ListItems(com::IDispatch** items);

private:
    com::ComPtr<ScriptListItems> items_;
};

QV_DISPATCH_TABLE(ScriptTextBox, com::propget<&ScriptTextBox::get_Text>(0, "Text"),
                  com::propput<&ScriptTextBox::put_Text>(0, "Text"),
                  com::propget<&ScriptTextBox::get_Visible>(1, "Visible"),
                  com::propput<&ScriptTextBox::put_Visible>(1, "Visible"),
                  com::propget<&ScriptTextBox::get_Enabled>(2, "Enabled"),
                  com::propput<&ScriptTextBox::put_Enabled>(2, "Enabled"),
                  com::propget<&ScriptTextBox::get_Left>(3, "Left"),
                  com::propput<&ScriptTextBox::put_Left>(3, "Left"),
                  com::propget<&ScriptTextBox::get_Top>(4, "Top"),
                  com::propput<&ScriptTextBox::put_Top>(4, "Top"),
                  com::propget<&ScriptTextBox::get_Width>(5, "Width"),
                  com::propput<&ScriptTextBox::put_Width>(5, "Width"),
                  com::propget<&ScriptTextBox::get_Height>(6, "Height"),
                  com::propput<&ScriptTextBox::put_Height>(6, "Height"))

QV_DISPATCH_TABLE(ScriptLabel, com::propget<&ScriptLabel::get_Caption>(0, "Caption"),
                  com::propput<&ScriptLabel::put_Caption>(0, "Caption"),
                  com::propget<&ScriptLabel::get_Visible>(1, "Visible"),
                  com::propput<&ScriptLabel::put_Visible>(1, "Visible"),
                  com::propget<&ScriptLabel::get_Left>(3, "Left"),
                  com::propput<&ScriptLabel::put_Left>(3, "Left"),
                  com::propget<&ScriptLabel::get_Top>(4, "Top"),
                  com::propput<&ScriptLabel::put_Top>(4, "Top"),
                  com::propget<&ScriptLabel::get_Width>(5, "Width"),
                  com::propput<&ScriptLabel::put_Width>(5, "Width"),
                  com::propget<&ScriptLabel::get_Height>(6, "Height"),
                  com::propput<&ScriptLabel::put_Height>(6, "Height"))

QV_DISPATCH_TABLE(ScriptButton, com::propget<&ScriptButton::get_Caption>(0, "Caption"),
                  com::propput<&ScriptButton::put_Caption>(0, "Caption"),
                  com::propget<&ScriptButton::get_Visible>(1, "Visible"),
                  com::propput<&ScriptButton::put_Visible>(1, "Visible"),
                  com::propget<&ScriptButton::get_Enabled>(2, "Enabled"),
                  com::propput<&ScriptButton::put_Enabled>(2, "Enabled"))

QV_DISPATCH_TABLE(ScriptControlArray, com::propget<&ScriptControlArray::get_Item>(0, "Item"),
                  com::propget<&ScriptControlArray::get_Count>(1, "Count"),
                  com::propget<&ScriptControlArray::get_LBound>(2, "LBound"),
                  com::propget<&ScriptControlArray::get_UBound>(3, "UBound"))

QV_DISPATCH_TABLE(ScriptListItem, com::propget<&ScriptListItem::get_Text>(0, "Text"),
                  com::propput<&ScriptListItem::put_Text>(0, "Text"),
                  com::propget<&ScriptListItem::get_SubItems>(1, "SubItems"),
                  com::propput<&ScriptListItem::put_SubItems>(1, "SubItems"))

QV_DISPATCH_TABLE(ScriptListItems, com::propget<&ScriptListItems::get_Item>(0, "Item"),
                  com::method<&ScriptListItems::Add, com::retval | com::optionalArgs(3)>(1, "Add"),
                  com::method<&ScriptListItems::Clear>(2, "Clear"),
                  com::propget<&ScriptListItems::get_Count>(3, "Count"),
                  com::propget<&ScriptListItems::get__NewEnum>(com::DISPID_NEWENUM, "_NewEnum"))

QV_DISPATCH_TABLE(ScriptListView, com::propget<&ScriptListView::get_ListItems>(1, "ListItems"))

} // namespace desk

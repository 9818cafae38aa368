/*
 * Lets a script read and change a window's text boxes, labels, button and result list through COM
 * objects that watch the Qt controls by QPointer. A call that finds its control gone records an
 * error text through fail and returns a failing HRESULT, so a script may hold an object longer
 * than the window lives. Text boxes and labels pass their place and size to PlacedControl, which
 * converts between twips and pixels. The list objects share one ScriptRows: Add gives a row its
 * number and counts its text, row objects look the row up by that number, and Clear forgets the
 * rows and the count.
 */
#include "desk/search/CustomIndexObjects.h"

#include "desk/server/SearchScriptObjects.h"
#include "platform/com/EnumVariant.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace desk {

namespace {

constexpr std::u16string_view kSource = u"QvDesk";
// The language's own numbers for these errors.
constexpr std::u16string_view kObjectRequired = u"Object required";
constexpr std::u16string_view kBadIndex = u"Control array element does not exist";
// Where a row keeps the number its script object finds it by.
constexpr int kRowIdRole = ui::ListItem::FirstValueRole;

// Records the description for the script and hands back hr, so a caller can refuse in one return
// statement. The error info and the failing result belong together: a caller that drops the
// result, as widget() and row() do, leaves its own caller to return one.
HRESULT fail(std::u16string_view description, HRESULT hr = win::DISP_E_EXCEPTION)
{
    com::setErrorInfo(kSource, description);
    return hr;
}

// The caller owns the string: detach gives up the temporary's hold, so nothing here frees it.
com::BSTR bstrOf(const QString& text)
{
    return scriptText(text).detach();
}

// Built from the view's pointer and length, so the copy does not depend on finding a terminator.
QString qstringOf(com::BSTR text)
{
    const std::u16string_view view = com::bstrView(text);
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

// Rounds to the nearest twip. The control itself keeps whole pixels, so a script that writes a
// place and reads it back may get a slightly different number.
std::int32_t twipsX(int pixels)
{
    return static_cast<std::int32_t>(std::lround(ui::pixelsToDesignTwipsX(pixels)));
}

std::int32_t twipsY(int pixels)
{
    return static_cast<std::int32_t>(std::lround(ui::pixelsToDesignTwipsY(pixels)));
}

// A common control's error as the script meets it: its number in the description.
HRESULT controlFailure(const ui::ControlError& error)
{
    return fail(QString::fromStdString(error.what()).toStdU16String());
}

} // namespace

// ---- placed controls ----

QWidget* PlacedControl::widget()
{
    // Null here means the error is already recorded; callers just return DISP_E_EXCEPTION and must
    // not touch the control.
    if (!widget_) fail(kObjectRequired);
    return widget_.data();
}

HRESULT PlacedControl::readVisible(com::VARIANT_BOOL* visible)
{
    QWidget* w = widget();
    if (!w) return win::DISP_E_EXCEPTION;
    // What the script set: the window itself may not be shown yet.
    *visible = com::toVariantBool(!w->isHidden());
    return win::S_OK;
}

HRESULT PlacedControl::writeVisible(com::VARIANT_BOOL visible)
{
    QWidget* w = widget();
    if (!w) return win::DISP_E_EXCEPTION;
    w->setVisible(visible != com::VARIANT_FALSE);
    return win::S_OK;
}

HRESULT PlacedControl::readLeft(std::int32_t* twips)
{
    QWidget* w = widget();
    if (!w) return win::DISP_E_EXCEPTION;
    *twips = twipsX(w->x());
    return win::S_OK;
}

HRESULT PlacedControl::writeLeft(std::int32_t twips)
{
    QWidget* w = widget();
    if (!w) return win::DISP_E_EXCEPTION;
    // A move sets both coordinates, so the other one is read back from the control and kept.
    // Negative twips are let through here, unlike in the sizes.
    w->move(ui::designTwipsToPixelsX(twips), w->y());
    return win::S_OK;
}

HRESULT PlacedControl::readTop(std::int32_t* twips)
{
    QWidget* w = widget();
    if (!w) return win::DISP_E_EXCEPTION;
    *twips = twipsY(w->y());
    return win::S_OK;
}

HRESULT PlacedControl::writeTop(std::int32_t twips)
{
    QWidget* w = widget();
    if (!w) return win::DISP_E_EXCEPTION;
    w->move(w->x(), ui::designTwipsToPixelsY(twips));
    return win::S_OK;
}

HRESULT PlacedControl::readWidth(std::int32_t* twips)
{
    QWidget* w = widget();
    if (!w) return win::DISP_E_EXCEPTION;
    *twips = twipsX(w->width());
    return win::S_OK;
}

HRESULT PlacedControl::writeWidth(std::int32_t twips)
{
    QWidget* w = widget();
    if (!w) return win::DISP_E_EXCEPTION;
    // Refused before the conversion, so the control keeps its old width. Zero is accepted.
    if (twips < 0) return fail(u"Invalid property value", win::E_INVALIDARG);
    w->resize(ui::designTwipsToPixelsX(twips), w->height());
    return win::S_OK;
}

HRESULT PlacedControl::readHeight(std::int32_t* twips)
{
    QWidget* w = widget();
    if (!w) return win::DISP_E_EXCEPTION;
    *twips = twipsY(w->height());
    return win::S_OK;
}

HRESULT PlacedControl::writeHeight(std::int32_t twips)
{
    QWidget* w = widget();
    if (!w) return win::DISP_E_EXCEPTION;
    if (twips < 0) return fail(u"Invalid property value", win::E_INVALIDARG);
    w->resize(w->width(), ui::designTwipsToPixelsY(twips));
    return win::S_OK;
}

// ---- text boxes, labels, the Search button ----

ScriptTextBox::ScriptTextBox(QLineEdit* box) : box_(box), placed_(box) {}

HRESULT ScriptTextBox::get_Text(BSTR* text)
{
    if (!box_) return fail(kObjectRequired);
    *text = bstrOf(box_->text());
    return win::S_OK;
}

HRESULT ScriptTextBox::put_Text(BSTR text)
{
    if (!box_) return fail(kObjectRequired);
    // Setting text from code makes QLineEdit emit textChanged but not textEdited, so a handler on
    // the former runs inside this call.
    box_->setText(qstringOf(text));
    return win::S_OK;
}

HRESULT ScriptTextBox::get_Enabled(com::VARIANT_BOOL* enabled)
{
    if (!box_) return fail(kObjectRequired);
    *enabled = com::toVariantBool(box_->isEnabled());
    return win::S_OK;
}

HRESULT ScriptTextBox::put_Enabled(com::VARIANT_BOOL enabled)
{
    if (!box_) return fail(kObjectRequired);
    box_->setEnabled(enabled != com::VARIANT_FALSE);
    return win::S_OK;
}

ScriptLabel::ScriptLabel(QLabel* label) : label_(label), placed_(label) {}

HRESULT ScriptLabel::get_Caption(BSTR* caption)
{
    if (!label_) return fail(kObjectRequired);
    *caption = bstrOf(label_->text());
    return win::S_OK;
}

HRESULT ScriptLabel::put_Caption(BSTR caption)
{
    if (!label_) return fail(kObjectRequired);
    label_->setText(qstringOf(caption));
    return win::S_OK;
}

HRESULT ScriptButton::get_Caption(BSTR* caption)
{
    if (!button_) return fail(kObjectRequired);
    *caption = bstrOf(button_->text());
    return win::S_OK;
}

HRESULT ScriptButton::put_Caption(BSTR caption)
{
    if (!button_) return fail(kObjectRequired);
    button_->setText(qstringOf(caption));
    return win::S_OK;
}

HRESULT ScriptButton::get_Enabled(com::VARIANT_BOOL* enabled)
{
    if (!button_) return fail(kObjectRequired);
    *enabled = com::toVariantBool(button_->isEnabled());
    return win::S_OK;
}

HRESULT ScriptButton::put_Enabled(com::VARIANT_BOOL enabled)
{
    if (!button_) return fail(kObjectRequired);
    button_->setEnabled(enabled != com::VARIANT_FALSE);
    return win::S_OK;
}

HRESULT ScriptButton::get_Visible(com::VARIANT_BOOL* visible)
{
    if (!button_) return fail(kObjectRequired);
    *visible = com::toVariantBool(!button_->isHidden());
    // Reads the hidden flag, as readVisible does: isVisible would answer false while the parent
    // window is not yet shown.
    return win::S_OK;
}

HRESULT ScriptButton::put_Visible(com::VARIANT_BOOL visible)
{
    if (!button_) return fail(kObjectRequired);
    button_->setVisible(visible != com::VARIANT_FALSE);
    return win::S_OK;
}

// ---- control arrays ----

HRESULT ScriptControlArray::get_Item(std::int32_t index, com::IDispatch** element)
{
    // With three elements, 0 to 2 pass and 3 is refused. The element goes out through a ComPtr
    // copy whose reference is detached to the caller, so the array keeps its own.
    if (index < 0 || static_cast<std::size_t>(index) >= elements_.size())
        return fail(kBadIndex, win::DISP_E_BADINDEX);
    *element = com::ComPtr<com::IDispatch>(elements_[static_cast<std::size_t>(index)]).detach();
    return win::S_OK;
}

HRESULT ScriptControlArray::get_Count(std::int32_t* count)
{
    *count = static_cast<std::int32_t>(elements_.size());
    return win::S_OK;
}

HRESULT ScriptControlArray::get_LBound(std::int32_t* bound)
{
    *bound = 0;
    return win::S_OK;
}

// The last valid index, not the count: three elements give 2, and an empty array gives -1, so a
// loop from LBound to UBound runs zero times.
HRESULT ScriptControlArray::get_UBound(std::int32_t* bound)
{
    *bound = static_cast<std::int32_t>(elements_.size()) - 1;
    return win::S_OK;
}

// ---- the result list ----

bool ScriptRows::take(std::size_t removed, std::size_t added)
{
    // The min keeps the unsigned subtraction from wrapping below zero. Replacing 10 characters by
    // 30 when 8388600 are counted would give 8388620, above the limit of 8388608, and is refused
    // with the count unchanged. A change that adds no more than it removes passes whatever the
    // total.
    const std::size_t after = characters - std::min(removed, characters) + added;
    if (added > removed && after > kMaxResultCharacters) return false;
    characters = after;
    return true;
}

namespace {

// The list holds all it may: the script gets the error it gets when its own memory runs out,
// with the language's number for it (a control's error 7).
HRESULT listFull()
{
    return fail(u"Out of memory", win::hresultFromBits(0x800A0007u));
}

} // namespace

ui::ListItem* ScriptListItem::row()
{
    // The list is tested first because the map holds plain pointers, which dangle once the list
    // and its rows are destroyed. A number missing from the map means the row was cleared.
    const auto found = rows_->list ? rows_->rows.find(id_) : rows_->rows.end();
    if (found == rows_->rows.end()) {
        fail(kObjectRequired);
        return nullptr;
    }
    return found->second;
}

HRESULT ScriptListItem::get_Text(BSTR* text)
{
    ui::ListItem* r = row();
    if (!r) return win::DISP_E_EXCEPTION;
    *text = bstrOf(r->text());
    return win::S_OK;
}

HRESULT ScriptListItem::put_Text(BSTR text)
{
    ui::ListItem* r = row();
    if (!r) return win::DISP_E_EXCEPTION;
    const QString value = qstringOf(text);
    // Counted before the row is changed, so a refusal leaves both the text and the count as they
    // were.
    if (!rows_->take(static_cast<std::size_t>(r->text().size()),
                     static_cast<std::size_t>(value.size())))
        return listFull();
    r->setText(0, value);
    return win::S_OK;
}

HRESULT ScriptListItem::get_SubItems(std::int32_t index, BSTR* text)
{
    ui::ListItem* r = row();
    if (!r) return win::DISP_E_EXCEPTION;
    // Column 0 is the row's own text, reached through Text. With three columns, 1 and 2 are valid.
    if (index < 1 || index >= rows_->list->columnCount())
        return fail(u"Invalid property value", win::DISP_E_BADINDEX);
    *text = bstrOf(r->subItem(index));
    return win::S_OK;
}

HRESULT ScriptListItem::put_SubItems(std::int32_t index, BSTR text)
{
    ui::ListItem* r = row();
    if (!r) return win::DISP_E_EXCEPTION;
    if (index < 1 || index >= rows_->list->columnCount())
        return fail(u"Invalid property value", win::DISP_E_BADINDEX);
    const QString value = qstringOf(text);
    if (!rows_->take(static_cast<std::size_t>(r->subItem(index).size()),
                     static_cast<std::size_t>(value.size())))
        return listFull();
    r->setSubItem(index, value);
    return win::S_OK;
}

com::ComPtr<com::IDispatch> ScriptListItems::objectOf(ui::ListItem* row)
{
    // Gives null for no row and for a row without a number. Each call makes a new object, so two
    // objects may stand for one row; they agree because both find it by the same number.
    const std::optional<qulonglong> id = row ? row->value<qulonglong>(kRowIdRole) : std::nullopt;
    if (!id) return {};
    return com::makeObject<ScriptListItem>(rows_, *id);
}

HRESULT ScriptListItems::get_Item(std::int32_t index, com::IDispatch** item)
{
    if (!rows_->list) return fail(kObjectRequired);
    ui::ListItem* row = rows_->list->item(index);
    com::ComPtr<com::IDispatch> object = row ? objectOf(row) : nullptr;
    if (!object) return fail(u"Index out of bounds", win::DISP_E_BADINDEX);
    *item = object.detach();
    return win::S_OK;
}

HRESULT ScriptListItems::Add(const com::VARIANT& index, const com::VARIANT& key,
                             const com::VARIANT& text, com::IDispatch** item)
{
    ui::ListView* list = rows_->list.data();
    if (!list) return fail(kObjectRequired);
    const QString keyText = com::isMissing(key) ? QString() : scriptTextOf(key);
    const QString rowText = com::isMissing(text) ? QString() : scriptTextOf(text);
    std::int32_t before = 0;
    // Checked before anything is counted or added, so a bad index leaves the list untouched. One
    // past the last row is allowed and means the end; before stays 0 when no index is given.
    if (!com::isMissing(index)) {
        com::Variant number(index);
        if (win::FAILED(number.changeType(com::VT_I4)) || number.lVal < 1 ||
            number.lVal > list->count() + 1)
            return fail(u"Index out of bounds", win::DISP_E_BADINDEX);
        before = number.lVal;
    }
    // The row limit is tested first, so a full list does not count the new text. The key counts
    // towards the characters along with the text.
    if (static_cast<std::size_t>(list->count()) >= kMaxResultRows ||
        !rows_->take(0, static_cast<std::size_t>(keyText.size() + rowText.size())))
        return listFull();
    ui::ListItem* row = nullptr;
    // The characters were counted before the add, so a refusal by the control must give them back
    // or the room would be lost until Clear.
    try {
        row = list->add(keyText, rowText);
    } catch (const ui::ControlError& error) {
        (void)rows_->take(static_cast<std::size_t>(keyText.size() + rowText.size()), 0);
        return controlFailure(error);
    }
    // The row was added at the end and is now moved. With three rows and index 2, the count is now
    // 4, 2 is at most 3, and the row goes to zero-based place 1. Index 4 fails the test and the
    // row stays last.
    if (before > 0 && before <= list->count() - 1) {
        list->takeTopLevelItem(list->indexOfTopLevelItem(row));
        list->insertTopLevelItem(before - 1, row);
    }
    // The number goes both into the map and onto the row: the map leads from a script object to
    // its row, the row's value leads objectOf back to the number.
    const std::uint64_t id = rows_->next++;
    rows_->rows.emplace(id, row);
    row->setValue(kRowIdRole, qulonglong{id});
    *item = com::makeObject<ScriptListItem>(rows_, id).detach();
    return win::S_OK;
}

HRESULT ScriptListItems::Clear()
{
    if (!rows_->list) return fail(kObjectRequired);
    // The map is emptied before the rows are deleted, so no number leads to a dead row. The next
    // number is not reset: if rows 1 to 3 are cleared, the next row is 4, and an object still
    // holding 2 finds nothing.
    rows_->rows.clear();
    rows_->characters = 0;
    rows_->list->removeAll();
    return win::S_OK;
}

HRESULT ScriptListItems::get_Count(std::int32_t* count)
{
    if (!rows_->list) return fail(kObjectRequired);
    *count = rows_->list->count();
    return win::S_OK;
}

HRESULT ScriptListItems::get__NewEnum(com::IUnknown** enumerator)
{
    if (!rows_->list) return fail(kObjectRequired);
    // Collects the rows as they stand now, so rows added during a script's loop are not visited.
    // The raw copies carry no references of their own; items must stay alive until
    // createEnumVariant returns.
    std::vector<com::Variant> items;
    for (int i = 1; i <= rows_->list->count(); ++i)
        if (com::ComPtr<com::IDispatch> object = objectOf(rows_->list->item(i)))
            items.emplace_back(object.get());
    const std::vector<com::VARIANT> raw(items.begin(), items.end());
    com::IEnumVARIANT* walk = nullptr;
    const HRESULT hr = com::createEnumVariant(raw, &walk);
    *enumerator = walk;
    return hr;
}

// The row record is shared with the objects made from it and lives until the last of them goes;
// numbering starts at 1.
ScriptListView::ScriptListView(ui::ListView* list)
    : items_(
          com::makeObject<ScriptListItems>(std::make_shared<ScriptRows>(ScriptRows{list, {}, 1})))
{
}

// Hands out the same collection on each call, with a reference for the caller.
HRESULT ScriptListView::get_ListItems(com::IDispatch** items)
{
    *items = com::ComPtr<com::IDispatch>(items_).detach();
    return win::S_OK;
}

} // namespace desk

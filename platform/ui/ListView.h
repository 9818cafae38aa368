#pragma once
// The list view common control in report view over QTreeWidget: column headers with
// widths in design twips (Twips.h) and an alignment, rows with a key (unique in the list, or
// empty), text, sub-items, small picture key, tag and typed values under roles of the caller's own;
// sorting by the text of one column (SortKey, SortOrder, Sorted) with a per-column order for
// columns that must sort by another rule, or by the values rows hold under a role; single or
// multiple selection; the toolkit's events (ColumnClick, ItemClick, MouseDown, DblClick, KeyDown
// through KeyEventFilter). Coordinates are twips from the top-left corner of the row area.
// The current row is the one the user chose, however it was reached: a row the keys move to
// (arrows, Home/End, typing its first letters, Tab into the list) is selected and raises
// ItemClick as a click does; Enter on it raises DblClick, and the Menu key or Shift+F10 a
// right press on it.
#include "platform/ui/MouseButtons.h"

#include <QHeaderView>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ui {

class ImageList;
class ListView;

enum class ColumnAlignment { Left = 0, Right = 1, Center = 2 };

struct ColumnHeader {
    int index = 0; // 1-based
    QString text;
    double width = 0; // design twips
    ColumnAlignment alignment = ColumnAlignment::Left;
};

class ListItem : public QTreeWidgetItem {
public:
    // The roles a row answers for itself (in any column): its key and its tag, read-only
    // here, and from FirstValueRole on the values a caller keeps on the row.
    enum Role : int { KeyRole = Qt::UserRole, TagRole, FirstValueRole = Qt::UserRole + 16 };

    const QString& key() const { return key_; }
    QString text() const { return cell(0); }
    // Sub-item 1 is the second column.
    QString subItem(int index) const { return cell(index); }
    void setSubItem(int index, const QString& text);
    const QString& smallIcon() const { return smallIcon_; }
    QString tag;
    bool selected() const { return isSelected(); }
    void setSelected(bool selected) { QTreeWidgetItem::setSelected(selected); }
    int index() const; // 1-based position in the list

    // A value the row carries beside its texts, kept with its type; a role below
    // FirstValueRole raises kInvalidPropertyValue.
    template <class T> void setValue(int role, const T& value)
    {
        setRoleValue(role, QVariant::fromValue(value));
    }
    // The value under the role when it is a T; nothing when there is none or it has another
    // type (it is never converted).
    template <class T> [[nodiscard]] std::optional<T> value(int role) const
    {
        const QVariant held = data(0, role);
        if (held.metaType() != QMetaType::fromType<T>()) return std::nullopt;
        return held.value<T>();
    }

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    friend class ListView;
    friend class RowBatch;
    ListItem(ListView& list, QString key, QStringList texts, QIcon picture, QString smallIcon)
        : list_(list), key_(std::move(key)), texts_(std::move(texts)), picture_(std::move(picture)),
          smallIcon_(std::move(smallIcon))
    {
    }
    bool operator<(const QTreeWidgetItem& other) const override;
    void setRoleValue(int role, const QVariant& value);
    // The text of a column as the row holds it; empty past its last.
    const QString& cell(int column) const
    {
        static const QString none;
        return column >= 0 && column < texts_.size() ? texts_[column] : none;
    }

    ListView& list_;
    QString key_;
    // The row's texts, picture and alignments are its own fields, answered by data(): made
    // in one step with the row, where the toolkit's item keeps a list of values per column,
    // grown cell by cell, and every cell's alignment would be set on it and read back. The
    // alignment of a cell is its column's.
    QStringList texts_;
    QIcon picture_;
    QString smallIcon_;
    int rank_ = 0; // the row's place in the order being made, while the list sorts
    // Kept on the row rather than in the item's display data: the view shows none of them,
    // so setting one asks nothing of the view. A row holds a few (a version row four), kept
    // in place; more go to `moreValues_`.
    struct HeldValue {
        int role = 0; // 0: a free place
        QVariant value;
    };
    std::array<HeldValue, 4> values_;
    std::vector<HeldValue> moreValues_;
    [[nodiscard]] const HeldValue* held(int role) const;
};

// Rows made for a list before they join it, added to it together (ListView::add): the view
// takes them in at once, and rows made for a list that then is not filled go without ever
// having been listed.
class RowBatch {
public:
    explicit RowBatch(ListView& list) : list_(list) {}
    RowBatch(RowBatch&&) = default;

    // As ListView::add; a key an earlier row of the batch holds raises kKeyNotUnique.
    ListItem* add(const QString& key, const QStringList& texts, const QString& smallIcon = {});
    [[nodiscard]] std::size_t size() const { return rows_.size(); }
    void reserve(std::size_t rows) { rows_.reserve(rows); }

private:
    friend class ListView;
    ListView& list_;
    std::vector<std::unique_ptr<ListItem>> rows_;
    std::unordered_set<std::u16string> keys_;
    // The picture of the last row's key: a long run of rows mostly shows one.
    QString iconKey_;
    QIcon icon_;
};

// The width of a list's column: `pixels`, but never narrower than its header's text.
[[nodiscard]] int widthFittingHeader(const QHeaderView& header, int section, int pixels);

class ListView : public QTreeWidget {
public:
    // Orders two texts of a column; true when `a` sorts before `b` ascending.
    using ColumnOrder = std::function<bool(const QString& a, const QString& b)>;

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    void setSmallIcons(const ImageList* images) { images_ = images; }

    // ---- columns ----
    const ColumnHeader& addColumn(const QString& text, double width,
                                  ColumnAlignment alignment = ColumnAlignment::Left);
    void clearColumns();
    int columnCount() const { return static_cast<int>(columns_.size()); }
    // 1-based; kInvalidPropertyValue outside the columns.
    const ColumnHeader& column(int index) const;
    // The order of a column (0-based) while it is the sort key; texts without regard
    // to case unless set.
    void setColumnOrder(int column, ColumnOrder order);
    // A column (0-based) whose rows order by the values they hold under the role rather than
    // by its text; a row without a value sorts before every row with one. Clearing the
    // columns forgets it.
    void setColumnSortRole(int column, int role);
    // Widens each column to the widest text its rows show, never narrower than its design
    // width or its header; the list then asks for the room its columns take. Called once the
    // rows are filled: widening on every added cell would measure the rows again each time.
    void fitColumnsToTexts();

    // ---- rows ----
    // A duplicate key raises kKeyNotUnique, an unknown picture key kElementNotFound.
    ListItem* add(const QString& key, const QString& text, const QString& smallIcon = {});
    // A row with every text it shows: the first is its text, the others its sub-items from
    // 1 on. The row joins the list whole, so the view takes it in once; filling a long list
    // this way is much faster than setting sub-items on rows already listed.
    ListItem* add(const QString& key, const QStringList& texts, const QString& smallIcon = {});
    // Every row of a batch made for this list, after the rows it holds (in order when the
    // list is sorted); a key the list holds already raises kKeyNotUnique and adds none.
    void add(RowBatch&& rows);
    void remove(ListItem* item);
    void removeAll();
    int count() const { return topLevelItemCount(); }
    ListItem* item(int index) const; // 1-based, null outside
    ListItem* find(const QString& key) const;

    // ---- sorting ----
    int sortKey() const { return sortKey_; }
    void setSortKey(int column);
    int sortOrder() const { return sortOrder_; } // 0 ascending, 1 descending
    void setSortOrder(int order);
    bool isSorted() const { return sorted_; }
    // While set, rows are ordered and added rows take their place in the order.
    void setSorted(bool sorted);

    // ---- selection ----
    bool multiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    void setMultiSelect(bool multi);
    ListItem* selectedItem() const { return static_cast<ListItem*>(currentItem()); }
    // Makes the row current and selected without raising ItemClick.
    void setSelectedItem(ListItem* item);

    ListItem* hitTest(double x, double y) const;

    using MouseHandler = ui::MouseHandler;
    std::function<void(const ColumnHeader&)> onColumnClick;
    std::function<void(ListItem*)> onItemClick;
    std::function<void()> onDblClick;
    MouseHandler onMouseDown;

    // Wide enough to show every column beside a vertical scroll bar.
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The row the user moved to by keys becomes the selected one and is raised as clicked.
    void chosenByKeys(ListItem* row);
    // A right press on the current row, for the keys that open its pop-up menu.
    void rightPressOnCurrent();

    friend class ListItem;
    friend class RowBatch;
    // A row of this list not yet listed.
    [[nodiscard]] std::unique_ptr<ListItem> makeRow(const QString& key, const QStringList& texts,
                                                    const QIcon& picture,
                                                    const QString& smallIcon) const;
    [[nodiscard]] QIcon pictureOf(const QString& smallIcon) const;
    bool before(const ListItem& a, const ListItem& b) const;
    // The same order over sort texts or values already read from two rows.
    bool textBefore(const QString& a, const QString& b) const;
    bool valueBefore(const QVariant& a, const QVariant& b) const;
    void resort();
    // The alignment of a column's cells; nothing for a left-aligned column (the view's own).
    [[nodiscard]] QVariant cellAlignment(int column) const;

    const ImageList* images_ = nullptr;
    std::vector<ColumnHeader> columns_;
    std::unordered_map<int, ColumnOrder> orders_;
    std::unordered_map<int, int> sortRoles_;
    std::optional<int> sortRole_; // the sort key column's, while it has one
    std::unordered_map<std::u16string, ListItem*> keyed_;
    int sortKey_ = 0;
    int sortOrder_ = 0;
    bool sorted_ = false;
    bool ranked_ = false; // while Qt moves the rows by the ranks resort gave them
    bool byKeys_ = false; // while a key moves the current row
};

// A column order for numbers (blanks and digit-group separators allowed); texts that
// are no number sort before every number.
bool numericTextBefore(const QString& a, const QString& b);

} // namespace ui

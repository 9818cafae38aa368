#include "platform/ui/ListView.h"

#include "platform/ui/ControlError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemDelegate>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <array>
#include <optional>

namespace ui {

namespace {

std::u16string foldKey(const QString& key)
{
    const QString folded = key.toCaseFolded();
    return std::u16string(reinterpret_cast<const char16_t*>(folded.utf16()),
                          static_cast<std::size_t>(folded.size()));
}

Qt::Alignment qtAlignment(ColumnAlignment alignment)
{
    switch (alignment) {
    case ColumnAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

std::optional<double> numberOf(const QString& text)
{
    QString digits = text.trimmed();
    digits.remove(QLocale().groupSeparator());
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// Values of one type in their own order; a missing value before every value.
bool ascendingValue(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid()) return !a.isValid() && b.isValid();
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

bool numericTextBefore(const QString& a, const QString& b)
{
    const std::optional<double> x = numberOf(a);
    const std::optional<double> y = numberOf(b);
    if (!x || !y) return !x && y;
    return *x < *y;
}

void ListItem::setSubItem(int index, const QString& text)
{
    if (index < 1) raiseControlError(kInvalidPropertyValue);
    QTreeWidgetItem::setText(index, text);
    // A row of a batch not yet added takes its place when the batch joins the list.
    if (treeWidget() && list_.sorted_ && index == list_.sortKey_) list_.resort();
}

void ListItem::setData(int column, int role, const QVariant& value)
{
    if (column >= 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        while (texts_.size() <= column)
            texts_.append(QString());
        texts_[column] = value.toString();
    } else if (column == 0 && role == Qt::DecorationRole) {
        picture_ = value.value<QIcon>();
    }
    // The toolkit's item keeps a copy as well: it tells the view of the change.
    QTreeWidgetItem::setData(column, role, value);
}

const ListItem::HeldValue* ListItem::held(int role) const
{
    for (const HeldValue& value : values_)
        if (value.role == role) return &value;
    for (const HeldValue& value : moreValues_)
        if (value.role == role) return &value;
    return nullptr;
}

void ListItem::setRoleValue(int role, const QVariant& value)
{
    if (role < FirstValueRole) raiseControlError(kInvalidPropertyValue);
    if (const HeldValue* kept = held(role)) {
        const_cast<HeldValue*>(kept)->value = value;
    } else {
        const auto free = std::find_if(values_.begin(), values_.end(),
                                       [](const HeldValue& v) { return v.role == 0; });
        if (free != values_.end())
            *free = {role, value};
        else
            moreValues_.push_back({role, value});
    }
    if (treeWidget() && list_.sorted_ && list_.sortRole_ == role) list_.resort();
}

QVariant ListItem::data(int column, int role) const
{
    switch (role) {
    case KeyRole: return key_;
    case TagRole: return tag;
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column >= 0 && column < texts_.size()) return texts_[column];
        return {};
    case Qt::DecorationRole:
        if (column == 0) return picture_;
        break;
    case Qt::TextAlignmentRole: {
        // One set on the cell itself stands; otherwise the cell is aligned as its column.
        QVariant own = QTreeWidgetItem::data(column, role);
        return own.isValid() ? own : list_.cellAlignment(column);
    }
    default:
        if (role >= FirstValueRole) {
            const HeldValue* kept = held(role);
            return kept ? kept->value : QVariant();
        }
    }
    return QTreeWidgetItem::data(column, role);
}

int ListItem::index() const
{
    return list_.indexOfTopLevelItem(const_cast<ListItem*>(this)) + 1;
}

bool ListItem::operator<(const QTreeWidgetItem& other) const
{
    const auto& that = static_cast<const ListItem&>(other);
    return list_.ranked_ ? rank_ < that.rank_ : list_.before(*this, that);
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(0);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (onColumnClick && section >= 0 && section < columnCount())
            onColumnClick(columns_[static_cast<std::size_t>(section)]);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (onItemClick) onItemClick(static_cast<ListItem*>(item));
    });
    // Rows the program makes current (filling, setSelectedItem) raise nothing; only the
    // user's keys do, as the platform's list raises ItemClick for a row selected by keys.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (byKeys_ && item) chosenByKeys(static_cast<ListItem*>(item));
    });
}

ListView::~ListView()
{
    disconnect(header(), nullptr, this, nullptr);
    disconnect(this, nullptr, this, nullptr);
}

int widthFittingHeader(const QHeaderView& header, int section, int pixels)
{
    return std::max(pixels, header.sectionSizeHint(section));
}

const ColumnHeader& ListView::addColumn(const QString& text, double width,
                                        ColumnAlignment alignment)
{
    columns_.push_back({static_cast<int>(columns_.size()) + 1, text, width, alignment});
    const int section = static_cast<int>(columns_.size()) - 1;
    setColumnCount(static_cast<int>(columns_.size()));
    QTreeWidgetItem* head = headerItem();
    head->setText(section, text);
    head->setTextAlignment(section, qtAlignment(alignment));
    header()->resizeSection(section,
                            widthFittingHeader(*header(), section, designTwipsToPixelsX(width)));
    updateGeometry();
    return columns_.back();
}

namespace {

// The advances of the characters of one font, each asked of the font once.
class CharacterAdvances {
public:
    explicit CharacterAdvances(const QFont& font) : metrics_(font) {}

    // The text's width without kerning or shaping: close to what it takes on screen, and
    // found without laying the text out.
    double of(const QString& text)
    {
        double width = 0;
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            if (unit < kTable) {
                double& advance = table_[unit];
                if (advance < 0) advance = metrics_.horizontalAdvance(c);
                width += advance;
            } else {
                const auto known = others_.constFind(unit);
                width += known != others_.cend()
                             ? *known
                             : *others_.insert(unit, metrics_.horizontalAdvance(c));
            }
        }
        return width;
    }

private:
    static constexpr char16_t kTable = 0x250;
    QFontMetricsF metrics_;
    std::array<double, kTable> table_ = [] {
        std::array<double, kTable> unknown{};
        unknown.fill(-1);
        return unknown;
    }();
    QHash<char16_t, double> others_;
};

// The rows of a column's few widest cells by estimate, kept as the rows go by: the widest
// cell is among them, and only they are laid out.
class WidestCells {
public:
    void offer(double width, int row)
    {
        if (held_ == kKept && width <= cells_[kKept - 1].first) return;
        std::size_t at = held_ < kKept ? held_++ : kKept - 1;
        for (; at > 0 && cells_[at - 1].first < width; --at)
            cells_[at] = cells_[at - 1];
        cells_[at] = {width, row};
    }

    std::vector<int> rows() const
    {
        std::vector<int> kept;
        for (std::size_t k = 0; k < held_; ++k)
            kept.push_back(cells_[k].second);
        return kept;
    }

private:
    static constexpr std::size_t kKept = 8;
    std::array<std::pair<double, int>, kKept> cells_{};
    std::size_t held_ = 0;
};

} // namespace

void ListView::fitColumnsToTexts()
{
    // Laying out every cell as the view draws it took a quarter of the time to fill a long
    // list. Each cell's width is estimated from its characters' advances instead, and only
    // the few widest by that estimate are measured as the view draws them (the estimate
    // knows no kerning, so the widest cell is among them but need not be the first).
    // Each row is visited once for all its cells, and each column keeps only its few widest
    // so far: a column at a time went through every row again, and sorted every row's
    // estimate, which was most of the time a long list took to fit.
    CharacterAdvances advances(font());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = count();
    const auto columns = static_cast<std::size_t>(columnCount());
    std::vector<WidestCells> widest(columns);
    for (int i = 0; i < rows; ++i) {
        const auto* row = static_cast<const ListItem*>(topLevelItem(i));
        for (std::size_t section = 0; section < columns; ++section)
            widest[section].offer(advances.of(row->cell(static_cast<int>(section))), i);
    }
    for (std::size_t section = 0; section < columns; ++section) {
        const int column = static_cast<int>(section);
        int width =
            widthFittingHeader(*header(), column, designTwipsToPixelsX(columns_[section].width));
        for (const int i : widest[section].rows()) {
            const QModelIndex index = indexFromItem(topLevelItem(i), column);
            width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
        header()->resizeSection(column, width);
    }
    updateGeometry();
}

QSize ListView::sizeHint() const
{
    QSize hint = QTreeWidget::sizeHint();
    const int columns = header()->length() + 2 * frameWidth() +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    hint.setWidth(std::max(hint.width(), columns));
    return hint;
}

void ListView::clearColumns()
{
    columns_.clear();
    sortRoles_.clear();
    sortRole_.reset();
    setColumnCount(0);
}

const ColumnHeader& ListView::column(int index) const
{
    if (index < 1 || index > columnCount()) raiseControlError(kInvalidPropertyValue);
    return columns_[static_cast<std::size_t>(index - 1)];
}

void ListView::setColumnOrder(int column, ColumnOrder order)
{
    orders_[column] = std::move(order);
    if (sorted_ && column == sortKey_) resort();
}

void ListView::setColumnSortRole(int column, int role)
{
    sortRoles_[column] = role;
    if (column == sortKey_) sortRole_ = role;
    if (sorted_ && column == sortKey_) resort();
}

ListItem* ListView::add(const QString& key, const QString& text, const QString& smallIcon)
{
    return add(key, QStringList{text}, smallIcon);
}

QIcon ListView::pictureOf(const QString& smallIcon) const
{
    if (smallIcon.isEmpty()) return {};
    if (!images_) raiseControlError(kElementNotFound);
    return images_->picture(smallIcon);
}

std::unique_ptr<ListItem> ListView::makeRow(const QString& key, const QStringList& texts,
                                            const QIcon& picture, const QString& smallIcon) const
{
    return std::unique_ptr<ListItem>(
        new ListItem(const_cast<ListView&>(*this), key, texts, picture, smallIcon));
}

ListItem* ListView::add(const QString& key, const QStringList& texts, const QString& smallIcon)
{
    if (!key.isEmpty() && find(key)) raiseControlError(kKeyNotUnique);
    std::unique_ptr<ListItem> made = makeRow(key, texts, pictureOf(smallIcon), smallIcon);
    ListItem* row = made.get();
    // A sorted list is in order already: its place is after the last row that does not sort
    // after it, found by halving the range rather than by reading every row back from the end.
    int index = topLevelItemCount();
    if (sorted_) {
        int low = 0;
        while (low < index) {
            const int middle = low + (index - low) / 2;
            if (before(*row, *static_cast<ListItem*>(topLevelItem(middle))))
                index = middle;
            else
                low = middle + 1;
        }
    }
    insertTopLevelItem(index, made.release());
    if (!key.isEmpty()) keyed_[foldKey(key)] = row;
    return row;
}

ListItem* RowBatch::add(const QString& key, const QStringList& texts, const QString& smallIcon)
{
    if (!key.isEmpty() && keys_.count(foldKey(key)) > 0) raiseControlError(kKeyNotUnique);
    if (smallIcon != iconKey_ || (icon_.isNull() && !smallIcon.isEmpty())) {
        icon_ = list_.pictureOf(smallIcon);
        iconKey_ = smallIcon;
    }
    rows_.push_back(list_.makeRow(key, texts, icon_, smallIcon));
    if (!key.isEmpty()) keys_.insert(foldKey(key));
    return rows_.back().get();
}

void ListView::add(RowBatch&& rows)
{
    if (&rows.list_ != this) raiseControlError(kInvalidPropertyValue);
    for (const auto& row : rows.rows_)
        if (!row->key_.isEmpty() && find(row->key_)) raiseControlError(kKeyNotUnique);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.rows_.size()));
    for (const auto& row : rows.rows_)
        items.append(row.get());
    // One insertion for the whole run: the view takes the rows in once, not row by row.
    addTopLevelItems(items);
    for (auto& row : rows.rows_) {
        if (!row->key_.isEmpty()) keyed_[foldKey(row->key_)] = row.get();
        (void)row.release(); // the list owns it now
    }
    rows.rows_.clear();
    rows.keys_.clear();
    resort();
}

void ListView::remove(ListItem* item)
{
    if (!item) return;
    if (!item->key_.isEmpty()) keyed_.erase(foldKey(item->key_));
    delete item;
}

void ListView::removeAll()
{
    keyed_.clear();
    QTreeWidget::clear();
}

ListItem* ListView::item(int index) const
{
    return index >= 1 && index <= count() ? static_cast<ListItem*>(topLevelItem(index - 1))
                                          : nullptr;
}

ListItem* ListView::find(const QString& key) const
{
    if (key.isEmpty()) return nullptr;
    const auto it = keyed_.find(foldKey(key));
    return it == keyed_.end() ? nullptr : it->second;
}

QVariant ListView::cellAlignment(int column) const
{
    const ColumnAlignment alignment = column >= 0 && column < columnCount()
                                          ? columns_[static_cast<std::size_t>(column)].alignment
                                          : ColumnAlignment::Left;
    // A cell without an alignment is drawn left-aligned by the view.
    if (alignment == ColumnAlignment::Left) return {};
    return QVariant::fromValue(qtAlignment(alignment));
}

bool ListView::valueBefore(const QVariant& a, const QVariant& b) const
{
    return sortOrder_ == 0 ? ascendingValue(a, b) : ascendingValue(b, a);
}

bool ListView::textBefore(const QString& a, const QString& b) const
{
    const QString& first = sortOrder_ == 0 ? a : b;
    const QString& second = sortOrder_ == 0 ? b : a;
    const auto order = orders_.find(sortKey_);
    return order != orders_.end() ? order->second(first, second)
                                  : first.compare(second, Qt::CaseInsensitive) < 0;
}

bool ListView::before(const ListItem& a, const ListItem& b) const
{
    if (sortRole_) return valueBefore(a.data(0, *sortRole_), b.data(0, *sortRole_));
    return textBefore(a.cell(sortKey_), b.cell(sortKey_));
}

void ListView::resort()
{
    if (!sorted_) return;
    // Each row's sort text or value is read once and the rows are ordered by those; Qt then
    // moves them by the ranks this gives (it keeps the selection and the current row).
    // Reading two cells for every comparison made sorting a long list several times slower.
    struct Entry {
        ListItem* row;
        QVariant value;
        QString text;
    };
    const int rows = topLevelItemCount();
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        auto* row = static_cast<ListItem*>(topLevelItem(i));
        if (sortRole_)
            entries.push_back({row, row->data(0, *sortRole_), {}});
        else
            entries.push_back({row, {}, row->cell(sortKey_)});
    }
    const auto before = [this](const Entry& a, const Entry& b) {
        return sortRole_ ? valueBefore(a.value, b.value) : textBefore(a.text, b.text);
    };
    // Rows often come in the order shown (versions newest first): one look at each pair
    // then suffices.
    if (std::is_sorted(entries.begin(), entries.end(), before)) return;
    std::stable_sort(entries.begin(), entries.end(), before);
    bool moved = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        moved = moved || entries[i].row != topLevelItem(static_cast<int>(i));
        entries[i].row->rank_ = static_cast<int>(i);
    }
    if (!moved) return;
    ranked_ = true;
    sortItems(sortKey_, Qt::AscendingOrder);
    ranked_ = false;
}

void ListView::setSortKey(int column)
{
    if (column < 0) raiseControlError(kInvalidPropertyValue);
    sortKey_ = column;
    const auto role = sortRoles_.find(column);
    sortRole_ = role == sortRoles_.end() ? std::nullopt : std::optional<int>(role->second);
    resort();
}

void ListView::setSortOrder(int order)
{
    if (order != 0 && order != 1) raiseControlError(kInvalidPropertyValue);
    sortOrder_ = order;
    resort();
}

void ListView::setSorted(bool sorted)
{
    sorted_ = sorted;
    resort();
}

void ListView::setMultiSelect(bool multi)
{
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                           : QAbstractItemView::SingleSelection);
}

void ListView::setSelectedItem(ListItem* item)
{
    setCurrentItem(item);
}

ListItem* ListView::hitTest(double x, double y) const
{
    return static_cast<ListItem*>(itemAt(QPoint(twipsToPixels(x), twipsToPixels(y))));
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    raiseMouse(onMouseDown, *event);
    // As on the platform, the right button leaves the selection to the host.
    if (event->button() == Qt::RightButton) return;
    QTreeWidget::mousePressEvent(event);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDblClick) onDblClick();
}

void ListView::chosenByKeys(ListItem* row)
{
    // A key that moves without selecting (Ctrl with an arrow in a multiple selection) still
    // leaves a row chosen: with nothing else selected it is the current one.
    if (selectedItems().isEmpty()) row->setSelected(true);
    if (onItemClick) onItemClick(row);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    ListItem* current = selectedItem();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && current && onDblClick && event->modifiers() == Qt::NoModifier) {
        event->accept();
        onDblClick();
        return;
    }
    const bool menu = event->key() == Qt::Key_Menu ||
                      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menu && current) {
        event->accept();
        rightPressOnCurrent();
        return;
    }
    byKeys_ = true;
    QTreeWidget::keyPressEvent(event);
    byKeys_ = false;
}

void ListView::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // Tabbing into a list draws a row as current (its first, when it had none): that is the row
    // chosen then, and raised as clicked.
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // The view makes its first row current only the first time; a list refilled since has none.
    if (tabbed && !currentItem() && topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    if (ListItem* current = selectedItem(); current && tabbed) chosenByKeys(current);
}

void ListView::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse's right press was raised as MouseDown already; the keyboard's asks the same.
    if (event->reason() != QContextMenuEvent::Mouse && selectedItem()) {
        event->accept();
        rightPressOnCurrent();
        return;
    }
    QTreeWidget::contextMenuEvent(event);
}

void ListView::rightPressOnCurrent()
{
    ListItem* current = selectedItem();
    if (!current || !onMouseDown) return;
    scrollToItem(current);
    const QPoint at = visualItemRect(current).center();
    onMouseDown(vbRightButton, 0, pixelsToTwips(at.x()), pixelsToTwips(at.y()));
}

} // namespace ui

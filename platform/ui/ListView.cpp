#include "platform/ui/ListView.h"

#include "platform/ui/ControlError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QLocale>
#include <QStyle>

#include <algorithm>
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
    list_.alignCell(*this, index);
    if (list_.sorted_ && index == list_.sortKey_) list_.resort();
}

void ListItem::setRoleValue(int role, const QVariant& value)
{
    if (role < FirstValueRole) raiseControlError(kInvalidPropertyValue);
    const auto held = std::find_if(values_.begin(), values_.end(),
                                   [role](const auto& entry) { return entry.first == role; });
    if (held != values_.end())
        held->second = value;
    else
        values_.emplace_back(role, value);
    if (list_.sorted_ && list_.sortRole_ == role) list_.resort();
}

QVariant ListItem::data(int column, int role) const
{
    if (role == KeyRole) return key_;
    if (role == TagRole) return tag;
    if (role >= FirstValueRole) {
        for (const auto& [held, value] : values_)
            if (held == role) return value;
        return {};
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

void ListView::fitColumnsToTexts()
{
    for (int section = 0; section < columnCount(); ++section) {
        const int design = widthFittingHeader(
            *header(), section,
            designTwipsToPixelsX(columns_[static_cast<std::size_t>(section)].width));
        header()->resizeSection(section, std::max(design, sizeHintForColumn(section)));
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

ListItem* ListView::add(const QString& key, const QStringList& texts, const QString& smallIcon)
{
    if (!key.isEmpty() && find(key)) raiseControlError(kKeyNotUnique);
    QIcon picture;
    if (!smallIcon.isEmpty()) {
        if (!images_) raiseControlError(kElementNotFound);
        picture = images_->picture(smallIcon);
    }
    auto* row = new ListItem(*this, key);
    row->setIcon(0, picture);
    row->smallIcon_ = smallIcon;
    for (qsizetype column = 0; column < std::max<qsizetype>(texts.size(), 1); ++column) {
        if (column < texts.size()) row->QTreeWidgetItem::setText(int(column), texts[column]);
        alignCell(*row, int(column));
    }
    int index = topLevelItemCount();
    if (sorted_)
        while (index > 0 && before(*row, *static_cast<ListItem*>(topLevelItem(index - 1))))
            --index;
    insertTopLevelItem(index, row);
    if (!key.isEmpty()) keyed_[foldKey(key)] = row;
    return row;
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

void ListView::alignCell(ListItem& row, int column) const
{
    const ColumnAlignment alignment = column < columnCount()
                                          ? columns_[static_cast<std::size_t>(column)].alignment
                                          : ColumnAlignment::Left;
    // A cell without an alignment of its own is drawn left-aligned already; setting one
    // where it changes nothing would only make the view look at the row again.
    if (alignment != ColumnAlignment::Left || row.data(column, Qt::TextAlignmentRole).isValid())
        row.setTextAlignment(column, qtAlignment(alignment));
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
    return textBefore(a.QTreeWidgetItem::text(sortKey_), b.QTreeWidgetItem::text(sortKey_));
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
            entries.push_back({row, {}, row->QTreeWidgetItem::text(sortKey_)});
    }
    std::stable_sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        return sortRole_ ? valueBefore(a.value, b.value) : textBefore(a.text, b.text);
    });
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

} // namespace ui

#include "desk/criteria/CriteriaGridView.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace desk {

namespace {

constexpr double kColumnMargin = 320;
constexpr int kFieldCapInX = 20;

// Whether the focus went from a drop-down editor into its own list, which a click on its
// arrow opens: the editor is still being worked, not left.
bool intoOwnList(QObject& editor)
{
    const auto* box = qobject_cast<QComboBox*>(&editor);
    if (!box || !box->view()) return false;
    const QWidget* list = box->view()->window();
    const QWidget* to = QApplication::focusWidget();
    return QApplication::activePopupWidget() == list || (to && list->isAncestorOf(to)) ||
           to == list;
}

} // namespace

CriteriaGridView::CriteriaGridView(CriteriaGrid& grid, QTableWidget& table, QComboBox& cbFields,
                                   QComboBox& cbCompOp, QComboBox& cbBoolOp,
                                   QLineEdit& edtSearchValue)
    : CriteriaGridView(grid, table, cbFields, cbCompOp, cbBoolOp,
                       static_cast<QWidget&>(edtSearchValue))
{
    edtSearchValue_ = &edtSearchValue;
    QObject::connect(&edtSearchValue, &QLineEdit::textEdited, this,
                     guarded(this, [this](const QString& text) { grid_.setValueText(text); }));
    refresh();
}

CriteriaGridView::CriteriaGridView(CriteriaGrid& grid, QTableWidget& table, QComboBox& cbFields,
                                   QComboBox& cbCompOp, QComboBox& cbBoolOp, QComboBox& cbValue)
    : CriteriaGridView(grid, table, cbFields, cbCompOp, cbBoolOp, static_cast<QWidget&>(cbValue))
{
    cbValue_ = &cbValue;
    QObject::connect(&cbValue, &QComboBox::activated, this,
                     guarded(this, [this](int entry) { grid_.choose(GridEditor::Value, entry); }));
    refresh();
}

CriteriaGridView::CriteriaGridView(CriteriaGrid& grid, QTableWidget& table, QComboBox& cbFields,
                                   QComboBox& cbCompOp, QComboBox& cbBoolOp, QWidget& value)
    : QObject(&table), grid_(grid), table_(table), cbFields_(cbFields), cbCompOp_(cbCompOp),
      cbBoolOp_(cbBoolOp), value_(value)
{
    table_.setColumnCount(CriteriaGrid::Cols);
    table_.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid (and an editor over it) for the next control; it never moves the
    // cursor behind an open editor's back.
    table_.setTabKeyNavigation(false);
    table_.setSelectionMode(QAbstractItemView::SingleSelection);
    table_.verticalHeader()->setVisible(false);
    table_.installEventFilter(this);
    table_.viewport()->installEventFilter(this);
    for (QWidget* editor : {static_cast<QWidget*>(&cbFields_), static_cast<QWidget*>(&cbCompOp_),
                            static_cast<QWidget*>(&cbBoolOp_), &value_}) {
        editor->setParent(table_.viewport());
        editor->hide();
        editor->installEventFilter(this);
    }
    // The arrow keys, Home, End and the page keys move the table's own cursor: the logic
    // follows it, so that the cell the user sees is the one Space and the editors act on.
    QObject::connect(&table_, &QTableWidget::currentCellChanged, this,
                     guarded(this, [this](int row, int col) {
                         if (!syncing_ && row >= 0 && col >= 0) grid_.setCurrentCell(row + 1, col);
                     }));
    QObject::connect(&table_, &QTableWidget::cellClicked, this,
                     guarded(this, [this](int row, int col) {
                         grid_.setCurrentCell(row + 1, col);
                         grid_.EditorOpen = false;
                         grid_.PlaceEditor();
                         after();
                     }));
    QObject::connect(&cbFields_, &QComboBox::activated, this,
                     guarded(this, [this](int entry) { grid_.choose(GridEditor::Fields, entry); }));
    QObject::connect(&cbCompOp_, &QComboBox::activated, this, guarded(this, [this](int entry) {
        // A host may change other cells on the choice (one operator for every row).
        grid_.choose(GridEditor::CompOp, entry);
        after();
    }));
    QObject::connect(&cbBoolOp_, &QComboBox::activated, this, guarded(this, [this](int entry) {
        grid_.choose(GridEditor::BoolOp, entry);
        grid_.ChooseConnector();
        after();
    }));
    for (QScrollBar* bar : {table_.verticalScrollBar(), table_.horizontalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, this, guarded(this, [this] {
                             grid_.FollowScroll();
                             placeVisibleEditor();
                         }));
}

QWidget& CriteriaGridView::editor(GridEditor which) const
{
    switch (which) {
    case GridEditor::Fields: return cbFields_;
    case GridEditor::CompOp: return cbCompOp_;
    case GridEditor::BoolOp: return cbBoolOp_;
    default: return value_;
    }
}

void CriteriaGridView::after()
{
    refresh();
    if (changed) changed();
}

void CriteriaGridView::refresh()
{
    syncing_ = true;
    QStringList headers;
    for (std::int32_t col = 0; col < CriteriaGrid::Cols; ++col)
        headers.append(grid_.cell(0, col));
    table_.setHorizontalHeaderLabels(headers);
    table_.setRowCount(grid_.Rows() - 1);
    for (std::int32_t row = 1; row < grid_.Rows(); ++row)
        for (std::int32_t col = 0; col < CriteriaGrid::Cols; ++col) {
            QTableWidgetItem* item = table_.item(row - 1, col);
            if (!item) {
                item = new QTableWidgetItem;
                table_.setItem(row - 1, col, item);
            }
            item->setText(grid_.cell(row, col));
        }
    if (grid_.Row() >= 1) table_.setCurrentCell(grid_.Row() - 1, grid_.Col());
    const auto showList = [this](QComboBox& box, GridEditor which) {
        const QSignalBlocker block(&box);
        const QStringList& entries = grid_.entries(which);
        bool same = box.count() == entries.size();
        for (int i = 0; same && i < box.count(); ++i)
            same = box.itemText(i) == entries.at(i);
        if (!same) {
            box.clear();
            box.addItems(entries);
        }
        box.setCurrentIndex(grid_.selected(which));
    };
    showList(cbFields_, GridEditor::Fields);
    showList(cbCompOp_, GridEditor::CompOp);
    showList(cbBoolOp_, GridEditor::BoolOp);
    if (cbValue_) showList(*cbValue_, GridEditor::Value);
    if (edtSearchValue_) {
        const QSignalBlocker block(edtSearchValue_);
        if (edtSearchValue_->text() != grid_.valueText())
            showWhole(*edtSearchValue_, grid_.valueText());
    }
    const GridEditor visible = grid_.visibleEditor();
    for (const GridEditor which :
         {GridEditor::Fields, GridEditor::CompOp, GridEditor::Value, GridEditor::BoolOp}) {
        if (which == visible) continue;
        QWidget& closing = editor(which);
        // An editor that closes with the focus hands it to the grid, which shows it: hidden,
        // it would pass it on to the next control in the tab order (the default button,
        // say), which Space or Enter would then press unseen.
        if (closing.isVisible() &&
            (closing.hasFocus() || closing.isAncestorOf(QApplication::focusWidget())))
            table_.setFocus(Qt::OtherFocusReason);
        closing.hide();
    }
    if (visible != GridEditor::None) {
        placeVisibleEditor();
        QWidget& shown = editor(visible);
        shown.show();
        shown.raise();
        shown.setFocus();
        if (visible == GridEditor::Value && edtSearchValue_ && !grid_.valueText().isEmpty())
            edtSearchValue_->setSelection(0, static_cast<int>(grid_.valueText().size()));
    }
    syncing_ = false;
}

void CriteriaGridView::placeVisibleEditor()
{
    const GridEditor visible = grid_.visibleEditor();
    // The editor lies over the cell it edits, wherever the table's cursor went meanwhile.
    if (visible == GridEditor::None || grid_.EditRow < 1) return;
    const QRect cell =
        table_.visualRect(table_.model()->index(grid_.EditRow - 1, static_cast<int>(visible)));
    QWidget& shown = editor(visible);
    shown.setGeometry(cell.left(), cell.top(), cell.width(),
                      std::max(cell.height(), shown.sizeHint().height()));
}

void CriteriaGridView::setFixedColumns(double field, double op, double boolean)
{
    fixedColumns_ = {field, op, boolean};
    SizeColumns();
}

void CriteriaGridView::SizeColumns()
{
    // Setting the widths may show or hide a scroll bar, which resizes the area again.
    if (sizing_) return;
    sizing_ = true;
    const QFontMetrics metrics = table_.fontMetrics();
    const int margin = ui::designTwipsToPixelsX(kColumnMargin);
    const auto widest = [&](const QString& header, const QStringList& entries, int cap) {
        int width = metrics.horizontalAdvance(header);
        for (const QString& entry : entries) {
            width = std::max(width, metrics.horizontalAdvance(entry));
            if (cap > 0 && width >= cap) return cap;
        }
        return width;
    };
    int field = 0, op = 0, boolean = 0;
    // The visible area already leaves out a scroll bar that is shown.
    int value = table_.viewport()->width();
    if (fixedColumns_) {
        // The design's Field column, widened to the longest field name the rows show.
        QStringList names;
        for (int row = 0; row < table_.rowCount(); ++row)
            if (const QTableWidgetItem* item = table_.item(row, 0)) names << item->text();
        field = std::max(ui::designTwipsToPixelsX((*fixedColumns_)[0]),
                         widest(QStringLiteral("Field"), names, 0) + margin);
        op = ui::designTwipsToPixelsX((*fixedColumns_)[1]);
        boolean = ui::designTwipsToPixelsX((*fixedColumns_)[2]);
    } else {
        // A column is as wide as its editor's entries and the texts its rows show, so that
        // a stored code no entry holds ("unknown (12)") is read whole.
        const auto texts = [&](GridEditor editor) {
            const auto col = static_cast<std::int32_t>(editor);
            QStringList shown = grid_.entries(editor);
            for (std::int32_t row = 1; row < grid_.Rows(); ++row)
                shown << grid_.cell(row, col);
            return shown;
        };
        boolean = widest(QStringLiteral("Boolean"), texts(GridEditor::BoolOp), 0) + margin;
        op = widest(QStringLiteral("OP"), texts(GridEditor::CompOp), 0) + margin;
        field = widest(QStringLiteral("Field"), texts(GridEditor::Fields),
                       kFieldCapInX * metrics.horizontalAdvance(QLatin1Char('X'))) +
                margin;
        if (table_.verticalScrollBar()->isVisible()) value -= margin;
    }
    table_.setColumnWidth(0, field);
    table_.setColumnWidth(1, op);
    table_.setColumnWidth(3, boolean);
    table_.setColumnWidth(2, std::max(value - (field + op + boolean), margin));
    grid_.FollowScroll();
    placeVisibleEditor();
    sizing_ = false;
}

void CriteriaGridView::fitRowsToEditors()
{
    const int height = cbFields_.sizeHint().height();
    QHeaderView& rows = *table_.verticalHeader();
    rows.setMinimumSectionSize(0);
    rows.setDefaultSectionSize(height);
    rows.setSectionResizeMode(QHeaderView::Fixed);
    table_.horizontalHeader()->setFixedHeight(height);
}

void CriteriaGridView::gridFocused(const QFocusEvent& event)
{
    // A click gives the grid the focus before the grid is told of the press.
    const bool byMouse = grid_.GridMouseDown || event.reason() == Qt::MouseFocusReason;
    if (grid_.EditorOpen && !byMouse && focusAway)
        focusAway();
    else if (gotFocus)
        gotFocus(byMouse);
    grid_.GridMouseDown = false;
    grid_.removeRowEnabled = true;
    if (changed) changed();
}

bool CriteriaGridView::gridKey(const QKeyEvent& key)
{
    if (!grid_.policy().spaceOpensEditor) return false;
    if (key.key() == Qt::Key_Space) {
        grid_.PlaceEditor();
        after();
        return true;
    }
    // What an open editor passed on was not typed on the grid.
    const QString text = key.text();
    if (grid_.visibleEditor() != GridEditor::None || text.isEmpty() || !text.at(0).isPrint() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // A value typed on the grid itself starts the cell's editor with it; where no editor
    // may open, the beep says the key went nowhere.
    grid_.PlaceEditor();
    after();
    const GridEditor shown = grid_.visibleEditor();
    if (shown == GridEditor::None) {
        ui::Beep();
        return true;
    }
    QKeyEvent typed(QEvent::KeyPress, key.key(), key.modifiers(), text, key.isAutoRepeat(),
                    key.count());
    QCoreApplication::sendEvent(&editor(shown), &typed);
    return true;
}

bool CriteriaGridView::eventFilter(QObject* watched, QEvent* event)
{
    return guarded(this, [&]() -> bool {
        const QEvent::Type type = event->type();
        if (watched == table_.viewport() && type == QEvent::MouseButtonPress) {
            grid_.GridMouseDown = true;
        } else if (watched == table_.viewport() && type == QEvent::Resize) {
            // Shown, or a scroll bar came or went: the Value column takes what is left.
            SizeColumns();
        } else if (watched == &table_ && type == QEvent::FocusIn && !syncing_) {
            gridFocused(static_cast<const QFocusEvent&>(*event));
        } else if (watched == &table_ && type == QEvent::KeyPress) {
            if (gridKey(static_cast<const QKeyEvent&>(*event))) return true;
        } else if (type == QEvent::FocusOut && !syncing_ &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
                   grid_.visibleEditor() != GridEditor::None &&
                   watched == &editor(grid_.visibleEditor()) && !intoOwnList(*watched)) {
            grid_.closeEditor();
            after();
        }
        return QObject::eventFilter(watched, event);
    })();
}

} // namespace desk

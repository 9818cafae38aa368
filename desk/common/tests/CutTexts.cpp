/*
 * Finds texts a form shows only in part, by comparing the width each visible widget has with the
 * width its text needs in the current font and style. cutTexts runs the checks for the caption,
 * headers, lists and grids, and single controls in turn, and they all append to one list, so an
 * empty list means nothing was found cut. Widgets that are not visible are passed over, so the
 * form has to be shown first, which showForm does, and a page hidden behind another is checked
 * only once it is brought to the front.
 */
#include "desk/common/tests/CutTexts.h"

#include "desk/common/DesignWidth.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstdlib>

namespace desk::test {

namespace {

// Looks at horizontal headers only, and names a cut section by the widget that holds the header,
// followed by the section's text.
void headersCut(QWidget& form, QStringList& cut)
{
    for (const QHeaderView* header : form.findChildren<QHeaderView*>()) {
        if (!header->isVisible() || header->orientation() != Qt::Horizontal) continue;
        for (int i = 0; i < header->count(); ++i) {
            const QString text =
                header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!header->isSectionHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
                cut << header->parentWidget()->objectName() + QLatin1Char(' ') + text;
        }
    }
}

// A tree list is checked in two ways: its columns together must fit the viewport, or the last
// would need scrolling, and each column must be as wide as its widest content asks. Columns are
// reported counting from 1.
void listsCut(QWidget& form, QStringList& cut)
{
    for (QTreeWidget* list : form.findChildren<QTreeWidget*>()) {
        if (!list->isVisible()) continue;
        if (list->header()->length() > list->viewport()->width())
            cut << list->objectName() + QStringLiteral(" columns past its edge");
        // The cast is needed because QTreeView makes sizeHintForColumn protected while the base
        // class has it public; the virtual call still reaches the tree's own version.
        for (int i = 0; i < list->columnCount(); ++i)
            if (list->columnWidth(i) < static_cast<QAbstractItemView*>(list)->sizeHintForColumn(i))
                cut << list->objectName() + QStringLiteral(" column ") + QString::number(i + 1);
    }
    // A grid's cells: each text within its column, beside the cell's margins.
    for (QTableWidget* grid : form.findChildren<QTableWidget*>()) {
        if (!grid->isVisible()) continue;
        // An item's text is drawn inside the style's focus margin plus one pixel on each side, so
        // a margin of 2 adds 6 pixels to what the text needs.
        const int margins =
            2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column) {
                const QTableWidgetItem* item = grid->item(row, column);
                // A grid cell that was never filled has no item, so the null check must come
                // before the text is read.
                if (!item || item->text().isEmpty() || grid->isColumnHidden(column)) continue;
                if (grid->columnWidth(column) <
                    grid->fontMetrics().horizontalAdvance(item->text()) + margins)
                    cut << grid->objectName() + QLatin1Char(' ') + item->text();
            }
    }
}

// A label that wraps is left out, since it can go on to another line instead of being cut.
void controlsCut(QWidget& form, QStringList& cut)
{
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty() &&
            label->width() < label->sizeHint().width())
            cut << label->objectName() + QLatin1Char(' ') + label->text();
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        // A push button's size hint has a least width its text may not need.
        const int needs =
            qobject_cast<const QPushButton*>(button)
                ? button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&'))
                : button->sizeHint().width();
        if (button->width() < needs)
            cut << button->objectName() + QLatin1Char(' ') + button->text();
    }
    for (const QGroupBox* box : form.findChildren<QGroupBox*>())
        if (box->isVisible() && box->width() < box->minimumSizeHint().width())
            cut << box->objectName() + QLatin1Char(' ') + box->title();
    // A box that shows a value (not one the user types into) shows it whole.
    for (const QLineEdit* box : form.findChildren<QLineEdit*>())
        if (box->isVisible() && box->isReadOnly() && !textBoxShowsWhole(*box))
            cut << box->objectName() + QLatin1Char(' ') + box->text();
}

} // namespace

bool textBoxShowsWhole(const QLineEdit& box)
{
    // With any other echo mode the box does not show the text itself, so its width would say
    // nothing.
    if (box.text().isEmpty() || box.echoMode() != QLineEdit::Normal) return true;
    // Inside its frame a box keeps two pixels clear at each side of its text.
    const int frame =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box) : 0;
    // With contents 100 wide, no text margins and a frame of 2, the room is 100 - 4 - 4 = 92
    // pixels; a text of exactly 92 still counts as whole.
    const int room = box.contentsRect().width() - box.textMargins().left() -
                     box.textMargins().right() - 2 * frame - 4;
    return room >= box.fontMetrics().horizontalAdvance(box.text());
}

QStringList cutTexts(QWidget& form)
{
    QStringList cut;
    if (form.width() < captionWidth(form)) cut << QStringLiteral("caption ") + form.windowTitle();
    headersCut(form, cut);
    listsCut(form, cut);
    controlsCut(form, cut);
    return cut;
}

// Handling events can post new ones, such as layout requests after the show, so a few rounds let
// the sizes settle before they are measured.
void showForm(QWidget& form)
{
    form.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // A picture is saved only when the variable is set. The file is named after the form's object
    // name, so a later form of the same name overwrites it, and a failed save does not fail the
    // test.
    if (const char* directory = std::getenv("QVDESK_SCREENSHOTS"))
        form.grab().save(QString::fromLocal8Bit(directory) + QLatin1Char('/') + form.objectName() +
                         QStringLiteral(".png"));
}

} // namespace desk::test

// At scale 2 on a screen of 1600 x 1000 pixels (800 x 500 of the program's own), every form
// and window of the program opens inside the screen's available area, and each of its
// buttons, boxes and lists is within reach: in sight, or inside the part that scrolls. The
// test program runs at that scale on that screen.
#include "desk/common/tests/CutTexts.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeClient.h"
#include "desk/mainwin/tests/CatalogueFixture.h"
#include "desk/mainwin/tests/EveryForm.h"
#include "platform/ui/WindowsOnScreen.h"
#include "testing/TempDir.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>

namespace desk::test {
namespace {

// The offscreen screen of 1600 x 1000 pixels at scale 2, set while the program starts and
// before the test kit makes the application.
const bool g_screenAtScaleTwo = [] {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=" QV_SCREEN_CONFIG));
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral("2"));
    return true;
}();

// The screen the test program runs on, as the program sees it.
void expectTheScreenAtScaleTwo()
{
    ASSERT_TRUE(g_screenAtScaleTwo);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->geometry().size(), QSize(800, 500)) << "run at QT_SCALE_FACTOR=2";
}

// The controls of a shown window that the user cannot reach: outside the window and not
// inside a scroll area, which brings them into sight.
QStringList outOfReach(QWidget& window)
{
    QStringList names;
    const QRect inside = window.rect();
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window)) continue;
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
            !qobject_cast<QAbstractItemView*>(control))
            continue;
        bool scrolls = false;
        for (QWidget* up = control->parentWidget(); up && up != &window; up = up->parentWidget())
            if (qobject_cast<QScrollArea*>(up) && !qobject_cast<QAbstractItemView*>(up))
                scrolls = true;
        if (scrolls) continue;
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        if (!inside.contains(place)) names << control->objectName();
    }
    return names;
}

void expectFits(QWidget& window)
{
    const QRect room = window.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(window.frameGeometry()))
        << window.objectName().toStdString() << " at " << window.frameGeometry().x() << ","
        << window.frameGeometry().y() << " " << window.frameGeometry().width() << " x "
        << window.frameGeometry().height();
    EXPECT_EQ(outOfReach(window).join(u' ').toStdString(), "");
    // Contents that scroll for their height leave the window room for the scroll bar: they
    // scroll sideways only when they are wider than the screen's room.
    for (const QScrollArea* area : window.findChildren<QScrollArea*>()) {
        const QWidget* contents = area->widget();
        if (!contents || contents->objectName() != QLatin1String("qvScrolledContents") ||
            !area->horizontalScrollBar()->isVisible())
            continue;
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QMargins frame(window.geometry().left() - window.frameGeometry().left(), 0,
                             window.frameGeometry().right() - window.geometry().right(), 0);
        EXPECT_GT(contents->minimumWidth() + bar, room.width() - frame.left() - frame.right())
            << window.objectName().toStdString() << " scrolls sideways though the screen has "
            << "room for its contents";
    }
}

class WindowsFitTheScreenTest : public DeskTest {
protected:
    WindowsFitTheScreenTest() { ui::keepWindowsOnScreen(); }
};

TEST_F(WindowsFitTheScreenTest, EveryFormOpensInsideTheScreenWithEachControlWithinReach)
{
    expectTheScreenAtScaleTwo();
    const qvtest::TempDir setup;
    setSetting("Setup Files Path", setup.path());
    for (const FormMaker& maker : everyForm()) {
        const std::unique_ptr<QWidget> form = maker.make();
        SCOPED_TRACE(maker.name);
        showForm(*form);
        expectFits(*form);
        form->close();
    }
}

// The windows whose design is wider or taller than the screen at scale 2 shrink to it with
// every button in sight, none of them scrolled away: the custom index window that opens
// after the logon keeps Search, Clear, EMail and Print inside the window.
TEST_F(WindowsFitTheScreenTest, TheCustomIndexWindowShowsEachButtonWithoutScrolling)
{
    expectTheScreenAtScaleTwo();
    const auto maker = std::find_if(everyForm().begin(), everyForm().end(), [](const FormMaker& m) {
        return QLatin1String(m.name) == QLatin1String("frmCustomIndex");
    });
    ASSERT_NE(maker, everyForm().end());
    const std::unique_ptr<QWidget> form = maker->make();
    showForm(*form);
    expectFits(*form);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("qvScrolledContents")), nullptr)
        << "the window scrolls";
    int buttons = 0;
    for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(form.get())) continue;
        ++buttons;
        const QRect place(button->mapTo(form.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(form->rect().contains(place)) << button->objectName().toStdString();
    }
    EXPECT_EQ(buttons, 4);
    for (const QAbstractScrollArea* area : form->findChildren<QAbstractScrollArea*>())
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
            << area->objectName().toStdString() << " scrolls sideways";
    form->close();
}

// The buttons of the row that ends a window's design (OK, Cancel, Export) are in sight as it
// opens, never scrolled below the fold with what scrolls: a user who does not see them does not
// know how to go on.
QList<QAbstractButton*> endingButtons(QWidget& form)
{
    QList<QAbstractButton*> buttons;
    const auto* column = qobject_cast<QBoxLayout*>(form.layout());
    const bool endsInARow =
        column && column->count() > 0 && column->direction() == QBoxLayout::TopToBottom;
    const QLayout* row = endsInARow ? column->itemAt(column->count() - 1)->layout() : nullptr;
    for (int i = 0; row && i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        if (item->spacerItem()) continue;
        auto* button = qobject_cast<QAbstractButton*>(item->widget());
        if (!button) {
            buttons.clear();
            break;
        }
        buttons << button;
    }
    // Wherever the design puts them, the buttons that end the window's task end it: a form
    // whose Save and Exit stand in a column beside its lists keeps them in sight too.
    static const QStringList ending{"OK", "Cancel", "Save", "Exit", "Close"};
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        QString text = button->text();
        text.remove(u'&');
        if (ending.contains(text) && !buttons.contains(button)) buttons << button;
    }
    return buttons;
}

TEST_F(WindowsFitTheScreenTest, EveryFormKeepsItsEndingButtonsInSight)
{
    expectTheScreenAtScaleTwo();
    const qvtest::TempDir setup;
    setSetting("Setup Files Path", setup.path());
    int rows = 0;
    for (const FormMaker& maker : everyForm()) {
        const std::unique_ptr<QWidget> form = maker.make();
        SCOPED_TRACE(maker.name);
        const QList<QAbstractButton*> buttons = endingButtons(*form);
        rows += buttons.isEmpty() ? 0 : 1;
        showForm(*form);
        QStringList hidden;
        for (const QAbstractButton* button : buttons) {
            if (!button->isVisibleTo(form.get())) continue;
            const QRect place(button->mapTo(form.get(), QPoint(0, 0)), button->size());
            if (!form->rect().contains(place)) hidden << button->objectName();
        }
        EXPECT_EQ(hidden.join(u' ').toStdString(), "");
        form->close();
    }
    EXPECT_GT(rows, 10) << "the forms' button rows were found";
}

// A window that grows while it is shown (rows shown, a list filled) is held to the screen
// again.
TEST_F(WindowsFitTheScreenTest, AWindowThatGrowsWhileShownIsClampedToTheScreenAgain)
{
    expectTheScreenAtScaleTwo();
    QWidget window;
    window.setObjectName(QStringLiteral("growing"));
    window.resize(300, 200);
    showForm(window);
    window.resize(1200, 900);
    showForm(window);
    expectFits(window);
}

class MainWindowFitsTheScreenTest : public CatalogueTest {
protected:
    MainWindowFitsTheScreenTest() { ui::keepWindowsOnScreen(); }
};

TEST_F(MainWindowFitsTheScreenTest, TheMainWindowOpensInsideTheScreen)
{
    expectTheScreenAtScaleTwo();
    logOn(1);
    showForm(*window_);
    expectFits(*window_);
}

// A first run, with no width stored, opens the window as wide as the screen lets it: the version
// list it shows then shows every column whole, Size and Version at its right end too.
TEST_F(MainWindowFitsTheScreenTest, TheVersionListShowsEveryColumnInAFirstRunWindow)
{
    expectTheScreenAtScaleTwo();
    script_->versions[QStringLiteral("INVOICE")] = versionsUpTo(3);
    logOn(1);
    showForm(*window_);
    ui::TreeNode* all = section("All Reports");
    ASSERT_NE(all, nullptr);
    all->setExpanded(true);
    click(child(all, QStringLiteral("INVOICE")));
    const ui::ListView& list = window_->List();
    ASSERT_EQ(list.count(), 3);
    ASSERT_EQ(list.columnCount(), 5);
    const QHeaderView& header = *list.header();
    const int lastColumn = header.logicalIndex(header.count() - 1);
    const int end = header.sectionViewportPosition(lastColumn) + header.sectionSize(lastColumn);
    EXPECT_LE(end, list.viewport()->width())
        << "the columns end at " << end << " in a list " << list.viewport()->width() << " wide";
}

} // namespace
} // namespace desk::test

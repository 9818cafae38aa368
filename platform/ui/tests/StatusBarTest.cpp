// Status bars: panels by key and index, and the panels that keep the date and time.
#include "platform/ui/StatusBar.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/Twips.h"
#include "testing/QtPrinters.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(StatusBarTest, PanelsByKeyAndIndexWithTheirTextWidthAndTips)
{
    gdi::ScopedDpi dpi(96);
    StatusBar bar;
    bar.addPanel("Userid", PanelStyle::Text, 1440, "Userid");
    bar.addPanel("Count", PanelStyle::Text, 1440, "Number of Items in List");
    StatusPanel& date = bar.addPanel("Date", PanelStyle::Date, 1440, "Date");
    bar.addPanel("Time", PanelStyle::Time, 1440, "Time");
    EXPECT_THROW(bar.addPanel("userid"), ControlError);
    EXPECT_THROW(bar.panel(5), ControlError);

    bar.panel(2).setText("12 item(s)");
    EXPECT_EQ(bar.panel("count").text(), "12 item(s)");
    EXPECT_EQ(bar.panel(1).toolTip(), "Userid");
    date.setWidth(1000);
    EXPECT_EQ(date.label()->sizeHint().width(), designTwipsToPixelsX(1000));
    bar.panel("Userid").setAlignment(PanelAlignment::Right);
    EXPECT_TRUE(bar.panel("Userid").label()->alignment() & Qt::AlignRight);
    date.setText("not a date");
    EXPECT_NE(date.text(), "not a date") << "the date panel keeps its own text";
}

TEST(StatusBarTest, TheDatePanelShowsTodayInTheUsersShortFormat)
{
    StatusBar bar;
    StatusPanel& date = bar.addPanel("Date", PanelStyle::Date);
    StatusPanel& time = bar.addPanel("Time", PanelStyle::Time);
    const QDate today = QDate::currentDate();
    bar.updateClockPanels();
    // Around midnight the date may turn between the two readings.
    const bool dateMatches =
        date.text() == QLocale().toString(today, QLocale::ShortFormat) ||
        date.text() == QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_TRUE(dateMatches) << date.text().toStdString();
    EXPECT_FALSE(time.text().isEmpty());
}

TEST(StatusBarTest, AClickOnAPanelRaisesPanelClick)
{
    StatusBar bar;
    bar.resize(600, 24);
    bar.addPanel("Ready", PanelStyle::Text, 1440);
    bar.addPanel("AnnotList", PanelStyle::Text, 1440, "Show All Annotations");
    bar.show();
    QCoreApplication::processEvents();
    QString clicked;
    bar.onPanelClick = [&](StatusPanel& panel) { clicked = panel.key(); };
    QTest::mouseClick(bar.panel("AnnotList").label(), Qt::LeftButton);
    EXPECT_EQ(clicked, "AnnotList");
}

// A bar narrower than its panels' widths gives each less room, never placing one over the
// next: "Page 1 of 40" stays out of "Row 1 Column 1" in a narrow window.
TEST(StatusBarTest, PanelsOfANarrowBarDoNotOverlap)
{
    gdi::ScopedDpi dpi(96);
    // Placed in its window by the window, as the report window places it.
    QWidget window;
    auto* bar = new StatusBar(&window);
    for (const char* key : {"Status", "Page", "RowColumn", "Annotation"})
        bar->addPanel(QString::fromLatin1(key), PanelStyle::Text, 2000);
    bar->addPanel("Time", PanelStyle::Time, 1200);
    bar->panel("Page").setText("Page 1 of 40");
    bar->panel("RowColumn").setText("Row 1 Column 1");
    window.resize(2100, 60);
    window.show();
    for (const int width : {900, 300}) {
        SCOPED_TRACE(width);
        bar->setGeometry(0, 0, width, 24);
        QCoreApplication::processEvents();
        for (int i = 1; i < bar->count(); ++i) {
            const QRect left = bar->panel(i).label()->geometry();
            const QRect right = bar->panel(i + 1).label()->geometry();
            EXPECT_LT(left.right(), right.left()) << i;
        }
        EXPECT_LE(bar->panel(bar->count()).label()->geometry().right(),
                  bar->contentsRect().right());
    }
    // With the room, each panel but the last is as wide as it was given.
    bar->setGeometry(0, 0, 2000, 24);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->panel("Page").label()->width(), designTwipsToPixelsX(2000));
}

} // namespace
} // namespace ui

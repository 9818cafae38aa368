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
    EXPECT_EQ(date.label()->minimumWidth(), designTwipsToPixelsX(1000));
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

} // namespace
} // namespace ui

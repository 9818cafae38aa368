// The report window's standard and export toolbars on a real X display at the build's scale
// (1 or 2): in a 420-pixel window and after the main window's Cascade All, every command is in
// sight on its toolbar or offered by the toolbar's overflow menu, the Go To button and the
// lists among them, and no item lies over another. With QVDESK_SCREENSHOTS set to a directory
// the run leaves pictures of the window and of each open overflow menu there.
#include "desk/common/ReportWindows.h"
#include "desk/mainwin/WindowMenu.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/reportwin/tests/XvfbWindows.h"
#include "platform/ui/ToolBar.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace desk::test {
namespace {

// The scale, set before the test kit makes the application (after the display is found).
const bool g_scaled = [] {
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral(QV_SCALE_FACTOR));
    return g_onXvfb;
}();

class ReportToolbarXvfbTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        if (!g_scaled || !onXvfb()) GTEST_SKIP() << "no X server";
    }
    ~ReportToolbarXvfbTest() override { ReportWindows::Program().clear(); }
};

// The screen with the overflow menu open over the window, for review.
void pictureWithMenu(QMenu& menu, QWidget& window, const QPoint& at, const char* name)
{
    const char* directory = std::getenv("QVDESK_SCREENSHOTS");
    if (!directory) return;
    menu.popup(at);
    settle();
    const QRect area = window.frameGeometry().united(menu.geometry());
    QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(QString::fromLocal8Bit(directory) + QLatin1Char('/') + QString::fromLatin1(name));
    menu.hide();
    settle();
}

// Each item of the toolbar is in sight, whole and clear of the overflow button, or offered by
// the overflow menu; a control in sight lies over no other item.
void expectEveryCommandReached(ui::ToolBar& bar)
{
    auto* more = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(more, nullptr);
    QStringList unreachable;
    std::vector<QRect> shown;
    for (int i = 1; i <= bar.count(); ++i) {
        const ui::ToolButton& button = bar.button(i);
        if (button.style() == ui::ButtonStyle::Separator) continue;
        QWidget* place = bar.widgetForAction(button.action());
        const bool inSight = place && place->isVisible() &&
                             bar.rect().contains(place->geometry()) &&
                             !more->geometry().intersects(place->geometry());
        if (inSight) {
            shown.push_back(place->geometry());
            continue;
        }
        const bool offered =
            more->isVisible() && more->menu() && more->menu()->actions().contains(button.action());
        if (!offered) unreachable << button.key();
    }
    EXPECT_EQ(unreachable.join(u',').toStdString(), "");
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i].intersects(shown[j])) << "items " << i << " and " << j;
}

TEST_F(ReportToolbarXvfbTest, EveryCommandOfANarrowToolbarCanBeReachedAndNoneIsCovered)
{
    const auto version = com::makeObject<FakeVersion>(3);
    QWidget main;
    main.resize(300, 200);
    main.show();
    struct Case {
        const char* what;
        std::function<void(frmReportView&)> narrow;
    };
    const Case cases[] = {
        {"420", [](frmReportView& window) { window.resize(420, 400); }},
        {"cascaded", [&](frmReportView&) { WindowMenu(main).CascadeAll(); }},
    };
    const std::string scale = QV_SCALE_FACTOR;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmReportView* window = open(version.get());
        ReportWindows::Program().add(*window);
        window->show();
        settle();
        window->Activate();
        c.narrow(*window);
        settle();
        const std::string name = "toolbar-" + std::string(c.what) + "-scale" + scale;
        picture(*window, (name + ".png").c_str());
        for (ui::ToolBar* bar : {&window->tbStandardToolbar(), &window->tbExportToolbar()}) {
            const std::string barName = bar->objectName().toStdString();
            SCOPED_TRACE(barName);
            ASSERT_TRUE(bar->isVisible());
            expectEveryCommandReached(*bar);
            auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            if (more && more->isVisible() && more->menu())
                pictureWithMenu(*more->menu(), *window,
                                more->mapToGlobal(QPoint(0, more->height())),
                                (name + "-" + barName + "-overflow.png").c_str());
        }
        window->close();
        settle();
    }
}

} // namespace
} // namespace desk::test

// The report window's standard, export and browse toolbars on a real X display at the build's
// scale (1 or 2): in a 420-pixel window and after the main window's Cascade All, every command
// is in sight on its toolbar or offered by the toolbar's overflow menu, the Go To button, the
// lists and the index field boxes among them, and no item lies over another. With
// QVDESK_SCREENSHOTS set to a directory the run leaves pictures of the window and of each open
// overflow menu there.
#include "desk/common/ReportWindows.h"
#include "desk/mainwin/WindowMenu.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/reportwin/tests/XvfbWindows.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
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
        // A hidden item (a field slot past the index's fields) offers nothing to reach.
        if (button.style() == ui::ButtonStyle::Separator || !button.visible()) continue;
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

// Each shown index field's box is in sight on the browse bar, or its overflow menu offers it
// as the field's label and a box.
void expectEveryFieldBoxReached(frmReportView& window)
{
    ui::ToolBar& bar = window.tbBrowseToolbar();
    auto* more = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(more, nullptr);
    const bool overflow = more->isVisible() && more->menu();
    QStringList unreachable;
    for (std::size_t k = 0; k < 5; ++k) {
        if (!window.indexFieldSlotVisible(k)) continue;
        const QLineEdit& box = window.edtIndexField(k);
        const QRect place(box.mapTo(&bar, QPoint(0, 0)), box.size());
        if (box.isVisible() && bar.rect().contains(place) &&
            !(overflow && more->geometry().intersects(place)))
            continue;
        bool offered = false;
        for (const QLabel* label :
             overflow ? more->menu()->findChildren<QLabel*>() : QList<QLabel*>())
            offered = offered || (label->text() == window.lblIndexField(k).text() &&
                                  qobject_cast<QLineEdit*>(label->buddy()) &&
                                  !label->parentWidget()->isHidden());
        if (!offered) unreachable << window.lblIndexField(k).text();
    }
    EXPECT_EQ(unreachable.join(u',').toStdString(), "");
}

TEST_F(ReportToolbarXvfbTest, EveryCommandOfANarrowToolbarCanBeReachedAndNoneIsCovered)
{
    const auto version = com::makeObject<FakeVersion>(3);
    // An index of four text fields, whose slots the browse bar shows in index mode.
    constexpr std::int32_t kTextType = 2;
    version->indexes = {{u"ORDER", 2}};
    version->indexFields[2] = {{u"REGION", kTextType, 8},
                               {u"AMOUNT", kTextType, 6},
                               {u"DATE", kTextType, 10},
                               {u"CLERK", kTextType, 4}};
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
        QComboBox& modes = window->cbIndexMode();
        modes.setCurrentIndex(modes.findText(QStringLiteral("ORDER")));
        window->cbIndexMode_Click();
        settle();
        ui::ToolBar& browse = window->tbBrowseToolbar();
        ASSERT_TRUE(browse.isVisible());
        picture(*window, (name + "-index.png").c_str());
        {
            SCOPED_TRACE("tbBrowseToolbar");
            expectEveryCommandReached(browse);
            expectEveryFieldBoxReached(*window);
        }
        auto* more = browse.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        if (more && more->isVisible() && more->menu())
            pictureWithMenu(*more->menu(), *window, more->mapToGlobal(QPoint(0, more->height())),
                            (name + "-tbBrowseToolbar-overflow.png").c_str());
        window->close();
        settle();
    }
}

} // namespace
} // namespace desk::test

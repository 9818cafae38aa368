// Help pages beside the help file and the help window.
#include "platform/ui/Help.h"
#include "platform/ui/CommonDialog.h"
#include "testing/ScriptedMessageBoxes.h"
#include "testing/TempDir.h"

#include <QApplication>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace ui {
namespace {

// Builds a help folder on disk for each test. The pages lie in a folder named like the help file
// without its extension; no quiv.hlp itself is written, since only the pages are looked up.
class HelpTest : public ::testing::Test {
protected:
    HelpTest()
    {
        // The only page with a title, which the window test reads back as the window's caption.
        dir.write("quiv/index.html",
                  "<html><head><title>Quivra Help</title></head><body>Contents</body></html>");
        dir.write("quiv/421.html", "<html><body>Printing pages</body></html>");
        // The help file as the start-up builds its path: with "\" and a window name.
        helpFile = QString::fromStdString(dir.path()) + QStringLiteral("\\quiv.hlp>Second");
    }
    qvtest::TempDir dir;
    QString helpFile;
    QString page(const char* name) const
    {
        return QString::fromStdString(dir.file(std::string("quiv/") + name));
    }
};

TEST_F(HelpTest, RequestsFindTheirPage)
{
    // Context 421 has its own page. 999 has none and falls back to the index, which the contents
    // and finder commands open as well.
    struct Case {
        std::int32_t command;
        std::int32_t context;
        const char* page;
    };
    for (const Case& c :
         {Case{cdlHelpContext, 421, "421.html"}, Case{cdlHelpContext, 999, "index.html"},
          Case{cdlHelpContents, 0, "index.html"}, Case{cdlHelpFinder, 0, "index.html"}})
        EXPECT_EQ(helpPage({helpFile, c.command, c.context}), page(c.page))
            << c.command << " " << c.context;
    // Quitting shows nothing, so there is no page to find.
    EXPECT_TRUE(helpPage({helpFile, cdlHelpQuit, 0}).isEmpty());
    // A bare name, in any case, is found where the last full path pointed.
    EXPECT_EQ(helpPage({QStringLiteral("Quiv.hlp"), cdlHelpContents, 0}), page("index.html"));
    // No folder named other lies beside this file. A full path that leads nowhere gives an empty
    // answer, not the pages found before.
    EXPECT_TRUE(
        helpPage({QString::fromStdString(dir.file("other.hlp")), cdlHelpContents, 0}).isEmpty());
}

TEST_F(HelpTest, TheHelpWindowShowsTheTopicAndAMissingFileIsReported)
{
    // A null service stands for the built-in behaviour for the length of this test.
    ScopedService<HelpService> real(nullptr); // the help window users see
    CommonDialog dialog;
    dialog.HelpFile = helpFile;
    dialog.HelpCommand = cdlHelpContext;
    dialog.HelpContext = 421;
    dialog.ShowHelp();
    QTextBrowser* window = nullptr;
    // The window is not handed out by ShowHelp, so it is searched for by object name among the
    // visible top-level windows.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("HelpWindow") && top->isVisible())
            window = qobject_cast<QTextBrowser*>(top);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->source().toLocalFile(), page("421.html"));
    EXPECT_TRUE(window->toPlainText().contains(QStringLiteral("Printing pages")));

    // The pointer found above stays in use: the next request changes the page in the same window,
    // and quitting hides it.
    dialog.HelpCommand = cdlHelpContents;
    dialog.ShowHelp();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quivra Help"));
    dialog.HelpCommand = cdlHelpQuit;
    dialog.ShowHelp();
    EXPECT_FALSE(window->isVisible());

    auto boxes = std::make_shared<qvtest::ScriptedMessageBoxes>();
    ScopedService<MessageBoxService> scope(boxes);
    // The answer must be queued before showHelp runs, because the box is shown inside that call.
    boxes->answer(vbOK);
    showHelp({QStringLiteral("/nonexistent/quiv.hlp"), cdlHelpContents, 0});
    ASSERT_EQ(boxes->boxes().size(), 1u);
    // The message names the file alone, without its folder.
    EXPECT_EQ(boxes->boxes()[0].text, QStringLiteral("Cannot find the help file quiv.hlp."));
}

} // namespace
} // namespace ui

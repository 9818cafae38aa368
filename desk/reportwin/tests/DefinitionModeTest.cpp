// Definition mode over the registered viewer, the kit's fake version and an in-memory report
// profile: identifiers, information fields and index fields from the selection, the profile
// dialogs and what they leave in the viewer, the form overlay, the two pop-ups and the
// overlay's resizing; saving (the checks, Save As, a failed write and a failed add); File >
// Properties; the bridge file written for the version shown; and a profile's values as a
// save compares them.
#include "desk/common/ProfileOpeners.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DefaultAnsweredBoxes.h"
#include "desk/common/tests/FakeClient.h"
#include "desk/reportwin/ReportDefinition.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/DefinitionOpeners.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/IndexDefOpeners.h"
#include "desk/server/ReportProfileValues.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Settings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "qvlink/automation/ErrorCode.h"
#include "qvlink/automation/QvLinkLib.h"
#include <functional>
#include <map>
#include <stdexcept>

namespace desk::test {
namespace {

// Installs on a profile dialog's opener a dialog that gives `answer`'s answer, whether the
// opener hands the profile on as the object or as its handle.
using OpenerAnswering = std::function<void(std::function<bool()> answer)>;
template <class Opener> OpenerAnswering answering(Opener& opener)
{
    return [&opener](std::function<bool()> answer) {
        opener.install([answer](QWidget*, const auto&) { return answer(); });
    };
}

// The closing question of a profile defined in the window of version 12 of PAYROLL.
QString closingQuestion(const char* profile)
{
    return QStringLiteral("The report profile \"") + QLatin1String(profile) +
           QStringLiteral("\" in the report window \"PAYROLL:12\" has changes that are not "
                          "saved.\r\n\r\nSave changes?");
}

// Sixty characters from column 2 of line 2; fifteen from column 4 of line 3; five blanks
// between two marks on line 4.
const char* const kSixty = "ABCDEFGHIJabcdefghijABCDEFGHIJabcdefghijABCDEFGHIJabcdefghij";
const char* const kFifteen = "FIFTEEN-CHARS-X";

class DefinitionModeTest : public ReportWindowTest {
protected:
    DefinitionModeTest()
    {
        // Lines end in CR LF, as the server's pages do: the viewer's selected text ends a
        // row at the CR.
        version_->pageText[1] = std::string("HEADER LINE\r\n ") + kSixty + "\r\n   " + kFifteen +
                                "\r\nMARK1     MARK2\r\nLAST LINE\r\n";
    }
    void openDefinition(const char16_t* name = u"PAYROLL")
    {
        profile_ = com::makeObject<FakeProfile>(name);
        window_ = open(version_.get(), profile_.get());
        window_->Activate();
    }
    void select(const QString& text)
    {
        ASSERT_TRUE(window_->QvLens1().findFirst(text, true, true, 0, 0));
        SelectedText selection;
        ASSERT_TRUE(window_->QvLens1().selectedText(selection));
        ASSERT_EQ(selection.text, text);
    }
    ReportDefinition& definition() const { return window_->definition(); }
    bool changed() const { return window_->QvLens1().hasChanged(); }
    void click(const char* item) { window_->menu(QString::fromLatin1(item)).click(); }
    // The profile's criteria text.
    std::string storedCriteria() const
    {
        return QString::fromStdU16String(profile_->texts["DataValue"]).toStdString();
    }

    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>(3);
    com::ComPtr<FakeProfile> profile_;
    frmReportView* window_ = nullptr;
};

// A profile that cannot be read as the window opens is said so at once, rather than first
// at a save that then asks about every value; read whole, it opens without a word.
TEST_F(DefinitionModeTest, AProfileThatCannotBeReadAsTheWindowOpensIsReported)
{
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "fails" : "read whole");
        profile_ = com::makeObject<FakeProfile>(u"PAYROLL");
        profile_->identifier(u"ID:ONE", 1);
        if (fails) profile_->identifierFails = 0;
        const std::size_t before = boxes_->boxes().size();
        if (fails) boxes_->answer(ui::vbOK);
        window_ = open(version_.get(), profile_.get());
        ASSERT_NE(window_, nullptr);
        ASSERT_EQ(boxes_->boxes().size(), before + (fails ? 1 : 0));
        if (fails) {
            EXPECT_EQ(boxes_->boxes().back().text,
                      QStringLiteral("The report profile could not be read."));
            EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly | ui::vbCritical)
                << "the failure's icon";
        }
        profile_->identifierFails.reset();
        ASSERT_TRUE(window_->close());
    }
}

// What the library said of a profile that cannot be read follows the box's sentence; over a
// lost connection the loss is reported instead, and the library's words are not shown.
TEST_F(DefinitionModeTest, AProfileUnreadOverALostConnectionIsReportedAsTheLossAlone)
{
    const QString said = QStringLiteral("The request was not sent");
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost" : "connected");
        version_ = com::makeObject<FakeVersion>(3);
        version_->disconnected = lost;
        profile_ = com::makeObject<FakeProfile>(u"PAYROLL");
        profile_->identifier(u"ID:ONE", 1);
        profile_->unreadable = "Description";
        profile_->failureCode = static_cast<std::uint32_t>(qvlink::ErrorCode::NotSent);
        profile_->failureText = said.toStdU16String();
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        window_ = open(version_.get(), profile_.get());
        ASSERT_NE(window_, nullptr);
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text,
                  lost ? QStringLiteral("The report profile could not be read.\r\n\r\nThe "
                                        "connection to the server is lost. Close this window "
                                        "and open the report again.")
                       : QStringLiteral("The report profile could not be read.\r\n\r\n") + said);
        profile_->unreadable.clear();
        ASSERT_TRUE(window_->close());
    }
}

// A profile that cannot be made for a window is reported with OK alone and no icon.
TEST_F(DefinitionModeTest, AProfileNotMadeForAWindowIsReportedWithOKAloneAndNoIcon)
{
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    OpenProfileDefinition({server_, QStringLiteral("PAYROLL"), -1, QStringLiteral("PAYROLL")});
    ASSERT_EQ(boxes_->boxes().size(), before + 1);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Error creating Report Profile"));
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly);
}

// A sample version that cannot be opened is reported with OK alone and no icon, once, and no
// window opens.
TEST_F(DefinitionModeTest, ASampleVersionNotOpenedIsReportedWithOKAloneAndNoIcon)
{
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    OpenProfileDefinition({server_, QStringLiteral("PAYROLL"), 12, QStringLiteral("PAYROLL")});
    ASSERT_EQ(boxes_->boxes().size(), before + 1);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Error opening Report"));
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly);
    EXPECT_EQ(ReportWindows::Program().count(), 0);
}

// A window that defines a profile without its viewer control says so once as it opens, not
// once for each step of the opening that asks the control, nor that the first page was not
// sent.
TEST_F(DefinitionModeTest, AWindowWithoutItsViewerControlSaysSoOnceAsItOpens)
{
    ASSERT_TRUE(qvtest::unregisterLibrary(QVLENS_LIBRARY_PATH));
    const auto seen = std::make_shared<DefaultAnsweredBoxes>();
    {
        const ui::ScopedService<ui::MessageBoxService> service{seen};
        openDefinition();
    }
    ASSERT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
    ASSERT_NE(window_, nullptr);
    EXPECT_FALSE(window_->QvLens1().exists());
    ASSERT_EQ(seen->texts.size(), 1u);
    EXPECT_EQ(seen->texts[0], QStringLiteral("The viewer control is not available"));
}

TEST_F(DefinitionModeTest, ASixtyCharacterSelectionFromThePopupWarnsOnceAndNamesItsFiftyColumns)
{
    openDefinition();
    select(QString::fromLatin1(kSixty));
    popups_->choose(QStringLiteral("mnuPopupDefAddReportID"));
    boxes_->answer(ui::vbOK);
    window_->QvLens1_RightClick();

    ASSERT_EQ(popups_->shown().size(), 1u);
    EXPECT_EQ(popups_->shown()[0].menu, "mnuPopupDef");
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Report id field length reset to maximum length of 50");
    EXPECT_EQ(boxes_->boxes()[0].title, "Field length error");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbExclamation);
    ASSERT_EQ(profile_->identifiers.size(), 1u);
    const FakeReportId& added = *profile_->identifiers[0];
    EXPECT_EQ(added.name, u"ID:2-2-50");
    EXPECT_EQ(std::tuple(added.sequence, added.row, added.column, added.length),
              std::tuple(1, 2, 2, 50));
    EXPECT_EQ(storedCriteria(), "1 1 " + std::string(kSixty).substr(0, 50));
    EXPECT_TRUE(changed());
}

// Selections made with the keys in the viewer's page: Shift+End on a short first line goes
// to the widest line's last column, and Shift+Down in definition mode stays on the row the
// selection began on. Add Report Identifier from the pop-up stores that one row's text.
TEST_F(DefinitionModeTest, AReportIdentifierFromAKeySelectionTakesOneRowsText)
{
    struct Case {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        std::u16string name;
        std::tuple<std::int32_t, std::int32_t, std::int32_t> place;
        std::string criterion;
    };
    const Case cases[] = {
        {"Shift+End on the short first line",
         {{Qt::Key_End, Qt::ShiftModifier}},
         u"ID:1-1-11",
         {1, 1, 11},
         "1 1 HEADER LINE"},
        {"Shift+Down from the third line",
         {{Qt::Key_Down, Qt::NoModifier},
          {Qt::Key_Down, Qt::NoModifier},
          {Qt::Key_Right, Qt::ShiftModifier},
          {Qt::Key_Right, Qt::ShiftModifier},
          {Qt::Key_Right, Qt::ShiftModifier},
          {Qt::Key_Right, Qt::ShiftModifier},
          {Qt::Key_Right, Qt::ShiftModifier},
          {Qt::Key_Down, Qt::ShiftModifier}},
         u"ID:3-1-5",
         {3, 1, 5},
         "1 1 FI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As the program opens a window: shown, then activated, which shows the first page
        // on the screen (a viewer lays its page out as it draws it).
        profile_ = com::makeObject<FakeProfile>(u"PAYROLL");
        window_ = open(version_.get(), profile_.get());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
        window_->Activate();
        QWidget* const viewer = window_->QvLens1().widget();
        ASSERT_NE(viewer, nullptr);
        // The viewer's first page pane, which takes the keys.
        QWidget* const pane = viewer->findChild<QWidget*>(QStringLiteral("10006"));
        ASSERT_NE(pane, nullptr);
        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(pane, key, modifiers);
        SelectedText selection;
        ASSERT_TRUE(window_->QvLens1().selectedText(selection));
        EXPECT_EQ(std::tuple(selection.row, selection.column, selection.length), c.place);

        popups_->choose(QStringLiteral("mnuPopupDefAddReportID"));
        window_->QvLens1_RightClick();
        ASSERT_EQ(profile_->identifiers.size(), 1u);
        const FakeReportId& added = *profile_->identifiers[0];
        EXPECT_EQ(added.name, c.name);
        EXPECT_EQ(std::tuple(added.row, added.column, added.length), c.place);
        EXPECT_EQ(storedCriteria(), c.criterion);
    }
}

TEST_F(DefinitionModeTest, AddReportIdentifierChecksEveryNameAndAddsACriterionOnlyForText)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::u16string, std::int32_t>> existing;
        std::int32_t criteriaStatus;
        QString text;
        QString box;
        std::size_t identifiersAfter;
        // The profile's criteria text after; the criteria it had before.
        std::string stored;
        std::vector<std::string> serverCriteria = {};
    };
    const std::string sixty(60, 'L');
    std::vector<std::pair<std::u16string, std::int32_t>> ten;
    for (int n = 1; n <= 10; ++n)
        ten.emplace_back(u"ID" + std::u16string(1, char16_t(u'A' + n)), n);
    const Case cases[] = {
        {"text", {}, 0, QStringLiteral("  ACME  "), QString(), 1, "1 1 ACME"},
        {"blanks", {}, 0, QStringLiteral("     "), QString(), 1, ""},
        // The criteria stored before go back whole, with codes the desk does not know and a value
        // longer than one typed may be.
        {"criteria kept",
         {{u"OTHER", 1}},
         0,
         QStringLiteral("ACME"),
         QString(),
         2,
         "1 9 " + sixty + " ^5 2 1 ACME",
         {"1 9 5 " + sixty}},
        // Criteria that cannot be read are no empty criteria: the identifier would be added
        // without the criterion its text makes.
        {"criteria unread",
         {},
         -1,
         QStringLiteral("ACME"),
         QStringLiteral("The report profile could not be read."),
         0,
         ""},
        {"name of number 10",
         {{u"OTHER", 1}, {u"ID:2-2-5", 10}},
         0,
         QStringLiteral("ACME"),
         QStringLiteral("Report ID must be unique"),
         2,
         ""},
        {"case counts", {{u"id:2-2-5", 1}}, 0, QStringLiteral("X"), QString(), 2, "2 1 X"},
        // The criteria text parts its criteria by "^" and holds 50 characters of a value:
        // a selected text it could not carry whole adds nothing.
        {"a value holding the separator",
         {},
         0,
         QStringLiteral("SALES^LEDGER"),
         QStringLiteral("Value cannot hold \"^\", which parts its entries."),
         0,
         ""},
        {"a value of 51 characters",
         {},
         0,
         QString(51, u'A'),
         QStringLiteral("Value holds at most 50 characters."),
         0,
         ""},
        {"ten existing", ten, 0, QStringLiteral("ACME"),
         QStringLiteral("A report profile can have at most 10 report identifiers."), 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openDefinition();
        for (const auto& [name, sequence] : c.existing)
            profile_->identifier(name, sequence);
        profile_->criteriaStatus = c.criteriaStatus;
        profile_->criteria->added = c.serverCriteria;
        const std::size_t boxesBefore = boxes_->boxes().size();
        if (!c.box.isEmpty()) boxes_->answer(ui::vbOK);
        QString text = c.text;
        window_->reported([&] {
            definition().AddReportIdentifier({QStringLiteral("ID:2-2-5"), 2, 2, 5}, text);
        });
        EXPECT_EQ(boxes_->boxes().size(), boxesBefore + (c.box.isEmpty() ? 0 : 1));
        if (!c.box.isEmpty()) {
            EXPECT_EQ(boxes_->boxes().back().text, c.box);
        }
        EXPECT_EQ(profile_->identifiers.size(), c.identifiersAfter);
        EXPECT_EQ(storedCriteria(), c.stored);
        if (c.box.isEmpty()) {
            const FakeReportId& made = *profile_->identifiers.back();
            EXPECT_EQ(made.name, u"ID:2-2-5");
            EXPECT_EQ(std::tuple(made.row, made.column, made.length), std::tuple(2, 2, 5));
            EXPECT_EQ(text, c.text.trimmed());
        }
    }
}

// An identifier added from the selection whose add fails at any step after the identifier is
// made leaves the profile as it was, unmarked, with one box; once the cause is gone, adding it
// again works. One the profile cannot take out again stays, a box says so, and it marks the
// profile.
TEST_F(DefinitionModeTest, AnIdentifierIsAddedWholeOrNotAtAll)
{
    struct Case {
        const char* what;
        std::function<void(FakeProfile&)> fault;
        bool leftInProfile = false;
        std::u16string storedIdName = u"OTHER";
    };
    const Case cases[] = {
        {"none made", [](FakeProfile& p) { p.createFails = true; }},
        {"its name refused", [](FakeProfile& p) { p.madeUnwritable = "IDName"; }},
        {"its number unread", [](FakeProfile& p) { p.madeUnreadable = "SequenceNum"; }},
        {"its row refused", [](FakeProfile& p) { p.madeUnwritable = "Row"; }},
        {"its column refused", [](FakeProfile& p) { p.madeUnwritable = "Column"; }},
        {"its length refused", [](FakeProfile& p) { p.madeUnwritable = "Length"; }},
        {"its number refused", [](FakeProfile& p) { p.madeUnwritable = "SequenceNum"; }},
        {"its criterion refused", [](FakeProfile& p) { p.unwritable = "DataValue"; }},
        {"not taken out again",
         [](FakeProfile& p) {
             p.madeUnwritable = "Row";
             p.deleteFails = true;
         },
         true},
        // Its name unwritten, it has the name of one stored before: taking out by that name
        // would take the other.
        {"nameless beside a nameless one", [](FakeProfile& p) { p.madeUnwritable = "IDName"; },
         true, u""},
        // The library adds the identifier before it hands it out: one added and not handed
        // out is taken out as a made one is.
        {"added, not handed out", [](FakeProfile& p) { p.createFailsAfterAdding = true; }},
        {"added, not handed out, not taken out",
         [](FakeProfile& p) {
             p.createFailsAfterAdding = true;
             p.deleteFails = true;
         },
         true},
        {"added nameless beside a nameless one, not handed out",
         [](FakeProfile& p) { p.createFailsAfterAdding = true; }, true, u""},
    };
    const QString fifteen = QString::fromLatin1(kFifteen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openDefinition();
        FakeReportId& existing = profile_->identifier(c.storedIdName, 1);
        existing.row = 7;
        existing.column = 8;
        existing.length = 9;
        profile_->texts["DataValue"] = u"1 9 HELD";
        profile_->criteria->added = {"1 9 5 HELD"};
        window_->QvLens1().setHasChanged(false);
        const std::vector<std::string> writes = profile_->writes;
        c.fault(*profile_);
        select(fifteen);
        const std::size_t shown = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        definition().AddReportIDFromSelection();

        ASSERT_EQ(boxes_->boxes().size(), shown + 1);
        const QString reported = boxes_->boxes().back().text;
        EXPECT_TRUE(
            reported.startsWith(QStringLiteral("The report identifier could not be added.")))
            << reported.toStdString();
        EXPECT_EQ(reported.contains(QStringLiteral("stays in the profile")), c.leftInProfile)
            << reported.toStdString();
        EXPECT_EQ(profile_->identifiers.size(), c.leftInProfile ? 2u : 1u);
        EXPECT_EQ(profile_->identifiers[0].get(), &existing);
        EXPECT_EQ(std::tuple(existing.name, existing.sequence, existing.row, existing.column,
                             existing.length),
                  std::tuple(c.storedIdName, 1, 7, 8, 9));
        EXPECT_EQ(storedCriteria(), "1 9 HELD");
        EXPECT_EQ(profile_->writes, writes);
        EXPECT_EQ(changed(), c.leftInProfile);
        if (c.leftInProfile) continue;

        profile_->createFails = false;
        profile_->createFailsAfterAdding = false;
        profile_->madeUnwritable.clear();
        profile_->madeUnreadable.clear();
        profile_->unwritable.clear();
        // The selection stays for the user to try again.
        definition().AddReportIDFromSelection();
        EXPECT_EQ(boxes_->boxes().size(), shown + 1) << "no box";
        ASSERT_EQ(profile_->identifiers.size(), 2u);
        const FakeReportId& added = *profile_->identifiers[1];
        EXPECT_EQ(added.name, u"ID:3-4-15");
        EXPECT_EQ(std::tuple(added.sequence, added.row, added.column, added.length),
                  std::tuple(2, 3, 4, 15));
        EXPECT_EQ(storedCriteria(), "1 9 HELD ^5 2 1 FIFTEEN-CHARS-X");
        EXPECT_TRUE(changed());
    }
}

TEST_F(DefinitionModeTest, TheEditorTakesTheSelectionAndItsNameAndNothingSelectedPresetsNothing)
{
    openDefinition();
    std::vector<ReportIdentifierEntry> presets;
    reportIdentifierDialog().install([&](QWidget*, const ReportIdentifierEntry& preset) {
        presets.push_back(preset);
        return std::optional<ReportIdentifierEntry>({QStringLiteral("TITLE"), 3, 4, 7});
    });
    select(QString::fromLatin1(kFifteen));
    click("mnuDefAddReportID");
    window_->QvLens1().clearSelect();
    reportIdentifierDialog().install([&](QWidget*, const ReportIdentifierEntry& preset) {
        presets.push_back(preset);
        return std::optional<ReportIdentifierEntry>();
    });
    window_->definitionButton(QStringLiteral("btnAddReportID")).click();

    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(std::tuple(presets[0].row, presets[0].column, presets[0].length),
              std::tuple(3, 4, 15));
    EXPECT_EQ(std::tuple(presets[1].row, presets[1].column, presets[1].length),
              std::tuple(0, 0, 0));
    ASSERT_EQ(profile_->identifiers.size(), 1u);
    EXPECT_EQ(profile_->identifiers[0]->name, u"TITLE");
    // The text is cut to the editor's length.
    EXPECT_EQ(storedCriteria(), "1 1 FIFTEEN");
    EXPECT_TRUE(changed());
}

TEST_F(DefinitionModeTest,
       InformationFieldsTakeTenCharactersAtMostAndWithoutASelectionOpenTheDialog)
{
    openDefinition();
    select(QString::fromLatin1(kFifteen));
    click("mnuDefAddInfo1");
    EXPECT_EQ(profile_->numbers["DateRow"], 3);
    EXPECT_EQ(profile_->numbers["DateColumn"], 4);
    EXPECT_EQ(profile_->numbers["DateLength"], 10);
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_TRUE(changed());

    int opened = 0;
    reportInformationDialog().install([&](QWidget*, const ReportProfileHandle&) {
        ++opened;
        return false;
    });
    window_->definitionButton(QStringLiteral("btnAddInfo2")).click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(profile_->numbers["TimeRow"], 0);
}

// An information field's row, column and length go into the profile together or not at all:
// a write the profile refuses, or a place it cannot read first, leaves the place it had,
// reported once, and the profile is not marked changed.
TEST_F(DefinitionModeTest, AnInformationFieldIsWrittenWholeOrNotAtAll)
{
    const struct {
        const char* item;
        const char* prefix; // of the three members
        std::string unwritable;
        std::string unreadable = {};
    } cases[] = {
        {"mnuDefAddInfo1", "Date", "DateRow"},        {"mnuDefAddInfo1", "Date", "DateColumn"},
        {"mnuDefAddInfo1", "Date", "DateLength"},     {"mnuDefAddInfo2", "Time", "TimeLength"},
        {"mnuDefAddInfo2", "Time", "", "TimeColumn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unwritable + c.unreadable);
        openDefinition();
        const std::string prefix(c.prefix);
        const std::map<std::string, std::int32_t> stored{
            {prefix + "Row", 7}, {prefix + "Column", 8}, {prefix + "Length", 9}};
        for (const auto& [member, value] : stored)
            profile_->numbers[member] = value;
        select(QString::fromLatin1(kFifteen));
        profile_->unwritable = c.unwritable;
        profile_->unreadable = c.unreadable;
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        click(c.item);
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("The report profile could not be changed."));
        for (const auto& [member, value] : stored)
            EXPECT_EQ(profile_->numbers[member], value) << member;
        EXPECT_FALSE(changed());

        // The selection stays, and is written once the profile takes it.
        profile_->unwritable.clear();
        profile_->unreadable.clear();
        click(c.item);
        EXPECT_EQ(profile_->numbers[prefix + "Row"], 3);
        EXPECT_EQ(profile_->numbers[prefix + "Length"], 10);
        EXPECT_TRUE(changed());
        window_->QvLens1().setHasChanged(false);
    }
}

// A refused write whose put-back of the value written before it fails too leaves part of the
// change in the profile: the one box says so, and the profile is marked changed, so that it is
// not closed unasked nor taken for the one loaded.
TEST_F(DefinitionModeTest, AFieldWriteThatCannotBeTakenBackMarksTheProfileChangedAndSaysSo)
{
    const QString picture = QString::fromStdString(cache_.path()) + QStringLiteral("/form.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(picture));
    formOverlayDialog().install(
        [&](QWidget*, const ReportProfileHandle& profile, const std::shared_ptr<clsServer>&) {
            (void)objectIn(profile)->put_FormOverlay(com::Bstr(picture.toStdU16String()).get());
            return std::optional<OverlayBox>(OverlayBox{96, 48, 192, 96});
        });
    const struct {
        const char* item;
        std::string laterWritesRefused; // its put-back fails
        std::string unwritable;
        std::int32_t left; // what the profile keeps of it
        int writesTaken = 1;
    } cases[] = {
        {"mnuDefAddInfo1", "DateRow", "DateColumn", 3},
        {"mnuDefAddInfo2", "TimeColumn", "TimeLength", 4},
        // The viewer writes its box into the profile twice first: as it takes the overlay,
        // and as it shows the box.
        {"mnuDefFormOverlay", "OverlayX", "OverlayWidth", 96, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        openDefinition();
        select(QString::fromLatin1(kFifteen));
        profile_->laterWritesRefused = c.laterWritesRefused;
        profile_->writesTaken = c.writesTaken;
        profile_->unwritable = c.unwritable;
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        click(c.item);
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("The report profile could not be changed.\r\n\r\nPart of the "
                                 "change could not be taken back: close the profile without "
                                 "saving it to leave it as it was loaded."))
            << boxes_->boxes().back().text.toStdString();
        EXPECT_EQ(profile_->numbers[c.laterWritesRefused], c.left);
        EXPECT_TRUE(changed());
        profile_->laterWritesRefused.clear();
        profile_->unwritable.clear();
        window_->QvLens1().setHasChanged(false);
    }
}

TEST_F(DefinitionModeTest, IndexFieldsTakeTheSelectionOrNothingAndACancelChangesNothing)
{
    openDefinition();
    std::vector<IndexFieldEntryRequest> requests;
    const auto record = [&](bool ok) {
        return [&requests, ok](const IndexFieldEntryRequest& request) {
            requests.push_back(request);
            return ok;
        };
    };
    indexFieldDialog().install(record(false));
    indexTestFieldDialog().install(record(true));
    click("mnuDefAddIndexField");
    EXPECT_FALSE(changed());
    select(QString::fromLatin1(kFifteen));
    click("mnuDefAddIndexTest");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].selection);
    EXPECT_EQ(objectIn(requests[0].profile), static_cast<qvlink::IReportProfile*>(profile_.get()));
    ASSERT_TRUE(requests[1].selection);
    EXPECT_EQ(requests[1].selection->text, QString::fromLatin1(kFifteen));
    EXPECT_EQ(std::tuple(requests[1].selection->row, requests[1].selection->column,
                         requests[1].selection->length),
              std::tuple(3, 4, 15));
    EXPECT_TRUE(changed());
    SelectedText left;
    EXPECT_FALSE(window_->QvLens1().selectedText(left));
}

TEST_F(DefinitionModeTest, EachProfileDialogLeavesTheViewerAsItsCommandSays)
{
    // Refreshed: the viewer read the profile again after the dialog; changed first: the
    // profile was marked changed before that.
    struct Case {
        const char* item;
        OpenerAnswering answering; // none: the archive dialog
        bool refreshed;
        bool changedFirst;
        bool indexes = false;
    };
    const Case cases[] = {
        {"mnuDefHeaderFooter", answering(headerFooterDialog()), true, true},
        {"mnuDefArchive", {}, false, false},
        {"mnuDefReportID", answering(reportIdentificationDialog()), true, false},
        {"mnuDefInfoFields", answering(reportInformationDialog()), true, false},
        {"mnuDefIndexes", answering(indexDefinitionsDialog()), true, false},
    };
    for (const Case& c : cases) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.item) + (ok ? " OK" : " Cancel"));
            openDefinition();
            bool returned = false;
            std::optional<bool> changedAtRefresh;
            profile_->onRead = [&](const std::string&) {
                if (returned && !changedAtRefresh) changedAtRefresh = changed();
            };
            std::shared_ptr<clsServer> archiveServer;
            if (c.answering)
                c.answering([&] {
                    returned = true;
                    return ok;
                });
            else
                reportArchiveDialog().install([&](QWidget*, const ReportProfileHandle&,
                                                  const std::shared_ptr<clsServer>& server) {
                    archiveServer = server;
                    returned = true;
                    return ok;
                });
            click(c.item);
            EXPECT_TRUE(returned);
            EXPECT_EQ(changed(), ok);
            EXPECT_EQ(changedAtRefresh.has_value(), ok && c.refreshed);
            if (changedAtRefresh) {
                EXPECT_EQ(*changedAtRefresh, c.changedFirst);
            }
            if (!c.answering) {
                EXPECT_EQ(archiveServer, server_);
            }
            profile_->onRead = nullptr;
        }
    }
}

// A profile dialog that fails shows its error, from the menu and from the toolbar alike,
// as the other definition commands do; the window goes on and the next dialog works.
TEST_F(DefinitionModeTest, AProfileDialogsErrorIsShownFromTheMenuAndTheToolbarAlike)
{
    struct Case {
        const char* item;
        const char* button;
        OpenerAnswering answering; // none: the archive dialog
    };
    const Case cases[] = {
        {"mnuDefHeaderFooter", "btnHeaderFooter", answering(headerFooterDialog())},
        {"mnuDefArchive", "btnArchive", {}},
        {"mnuDefReportID", "btnIdentifiers", answering(reportIdentificationDialog())},
        {"mnuDefInfoFields", "btnInfoFields", answering(reportInformationDialog())},
        {"mnuDefIndexes", "btnIndexes", answering(indexDefinitionsDialog())},
    };
    openDefinition();
    bool fails = true;
    const auto open = [&fails]() -> bool {
        if (fails) throw std::runtime_error("The dialog could not be opened");
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        if (c.answering)
            c.answering(open);
        else
            reportArchiveDialog().install(
                [&](QWidget*, const ReportProfileHandle&, const std::shared_ptr<clsServer>&) {
                    return open();
                });
        fails = true;
        expectErrorShown([&] { click(c.item); }, QStringLiteral("The dialog could not be opened"));
        expectErrorShown([&] { window_->definitionButton(QString::fromLatin1(c.button)).click(); },
                         QStringLiteral("The dialog could not be opened"));
        EXPECT_FALSE(changed());
        fails = false;
        click(c.item);
        EXPECT_TRUE(changed());
        window_->QvLens1().setHasChanged(false);
    }
}

TEST_F(DefinitionModeTest, FormOverlayShowsTheBoxWithAPictureAndHidesTheOverlayWithout)
{
    const QString picture = QString::fromStdString(cache_.path()) + QStringLiteral("/form.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(picture));
    for (const bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture);
        openDefinition();
        formOverlayDialog().install(
            [&](QWidget*, const ReportProfileHandle& profile, const std::shared_ptr<clsServer>&) {
                (void)objectIn(profile)->put_FormOverlay(
                    com::Bstr(withPicture ? picture.toStdU16String() : u"").get());
                return std::optional<OverlayBox>({3, 4, 20, 15});
            });
        window_->menu(QStringLiteral("mnuViewOverlay")).setChecked(!withPicture);
        click("mnuDefFormOverlay");
        EXPECT_TRUE(changed());
        EXPECT_EQ(window_->menu(QStringLiteral("mnuViewOverlay")).checked(), withPicture);
        EXPECT_EQ(window_->QvLens1().viewOverlay(), withPicture);
        EXPECT_EQ(setting("ViewOverlay"), withPicture ? "1" : "0");
        EXPECT_EQ(window_->commandEnabled(QStringLiteral("mnuDefResizeForm")), withPicture);
        EXPECT_EQ(window_->commandEnabled(QStringLiteral("mnuViewOverlay")), withPicture);
        if (withPicture) {
            EXPECT_EQ(profile_->numbers["OverlayX"], 3);
            EXPECT_EQ(profile_->numbers["OverlayHeight"], 15);
        }
    }
}

// Every OK stores the box as typed, on screens below 96 DPI too, where whole pixels cannot
// carry every value of 1/96 inch.
TEST_F(DefinitionModeTest, FormOverlayStoresTheBoxAsTypedAtEveryDpi)
{
    const QString picture = QString::fromStdString(cache_.path()) + QStringLiteral("/form.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(picture));
    const OverlayBox boxes[] = {
        {96, 48, 192, 96}, {77, 13, 101, 3}, {-5, 0, 1, 1}, {99, 51, 195, 99}, {-99, 1, 2, 7}};
    for (const int dpiValue : {72, 96, 120, 144, 192}) {
        SCOPED_TRACE(dpiValue);
        const gdi::ScopedDpi dpi(dpiValue);
        openDefinition();
        for (const OverlayBox& box : boxes) {
            SCOPED_TRACE(box.x);
            formOverlayDialog().install([&](QWidget*, const ReportProfileHandle& profile,
                                            const std::shared_ptr<clsServer>&) {
                (void)objectIn(profile)->put_FormOverlay(com::Bstr(picture.toStdU16String()).get());
                // The dialog shows what the profile holds: OK again gives it back.
                return std::optional<OverlayBox>(box);
            });
            // Every OK keeps the box: the later ones store what the first did.
            for (int ok = 0; ok < 3; ++ok) {
                click("mnuDefFormOverlay");
                EXPECT_EQ(profile_->numbers["OverlayX"], box.x);
                EXPECT_EQ(profile_->numbers["OverlayY"], box.y);
                EXPECT_EQ(profile_->numbers["OverlayWidth"], box.width);
                EXPECT_EQ(profile_->numbers["OverlayHeight"], box.height);
            }
        }
    }
}

TEST_F(DefinitionModeTest, ResizeFollowsTheOverlayShownAndADoubleClickDoesTheSame)
{
    openDefinition();
    ui::MenuItem& resize = window_->menu(QStringLiteral("mnuDefResizeForm"));
    ui::MenuItem& popup = window_->menu(QStringLiteral("mnuPopupRptDefResizeForm"));
    window_->QvLens1().setViewOverlay(false);
    click("mnuDefResizeForm");
    definition().DblClick();
    EXPECT_FALSE(resize.checked());
    EXPECT_FALSE(popup.checked());

    window_->QvLens1().setViewOverlay(true);
    definition().DblClick();
    EXPECT_TRUE(resize.checked());
    EXPECT_TRUE(popup.checked());
    definition().ResizeForm();
    EXPECT_FALSE(resize.checked());
    EXPECT_FALSE(popup.checked());
}

TEST_F(DefinitionModeTest, TheToolbarButtonsStandInTheirOrderWithCaptionAndTooltip)
{
    openDefinition();
    struct Button {
        const char* name;
        const char* caption;
        const char* toolTip;
    };
    const Button expected[] = {
        {"btnArchive", "Archive", "Archive Information"},
        {"btnIdentifiers", "Identify", "Report Identifiers"},
        {"btnInfoFields", "Info", "Information Fields"},
        {"btnHeaderFooter", "H/F", "Header/Footer Information"},
        {"btnIndexes", "Index", "Index Information"},
        {"btnFormOverlay", "Overlay", "Form Overlay Information"},
        {"btnAddReportID", "ID", "Add Report Identifier"},
        {"btnAddInfo1", "Info 1", "Add Report Info Field 1"},
        {"btnAddInfo2", "Info 2", "Add Report Info Field 2"},
        {"btnAddIndexField", "InxFld", "Add Index Field"},
        {"btnAddIndexTest", "InxTst", "Add Index Test"},
        {"btnResizeForm", "Form", "Resize Form Overlay"},
    };
    const auto buttons =
        window_->tbDefinitionToolbar().findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const Button& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(buttons[i]->objectName(), QLatin1String(e.name));
        EXPECT_EQ(buttons[i]->text(), QLatin1String(e.caption));
        EXPECT_EQ(buttons[i]->toolTip(), QLatin1String(e.toolTip));
    }
}

TEST_F(DefinitionModeTest, TheRightClickOffersThePopupOfTheProfilesNameAtTheClick)
{
    struct Case {
        const char16_t* name;
        bool selected;
        QString menu; // "" for none
        QStringList items;
    };
    const Case cases[] = {
        {u"PAYROLL",
         true,
         QStringLiteral("mnuPopupDef"),
         {"mnuPopupDefAddReportID", "mnuPopupDefAddInfo1", "mnuPopupDefAddInfo2",
          "mnuPopupDefAddIndexField", "mnuPopupDefAddIndexTest"}},
        {u"UNDEF",
         true,
         QStringLiteral("mnuPopupRptDef"),
         {"mnuPopupRptDefArchive", "mnuPopupRptDefFormOverlay", "mnuPopupRptDefResizeForm"}},
        {u"PAYROLL", false, QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.name).toStdString() + (c.selected ? "" : " -"));
        openDefinition(c.name);
        if (c.selected) select(QString::fromLatin1(kFifteen));
        const std::size_t before = popups_->shown().size();
        if (!c.menu.isEmpty()) popups_->dismiss();
        window_->QvLens1_RightClick();
        ASSERT_EQ(popups_->shown().size(), before + (c.menu.isEmpty() ? 0 : 1));
        if (c.menu.isEmpty()) continue;
        const auto& shown = popups_->shown().back();
        EXPECT_EQ(shown.menu, c.menu);
        QStringList items;
        for (const auto& item : shown.items)
            items << item.name;
        EXPECT_EQ(items, c.items);
    }
    // The name at the moment of the click decides.
    openDefinition(u"PAYROLL");
    profile_->texts["PcRptName"] = u"UNDEF";
    select(QString::fromLatin1(kFifteen));
    popups_->dismiss();
    window_->QvLens1_RightClick();
    EXPECT_EQ(popups_->shown().back().menu, "mnuPopupRptDef");
}

// Saving.

class DefinitionSaveTest : public DefinitionModeTest {
protected:
    void profileWith(const char16_t* name, const char16_t* sepOnly, const char16_t* group,
                     int identifiers)
    {
        openDefinition(name);
        profile_->texts["RepSepOnly"] = sepOnly;
        profile_->texts["ArchGroup"] = group;
        for (int n = 1; n <= identifiers; ++n)
            profile_->identifier(u"ID" + std::u16string(1, char16_t(u'0' + n)), n);
        window_->QvLens1().setHasChanged(true);
    }
    std::vector<std::string> saves() const
    {
        std::vector<std::string> out;
        for (const std::string& write : profile_->writes)
            if (write == "Add" || write == "Update") out.push_back(write);
        return out;
    }
    // Save As answers with this choice and keeps the name it was offered.
    void saveAsAnswers(std::optional<SaveAsChoice> choice)
    {
        reportProfileSaveAsDialog().install([this, choice](QWidget*,
                                                           const std::shared_ptr<clsServer>& server,
                                                           const QString& proposed) {
            EXPECT_EQ(server, server_);
            offered_.push_back(proposed);
            return choice;
        });
    }
    QStringList offered_;
};

TEST_F(DefinitionSaveTest, SaveChecksTheArchiveSettingsAndWarnsOfMissingIdentifiersButForUndef)
{
    const QString archive = QStringLiteral("Report Archive information is not correct.");
    const QString warning = QStringLiteral("Warning: Report Identifiers have not been defined.");
    struct Case {
        const char16_t* name;
        const char16_t* sepOnly;
        const char16_t* group;
        int identifiers;
        QStringList boxes;
        std::vector<std::string> saves;
    };
    const Case cases[] = {
        {u"PAYROLL", u"N", u"", 1, {archive}, {}},
        {u"PAYROLL", u"y", u"", 1, {archive}, {}},
        {u"PAYROLL", u"Y", u"", 1, {}, {"Update"}},
        {u"PAYROLL", u"N", u"MONTHLY", 0, {warning}, {"Update"}},
        {u"UNDEF", u"N", u"MONTHLY", 0, {}, {"Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.name).toStdString() + " " +
                     QString::fromStdU16String(c.sepOnly).toStdString());
        const std::size_t before = boxes_->boxes().size();
        profileWith(c.name, c.sepOnly, c.group, c.identifiers);
        for (int i = 0; i < c.boxes.size(); ++i)
            boxes_->answer(ui::vbOK);
        click("mnuFileSave");
        EXPECT_EQ(boxTexts(before), c.boxes);
        for (std::size_t i = before; i < boxes_->boxes().size(); ++i)
            EXPECT_EQ(boxes_->boxes()[i].style, ui::vbOKOnly | ui::vbExclamation);
        EXPECT_EQ(saves(), c.saves);
        EXPECT_EQ(changed(), c.saves.empty());
    }
}

TEST_F(DefinitionSaveTest, ANewProfilesSaveGoesThroughSaveAsWhichWarnsTwiceAndAdds)
{
    profileWith(u"", u"Y", u"", 0);
    saveAsAnswers(SaveAsChoice{QStringLiteral("NEWPROF"), false});
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    click("mnuFileSave");
    EXPECT_EQ(offered_, QStringList{QString()});
    EXPECT_EQ(boxTexts(),
              QStringList(2, QStringLiteral("Warning: Report Identifiers have not been defined.")));
    EXPECT_EQ(saves(), std::vector<std::string>{"Add"});
    EXPECT_EQ(profile_->texts["PcRptName"], u"NEWPROF");
    EXPECT_EQ(window_->state().ProfileName, "NEWPROF");
    EXPECT_FALSE(changed());

    // Saved once, it is updated under its name; Save As offers that name.
    profile_->identifier(u"ID1", 1);
    click("mnuFileSave");
    saveAsAnswers(SaveAsChoice{QStringLiteral("PAYROLL"), true});
    click("mnuFileSaveAs");
    EXPECT_EQ(offered_, (QStringList{QString(), QStringLiteral("NEWPROF")}));
    EXPECT_EQ(saves(), (std::vector<std::string>{"Add", "Update", "Update"}));
    EXPECT_EQ(profile_->texts["PcRptName"], u"PAYROLL");

    // Cancel in Save As writes nothing and leaves the changes pending.
    window_->QvLens1().setHasChanged(true);
    saveAsAnswers(std::nullopt);
    click("mnuFileSaveAs");
    EXPECT_EQ(saves().size(), 3u);
    EXPECT_TRUE(changed());
}

// A setting Save As cannot read before it asks for a name is reported as Save's is, not passed
// over as if the user had not asked; read again, Save As saves.
TEST_F(DefinitionSaveTest, SaveAsOverAProfileItCannotReadSaysSoAndSavesOnceItCan)
{
    const struct {
        const char* command;
        const char16_t* name; // none: Save of a new profile goes through Save As
        const char* unreadable;
    } cases[] = {{"mnuFileSaveAs", u"PAYROLL", "ArchGroup"},
                 {"mnuFileSaveAs", u"PAYROLL", "PcRptName"},
                 {"mnuFileSave", u"", "RepSepOnly"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.unreadable);
        profileWith(c.name, u"Y", u"", 1);
        const std::size_t before = boxes_->boxes().size();
        const std::size_t saved = saves().size();
        saveAsAnswers(SaveAsChoice{QStringLiteral("COPY"), false});
        profile_->unreadable = c.unreadable;
        boxes_->answer(ui::vbOK);
        click(c.command);
        EXPECT_EQ(boxTexts(before), QStringList{"Error Saving Report Profile\r\n\r\nThe report "
                                                "profile could not be read."});
        ASSERT_GT(boxes_->boxes().size(), before);
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly | ui::vbCritical);
        EXPECT_EQ(saves().size(), saved);
        EXPECT_TRUE(changed());

        profile_->unreadable.clear();
        click(c.command);
        EXPECT_EQ(saves().size(), saved + 1);
        EXPECT_FALSE(changed());
    }
}

TEST_F(DefinitionSaveTest, AProfileWhoseAddFailedIsAddedAgainNeverUpdated)
{
    profileWith(u"PAYROLL", u"Y", u"", 1);
    profile_->addStatus = -1;
    saveAsAnswers(SaveAsChoice{QStringLiteral("COPY"), false});
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    click("mnuFileSaveAs");
    click("mnuFileSave");
    EXPECT_EQ(boxTexts(), QStringList(2, QStringLiteral("Error Saving Report Profile")));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_TRUE(changed());
    EXPECT_TRUE(definition().notOnServer());

    profile_->addStatus = 0;
    click("mnuFileSave");
    click("mnuFileSave");
    EXPECT_EQ(saves(), (std::vector<std::string>{"Add", "Add", "Add", "Update"}));
    EXPECT_FALSE(definition().notOnServer());
    EXPECT_FALSE(changed());
}

// A form overlay picture that changed while it was sent stores nothing, and the box says
// why; the next save, the picture left alone, stores the profile.
TEST_F(DefinitionSaveTest, APictureThatChangedWhileItWasSentIsReportedAndSavedAgain)
{
    profileWith(u"PAYROLL", u"Y", u"", 1);
    profile_->updateStatus = qvlink::kProfilePictureChanged;
    boxes_->answer(ui::vbOK);
    click("mnuFileSave");
    EXPECT_EQ(boxTexts(),
              QStringList{QStringLiteral("Error Saving Report Profile\r\n\r\nThe form overlay "
                                         "picture changed while it was being sent, so nothing "
                                         "was stored. Save again once the picture is complete.")});
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_TRUE(changed());

    profile_->updateStatus = 0;
    click("mnuFileSave");
    EXPECT_EQ(saves(), (std::vector<std::string>{"Update", "Update"}));
    EXPECT_FALSE(changed());
}

TEST_F(DefinitionSaveTest, AnAgreedOverwriteUpdatesAfterANewNamesAddFailed)
{
    profileWith(u"PAYROLL", u"Y", u"", 1);
    profile_->addStatus = -1;
    saveAsAnswers(SaveAsChoice{QStringLiteral("COPY"), false});
    boxes_->answer(ui::vbOK);
    click("mnuFileSaveAs");
    ASSERT_TRUE(definition().notOnServer());

    saveAsAnswers(SaveAsChoice{QStringLiteral("INVOICE"), true});
    click("mnuFileSaveAs");
    EXPECT_EQ(saves(), (std::vector<std::string>{"Add", "Update"}));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Error Saving Report Profile")});
    EXPECT_EQ(profile_->texts["PcRptName"], u"INVOICE");
    EXPECT_FALSE(definition().notOnServer());
    EXPECT_FALSE(changed());
}

TEST_F(DefinitionSaveTest, AnAddRefusedForItsNameEndsTheAddingAndAsksBeforeItOverwrites)
{
    const QStringList failed{
        QStringLiteral("A report profile named COPY now exists on the server.\r\n\r\nSave "
                       "again to overwrite it, or use Save As to choose another name.")};
    const QString question =
        QStringLiteral("Report Profile already exists.\rDo you want to overwrite existing Report "
                       "Profile?");
    profileWith(u"PAYROLL", u"Y", u"", 1);
    profile_->addStatus = -2;
    saveAsAnswers(SaveAsChoice{QStringLiteral("COPY"), false});
    boxes_->answer(ui::vbOK);
    click("mnuFileSaveAs");
    EXPECT_EQ(boxTexts(), failed);
    EXPECT_FALSE(definition().notOnServer());
    EXPECT_TRUE(definition().overwriteUnasked());

    // Save asks first; Cancel writes nothing and shows no failure.
    boxes_->answer(ui::vbCancel);
    click("mnuFileSave");
    EXPECT_EQ(boxTexts(1), QStringList{question});
    EXPECT_EQ(boxes_->boxes()[1].title, "Duplicate Name");
    EXPECT_EQ(boxes_->boxes()[1].style, ui::vbOKCancel | ui::vbInformation);
    EXPECT_EQ(saves(), std::vector<std::string>{"Add"});
    EXPECT_TRUE(changed());

    // The closing question's Yes asks too; OK updates the server's profile and closes.
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    EXPECT_TRUE(window_->Unload());
    EXPECT_EQ(boxTexts(2), (QStringList{closingQuestion("COPY"), question}));
    EXPECT_EQ(saves(), (std::vector<std::string>{"Add", "Update"}));
    EXPECT_EQ(profile_->texts["PcRptName"], u"COPY");
}

TEST_F(DefinitionSaveTest, AFailedWriteKeepsTheClosingQuestionAndTheWindow)
{
    profileWith(u"PAYROLL", u"Y", u"", 1);
    profile_->updateStatus = -1;
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    EXPECT_FALSE(window_->Unload());
    EXPECT_EQ(boxTexts(), (QStringList{closingQuestion("PAYROLL"),
                                       QStringLiteral("Error Saving Report Profile")}));
    EXPECT_EQ(boxes_->boxes()[0].title, "Warning");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbYesNoCancel | ui::vbExclamation);
    EXPECT_FALSE(window_->unloaded());

    profile_->updateStatus = 0;
    boxes_->answer(ui::vbYes);
    EXPECT_TRUE(window_->Unload());
    EXPECT_EQ(saves(), (std::vector<std::string>{"Update", "Update"}));
}

// The profile's write fails with an error while the window closes: shown once, the window
// stays with its changes, and closes once the profile can be stored.
TEST_F(DefinitionSaveTest, AnErrorOfTheWriteOnClosingKeepsTheWindowWithItsChanges)
{
    profileWith(u"PAYROLL", u"Y", u"", 1);
    profile_->updateThrows = true;
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    bool closes = true;
    EXPECT_NO_THROW(closes = window_->close());
    EXPECT_FALSE(closes);
    EXPECT_EQ(boxTexts(), (QStringList{closingQuestion("PAYROLL"),
                                       QStringLiteral("The profile could not be stored")}));
    EXPECT_EQ(boxes_->boxes()[1].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_FALSE(window_->unloaded());
    EXPECT_TRUE(changed());

    profile_->updateThrows = false;
    boxes_->answer(ui::vbYes);
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(saves(), (std::vector<std::string>{"Update", "Update"}));
}

// A save the server took whose profile then cannot be read back: one box, with its icon,
// that says the profile was stored; the window no longer marks it changed, so closing asks
// nothing. Save, Save As and the closing's Yes alike.
TEST_F(DefinitionSaveTest, AStoredSaveWhoseProfileCannotBeReadBackIsReportedOnceAsStored)
{
    enum class Way { Save, SaveAs, ClosingYes };
    const struct {
        const char* what;
        Way way;
        const char* stored; // the profile's name after
        std::vector<std::string> saves;
    } cases[] = {
        {"Save", Way::Save, "PAYROLL", {"Update"}},
        {"Save As", Way::SaveAs, "COPY", {"Add"}},
        {"closing, Yes", Way::ClosingYes, "PAYROLL", {"Update"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        profileWith(u"PAYROLL", u"Y", u"", 1);
        // Every read after the write fails where the walk of the identifiers begins.
        profile_->onRead = [this](const std::string&) {
            const std::vector<std::string>& writes = profile_->writes;
            if (!writes.empty() && (writes.back() == "Update" || writes.back() == "Add"))
                profile_->identifierFails = 0;
        };
        const std::size_t before = boxes_->boxes().size();
        if (c.way == Way::ClosingYes) boxes_->answer(ui::vbYes);
        boxes_->answer(ui::vbOK);
        bool closed = false;
        switch (c.way) {
        case Way::Save: click("mnuFileSave"); break;
        case Way::SaveAs:
            saveAsAnswers(SaveAsChoice{QStringLiteral("COPY"), false});
            click("mnuFileSaveAs");
            break;
        case Way::ClosingYes:
            closed = window_->close();
            EXPECT_TRUE(closed);
            break;
        }
        EXPECT_EQ(saves(), c.saves);
        const std::size_t asked = c.way == Way::ClosingYes ? 1 : 0;
        ASSERT_EQ(boxes_->boxes().size(), before + asked + 1)
            << boxTexts(before).join(u'|').toStdString();
        const auto& reported = boxes_->boxes().back();
        EXPECT_EQ(reported.text, QStringLiteral("The report profile ") + QLatin1String(c.stored) +
                                     QStringLiteral(" was stored.\r\n\r\nThe report profile could "
                                                    "not be read."));
        EXPECT_EQ(reported.style, ui::vbOKOnly | ui::vbExclamation);
        profile_->onRead = nullptr;
        profile_->identifierFails.reset();
        if (closed) continue;
        EXPECT_FALSE(changed());
        EXPECT_TRUE(window_->close()) << "nothing left to ask about";
        EXPECT_EQ(boxes_->boxes().size(), before + asked + 1);
    }
}

TEST_F(DefinitionModeTest, FilePropertiesShowsTheProfilesOrTheVersionsProperties)
{
    std::vector<QString> profiles;
    std::vector<VersionPropertiesRequest> versions;
    reportProfilePropertiesDialog().install([&](QWidget*, const std::shared_ptr<clsServer>&,
                                                const QString& name) { profiles.push_back(name); });
    versionPropertiesDialog().install(
        [&](const VersionPropertiesRequest& request) { versions.push_back(request); });
    openDefinition(u"PAYROLL");
    click("mnuFileProperties");
    frmReportView* view = open(version_.get());
    view->menu(QStringLiteral("mnuFileProperties")).click();

    EXPECT_EQ(profiles, std::vector<QString>{QStringLiteral("PAYROLL")});
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].profile, "PAYROLL");
    EXPECT_EQ(versions[0].version, 12);
    EXPECT_EQ(versions[0].description, QString());
    EXPECT_EQ(versions[0].server, server_);
}

// The bridge file.

class BridgeFileWindowTest : public DefinitionModeTest {
protected:
    BridgeFileWindowTest()
    {
        CatalogueVersion record;
        record.number = 12;
        record.archiveLabel = QStringLiteral("TAPE7");
        record.fileSize = 123456;
        script_->versions[QStringLiteral("PAYROLL")] = {record};
        script_->level = 2;
        script_->clientId = -17;
        server_->setServerConnection(fakeClient());
        ui::SaveSetting(QStringLiteral("DEMO"), QStringLiteral("Userid"), QStringLiteral("ANNA"));
    }
};

TEST_F(BridgeFileWindowTest, TheVersionsRecordAndTheConnectionAreWrittenIntoTheCache)
{
    frmReportView* window = open(version_.get());
    const QString name = window->WriteBridgeFile(QStringLiteral("/tmp/page.pdf"));
    ASSERT_FALSE(name.isEmpty());
    QFile file(QString::fromStdString(cache_.path()) + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "PF PAYROLL\r\n"
                                            "VR 12\r\n"
                                            "SR DEMO\r\n"
                                            "US ANNA\r\n"
                                            "AL TAPE7\r\n"
                                            "FL /tmp/page.pdf\r\n"
                                            "CD 20240105\r\n"
                                            "CT 08300000\r\n"
                                            "RD 2024-01-05\r\n"
                                            "RT 08:30\r\n"
                                            "SZ 123456\r\n"
                                            "DS \r\n"
                                            "AU 2\r\n"
                                            "CL -17\r\n");
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(BridgeFileWindowTest, AVersionWhoseRecordFailsClosesTheWindowAndWritesNothing)
{
    script_->versions.clear();
    frmReportView* window = open(version_.get());
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(window->WriteBridgeFile(QStringLiteral("x.pdf")), QString());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "GetReportVersion Failure");
    EXPECT_EQ(boxes_->boxes()[0].title, "Fatal Error");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_TRUE(window->unloaded());
    EXPECT_TRUE(QDir(QString::fromStdString(cache_.path())).entryList(QDir::Files).isEmpty());
}

// The program the bridge file goes to acts on the level and client id it finds: one that
// could not be read is not written as 0, and no file is written.
TEST_F(BridgeFileWindowTest, AClientIdThatCannotBeReadWritesNoFile)
{
    struct ClientIdFails : FakeClient {
        using FakeClient::FakeClient;
        HRESULT get_ClientID(std::int32_t*) override { return win::E_FAIL; }
    };
    server_->setServerConnection(fakeClient<ClientIdFails>());
    frmReportView* window = open(version_.get());
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(window->WriteBridgeFile(QStringLiteral("x.pdf")), QString());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The logon's authority level or client id could not be read: no "
                             "bridge file was written."));
    EXPECT_TRUE(QDir(QString::fromStdString(cache_.path())).entryList(QDir::Files).isEmpty());
}

// A profile's values as a save compares them against the server's: a read that fails part way
// gives no values, rather than a shorter list of identifiers to store over the server's.

TEST(ReportProfileValuesTest, AProfileReadWholeGivesItsValuesAndOneThatBreaksOffNone)
{
    const auto profile = com::makeObject<FakeProfile>(u"PAYROLL");
    profile->texts["Description"] = u"Payroll";
    profile->identifier(u"ID:ONE", 1);
    profile->identifier(u"ID:TWO", 2);
    const std::optional<StoredValues> values = reportProfileValues(*profile).values;
    ASSERT_TRUE(values);
    EXPECT_EQ(*valueOf(*values, QStringLiteral("Description")), "Payroll");
    EXPECT_TRUE(valueOf(*values, identifierKey(QStringLiteral("ID:TWO"))));

    profile->identifierFails = 1;
    EXPECT_FALSE(reportProfileValues(*profile).values);
}

TEST(ReportProfileValuesTest, IdentifiersThatBreakOffAreNotCopied)
{
    const auto from = com::makeObject<FakeProfile>(u"PAYROLL");
    from->identifier(u"ID:ONE", 1);
    from->identifier(u"ID:TWO", 2);
    from->identifierFails = 1;
    const auto into = com::makeObject<FakeProfile>(u"PAYROLL");
    const QChar unit(0x1f);
    const StoredValues values{
        {identifierKey(QStringLiteral("ID:ONE")), QStringList{"1", "0", "0", "0"}.join(unit)},
        {identifierKey(QStringLiteral("ID:TWO")), QStringList{"2", "0", "0", "0"}.join(unit)}};
    EXPECT_FALSE(writeReportProfileValues(*into, values, *from));
    EXPECT_TRUE(into->identifiers.empty());

    from->identifierFails.reset();
    EXPECT_TRUE(writeReportProfileValues(*into, values, *from));
    EXPECT_EQ(into->identifiers.size(), 2u);
}

} // namespace
} // namespace desk::test

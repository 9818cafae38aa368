// Calls from scripts into lent objects through IDispatch, against recording fakes of the
// custom index window's objects.
#include "platform/script/tests/Fakes.h"
#include "platform/script/tests/ScriptTestSupport.h"

#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedMessageBoxes.h"

#include <QInputDialog>
#include <gtest/gtest.h>

namespace {

using qvtest::runScript;

// Runs small scripts against recording fakes of a form and checks both ends of each call. SetUp
// lends five of the form's objects to a script host by name, a test runs script text through that
// host, and the calls land in the fakes. The result comes back as one string, either the value's
// type and text, as in "String:INVOICE3", or "Error", a number and a message. Tests then look at
// the fakes' own fields, or at the log of calls in the order they were made.
class ObjectCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no script meets a name
        // that was not lent.
        ASSERT_TRUE(host.AddObject(u"mServer", form.server.get()));
        ASSERT_TRUE(host.AddObject(u"lvIndexResults", form.results.get()));
        ASSERT_TRUE(host.AddObject(u"Text1", form.text1.get()));
        ASSERT_TRUE(host.AddObject(u"Label1", form.label1.get()));
        ASSERT_TRUE(host.AddObject(u"Parms", form.parms.get()));
    }
    const std::vector<std::string>& log() const { return *form.log; }

    // Declared before the host, so it is destroyed after it: the lent objects outlive the host
    // that was given them.
    fakes::CustomIndexForm form;
    script::ScriptHost host;
};

TEST_F(ObjectCalls, OmittedArgumentsArriveAsParameterNotFound)
{
    // The third call differs in letter case and passes nothing, yet finds the same member. The
    // count after it is 3, which joins the first item's text to give "INVOICE3".
    EXPECT_EQ(runScript(host, u"Function Main\n"
                              u" Set item = lvIndexResults.ListItems.Add(, , \"INVOICE\")\n"
                              u" lvIndexResults.ListItems.Add 1, , \"SECOND\"\n"
                              u" lvIndexResults.listitems.ADD\n"
                              u" Main = item.Text & lvIndexResults.ListItems.Count\n"
                              u"End Function\n"),
              "String:INVOICE3");
    // Arguments left out between commas and those left off the end are recorded alike: the bare
    // ADD still shows three missing ones.
    EXPECT_EQ(log(), (std::vector<std::string>{"ListItems.Add(missing,missing,INVOICE)",
                                               "ListItems.Add(1,missing,SECOND)",
                                               "ListItems.Add(missing,missing,missing)"}));
}

TEST_F(ObjectCalls, DefaultMembersIndexControlArraysAndReadValues)
{
    // Set from the C++ side, so the script can only get "typed" by reading the control.
    form.boxes[2]->value = u"typed";
    // Here box holds an object, and joining it to a string reads its default member, "typed"; Len
    // does the same and gives 5. Text1.Count is 6, so the valid indexes are 0 to 5 and Text1(6)
    // further down is the first one past the end.
    EXPECT_EQ(
        runScript(
            host,
            u"Function Main\n"
            u" Text1(1).Text = \"one\"\n"
            u" Label1(0).Caption = \"Customer\" : Label1(0).Visible = True\n"
            u" Dim box : Set box = Text1(2)\n"
            u" Main = Text1(1).Text & \"|\" & box & \"|\" & Text1.Count & \"|\" & Len(Text1(2))\n"
            u"End Function\n"),
        "String:one|typed|6|5");
    EXPECT_EQ(form.boxes[1]->value, u"one");
    EXPECT_EQ(form.labels[0]->caption, u"Customer");
    EXPECT_TRUE(form.labels[0]->visible);
    // An element that does not exist reaches the script as the control's own error.
    EXPECT_EQ(runScript(host, u"Function Bad\n Bad = Text1(6).Text\nEnd Function\n", u"Bad"),
              "Error -2147024809: Control array element does not exist");
}

TEST_F(ObjectCalls, PutsParameterisedProperties)
{
    EXPECT_EQ(runScript(host, u"Function Main\n"
                              u" Set item = lvIndexResults.ListItems.Add(, , \"R\")\n"
                              u" item.SubItems(1) = \"date\"\n"
                              u" item.SubItems(3) = 12\n"
                              u" Main = item.SubItems(1) & \"/\" & item.SubItems(3)\n"
                              u"End Function\n"),
              "String:date/12");
    // The script reads both sub-items after this put, yet the put is still the last entry: reading
    // a sub-item adds nothing to the log.
    EXPECT_EQ(log().back(), "SubItems(3)=12");
    // The script's index 1 is element 1 of the fake's storage, with no shift between the two.
    EXPECT_EQ(form.results->items->rows[0]->subItems[1], u"date");
}

TEST_F(ObjectCalls, ByReferenceArgumentsReceiveObjectsBesideTheReturnValue)
{
    form.server->client->hits = {{u"INVOICE", 14, 9, u"20240301", u"101500"},
                                 {u"INVOICE", 15, 22, u"20240302", u"091000"}};
    // The status is the return value, while the object arrives through the last argument. Two hits
    // give two passes of the loop; the next call then returns 1 and leaves match Empty, so the
    // text ends in "1True". The closing "A" shows that crit, also passed as a plain variable, kept
    // its value.
    EXPECT_EQ(
        runScript(
            host,
            u"Function Main\n"
            u" Dim match, istat, crit : crit = \"A\"\n"
            u" istat = mServer.ServerConnection.GetFirstCustomMatch(crit, \"F\", \"O\", match)\n"
            u" Do While istat = 0\n"
            u"  Main = Main & match.Profile & \":\" & match.Version & \"@\" & match.PageNo & \" "
            u"\"\n"
            u"  istat = mServer.ServerConnection.GetNextCustomMatch(match)\n"
            u" Loop\n"
            u" Main = Main & istat & IsEmpty(match) & crit\n"
            u"End Function\n"),
        "String:INVOICE:14@9 INVOICE:15@22 1TrueA");
    EXPECT_EQ(log().front(), "GetFirstCustomMatch(A|F|O)");
}

TEST_F(ObjectCalls, WalksCollectionsWithForEach)
{
    // The first pass empties the list, but the second row is still delivered, so the walk does not
    // depend on the live contents.
    EXPECT_EQ(runScript(host, u"Function Main\n"
                              u" lvIndexResults.ListItems.Add , , \"a\"\n"
                              u" lvIndexResults.ListItems.Add , , \"b\"\n"
                              u" For Each row In lvIndexResults.ListItems\n"
                              u"  Main = Main & row.Text\n"
                              u"  lvIndexResults.ListItems.Clear\n"
                              u" Next\n"
                              u"End Function\n"),
              "String:ab");
    EXPECT_EQ(
        runScript(host, u"Function NotOne\n For Each x In Parms\n Next\nEnd Function\n", u"NotOne"),
        "Error 451: Object not a collection");
}

TEST_F(ObjectCalls, ReportsMembersAnObjectLacks)
{
    EXPECT_EQ(runScript(host, u"Function Main\n Main = Parms.Missing\nEnd Function\n"),
              "Error 438: Object doesn't support this property or method: 'Parms.Missing'");
    // With errors trapped, the failing assignment is passed over and Err keeps 438 for the next
    // statement to read.
    EXPECT_EQ(runScript(host,
                        u"Function Trapped\n On Error Resume Next\n x = Parms.Missing\n"
                        u" Trapped = Err.Number\nEnd Function\n",
                        u"Trapped"),
              "Long:438");
    // A variable never assigned holds no object at all and gives 424; one set to Nothing, in the
    // next case, gives 91. Scripts can tell the two apart by number.
    EXPECT_EQ(runScript(host, u"Function NoObject\n Dim n\n NoObject = n.Text\nEnd Function\n",
                        u"NoObject"),
              "Error 424: Object required: 'n'");
    EXPECT_EQ(
        runScript(host,
                  u"Function Unset\n Dim n : Set n = Nothing\n Unset = n.Text\nEnd Function\n",
                  u"Unset"),
        "Error 91: Object variable not set");
    // A lent object's name cannot be assigned.
    EXPECT_EQ(
        runScript(host, u"Function Reassign\n Set Text1 = Parms\nEnd Function\n", u"Reassign"),
        "Error 501: Illegal assignment: 'Text1'");
}

TEST_F(ObjectCalls, RunsAgainFromAnEventFiredDuringARun)
{
    // Setting a text box's text fires its Change event, which the host relays to the
    // script while the run that set the text is still under way.
    for (std::size_t i = 0; i < form.boxes.size(); ++i) {
        // The index has to be stored before the nested run starts, because the script's handler
        // reads it from Parms.
        form.boxes[i]->onChange = [this, i] {
            form.parms->controlIndex = static_cast<std::int16_t>(i);
            (void)host.Run(u"Text1_Change");
        };
    }
    // The variable changes is declared at script level, so the click handler and the nested runs
    // share it. Clearing box 0 appends "0", clearing box 1 appends "1", and the caption is built
    // only after both.
    ASSERT_TRUE(
        host.AddCode(u"Dim changes\n"
                     u"Sub btnClear_Click\n"
                     u" Text1(0).Text = \"\"\n Text1(1).Text = \"\"\n"
                     u" Label1(0).Caption = \"cleared after \" & changes\n"
                     u"End Sub\n"
                     u"Sub Text1_Change\n"
                     u" changes = changes & Parms.ControlIndex\n"
                     u"End Sub\n"
                     u"Sub Text1_Validate\n"
                     u" If Text1(Parms.ControlIndex).Text = \"\" Then Parms.ValidateCancel = True\n"
                     u"End Sub\n"));
    ASSERT_TRUE(host.Run(u"btnClear_Click"));
    EXPECT_EQ(form.labels[0]->caption, u"cleared after 01");
    // Text1_Validate is run directly here, so the test sets the index itself. Box 1 is empty since
    // the click handler ran, which is the case that sets ValidateCancel.
    form.parms->controlIndex = 1;
    ASSERT_TRUE(host.Run(u"Text1_Validate"));
    EXPECT_TRUE(form.parms->validateCancel);
}

TEST_F(ObjectCalls, StopsEventsThatFireThemselvesAtTheRunDepth)
{
    int runs = 0;
    // The count goes up before the nested run is tried, so the attempt that is refused counts too.
    // With a depth of 3, the third run sets "xxx", its callback makes the count 3, and a fourth
    // run is turned away.
    form.boxes[0]->onChange = [&] {
        ++runs;
        (void)host.Run(u"Text1_Change");
    };
    ASSERT_TRUE(
        host.AddCode(u"Sub Text1_Change\n Text1(0).Text = Text1(0).Text & \"x\"\nEnd Sub\n"));
    // The outermost run still succeeds, because the callback drops the result of the refused one.
    EXPECT_TRUE(host.Run(u"Text1_Change"));
    EXPECT_EQ(runs, script::ScriptLimits{}.runDepth);
    // Each run appended one character before its callback fired, so the length equals the count.
    EXPECT_EQ(form.boxes[0]->value, std::u16string(static_cast<std::size_t>(runs), u'x'));
}

TEST_F(ObjectCalls, ShowsMessageAndInputBoxesThroughTheToolkitServices)
{
    auto boxes = std::make_shared<qvtest::ScriptedMessageBoxes>();
    ui::ScopedService<ui::MessageBoxService> boxService(boxes);
    boxes->answer(ui::vbNo);
    auto dialogs = std::make_shared<qvtest::ScriptedModalDialogs>();
    ui::ScopedService<ui::ModalDialogRunner> dialogService(dialogs);
    // Responses are used in the order they were queued: this one serves the first InputBox. It
    // checks the prompt and the default text, then types a different value to show that the typed
    // one is returned.
    dialogs->respond([](QDialog& d) {
        auto& input = dynamic_cast<QInputDialog&>(d);
        EXPECT_EQ(input.labelText(), QStringLiteral("Account?"));
        EXPECT_EQ(input.textValue(), QStringLiteral("100"));
        input.setTextValue(QStringLiteral("1000000042"));
        return int(QDialog::Accepted);
    });
    // Cancelling the second InputBox yields an empty string, which is why the expected text ends
    // in a bar. The leading 7 is vbNo.
    dialogs->respond([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(runScript(host, u"Function Main\n"
                              u" answer = MsgBox(\"No match\", vbYesNo + vbQuestion, \"Search\")\n"
                              u" Main = answer & \"|\" & InputBox(\"Account?\", \"Search\", "
                              u"\"100\") & \"|\" & InputBox(\"Again?\")\n"
                              u"End Function\n"),
              "String:7|1000000042|");
    // An ASSERT, so that the lines below do not index an empty list.
    ASSERT_EQ(boxes->boxes().size(), 1u);
    EXPECT_EQ(boxes->boxes()[0].text, QStringLiteral("No match"));
    EXPECT_EQ(boxes->boxes()[0].style, ui::vbYesNo + ui::vbQuestion);
    EXPECT_EQ(boxes->boxes()[0].title, QStringLiteral("Search"));

    // Withdrawn last, as the boxes above need it; from here MsgBox raises an error in the script.
    host.setAllowUI(false);
    EXPECT_EQ(runScript(host, u"Function Quiet\n MsgBox \"hi\"\nEnd Function\n", u"Quiet"),
              "Error 70: Permission denied");
}

// A box laid out over millions of characters froze the window for minutes before it came;
// a box shows the first thousand or so characters of what the script hands it.
TEST(ObjectCall, ABoxShowsOnlyTheBeginningOfALongText)
{
    script::ScriptHost host;
    host.setAllowUI(true);
    auto boxes = std::make_shared<qvtest::ScriptedMessageBoxes>();
    ui::ScopedService<ui::MessageBoxService> boxService(boxes);
    // One answer for each of the script's two MsgBox calls.
    boxes->answer(ui::vbOK);
    boxes->answer(ui::vbOK);
    auto dialogs = std::make_shared<qvtest::ScriptedModalDialogs>();
    ui::ScopedService<ui::ModalDialogRunner> dialogService(dialogs);
    QString label, title;
    dialogs->respond([&](QDialog& d) {
        // The texts are copied out while the dialog is still at hand, to be compared after the
        // run.
        label = dynamic_cast<QInputDialog&>(d).labelText();
        title = d.windowTitle();
        return int(QDialog::Rejected);
    });
    // The second message is 5 + 1018 + 1 = 1024 characters, exactly the most that is shown uncut.
    // The first message, its title, and the InputBox prompt and title are four million each.
    EXPECT_EQ(runScript(host, u"Function Main\n s = String(4000000, \"x\")\n"
                              u" MsgBox s, vbOKOnly, s\n MsgBox \"Short\" & Space(1018) & \"!\"\n"
                              u" Main = InputBox(s, s)\nEnd Function\n"),
              "String:");
    // The dots come on top of the 1024 characters kept, so a shortened text is 1027 long.
    const QString shown = QString(1024, QLatin1Char('x')) + QStringLiteral("...");
    ASSERT_EQ(boxes->boxes().size(), 2u);
    EXPECT_EQ(boxes->boxes()[0].text, shown);
    EXPECT_EQ(boxes->boxes()[0].title, shown);
    // A text of just that length is shown whole.
    EXPECT_EQ(boxes->boxes()[1].text.size(), 1024);
    // The closing mark is the 1024th character, so its presence shows that nothing was cut or
    // replaced by dots.
    EXPECT_TRUE(boxes->boxes()[1].text.endsWith(QLatin1Char('!')));
    EXPECT_EQ(label, shown);
    EXPECT_EQ(title, shown);
}

} // namespace

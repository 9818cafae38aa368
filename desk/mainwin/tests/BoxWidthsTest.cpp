// The width of every text box of every form: a box that edits a value the server stores
// takes the limit the one table of the fields' width gives it, so that one character (or
// digit) more cannot be typed, and a value from the server longer than the box allows is
// shown whole. Each box of each form has a row here, with its width or what it holds
// instead, or takes its width from its kind's field table; a box added to a form without
// either fails the test.
#include "desk/access/frmAccessGroupMembers.h"
#include "desk/access/frmSecurityFieldValueEdit.h"
#include "desk/access/frmSecurityFields.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/common/tests/SourceScan.h"
#include "desk/export/frmExportFieldEdit.h"
#include "desk/export/frmExportTemplateDef.h"
#include "desk/export/frmExportTestFieldEdit.h"
#include "desk/export/tests/ExportHandles.h"
#include "desk/indexdefs/IndexCodes.h"
#include "desk/indexdefs/frmIndexFieldEdit.h"
#include "desk/indexdefs/frmIndexTestFieldEdit.h"
#include "desk/indexdefs/frmPrompt.h"
#include "desk/indexdefs/frmPromptLogic.h"
#include "desk/logon/frmLogonDefaultsLogic.h"
#include "desk/mainwin/tests/EveryForm.h"
#include "desk/profiles/frmReportArchive.h"
#include "desk/profiles/frmReportIDEditLogic.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/RecordFields.h"
#include "desk/server/clsServer.h"
#include "testing/TempDir.h"
#include "testserver/ServerState.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace desk::test {
namespace {

// What a box without a width of its own holds.
constexpr const char* kLocal = "kept on this machine or used here, never stored by the server";
// Rows with this reason carry no width: the form test checks that such a box exists and that a
// reason is given, and makes no claim about how much can be typed into it.
constexpr const char* kSearch = "what is looked for, checked by the request that sends it";
// Here the box itself sets no limit that the test measures; the bound is applied to the number at
// OK, so a row with this reason is checked for its presence alone.
constexpr const char* kChecked = "a number refused at OK beyond the width its record gives it";

// One line of the table: either `width` is set and the box is driven against it, or `width` is
// empty and `otherwise` must say why. The members are plain pointers to string literals, so rows
// can be copied and kept for the whole run without owning anything.
struct BoxRow {
    const char* form; // the form (its object name), or a layout several forms share
    const char* box;
    // An empty value means that no limit is claimed for the box. The test then skips the typing,
    // pasting and display checks and asks for `otherwise` instead.
    std::optional<BoxWidth> width;
    // A row written with three values leaves this null, which is right for a row with a width.
    // Null together with an empty `width` makes the form test fail for that box.
    const char* otherwise = nullptr;
};

using Logic = frmLogonDefaultsLogic;

// The forms that share one layout, each under its own name.
const std::map<std::string, std::vector<const char*>> kSharedLayouts{
    {"frmAccessGroupMembers", {"frmSecurityGroupUserMaint", "frmSupervisorGroupUserMaint"}},
    {"frmNewAccessGroup", {"frmSecurityGroupNew", "frmSupervisorGroupNew"}},
    {"frmUserProfile", {"frmUserNewUser", "frmUserUpdateUser"}},
};

// The width a kind's field table gave the box (setFieldWidths), which the box carries: a box
// declared there needs no row here, the table being its one place.
std::optional<BoxWidth> declaredWidth(const QLineEdit& box)
{
    // A dynamic property that was not set reads back as an invalid QVariant. That is how a box
    // outside the field tables is told apart from one whose limit is merely small.
    const QVariant characters = box.property(kFieldTableLimitProperty);
    if (!characters.isValid()) return std::nullopt;
    const int limit = characters.toInt();
    // The property holds just the limit, so the rest of the BoxWidth is rebuilt around it: a limit
    // of 20 gives a field size of 21 and a limit of 20. The tests use the result's `limit` and
    // whether its field is text, and nothing else of it.
    return BoxWidth{FieldWidth{{}, static_cast<std::size_t>(limit) + 1}, limit};
}

// The forms holding a box a kind's field table gives its width.
std::set<std::string> formsWithDeclaredBoxes()
{
    // Names are collected in a set because a form can hold several declared boxes and still counts
    // once. The names are the object names, the same keys the rows of the other tables use.
    std::set<std::string> forms;
    // Every form is really built here, so whatever its constructor needs must be in place before
    // the call; the load test points the setup files setting at a temporary folder first. Each
    // form is destroyed at the end of its turn, before the next one is made.
    for (const FormMaker& maker : everyForm()) {
        const std::unique_ptr<QWidget> form = maker.make();
        for (const QLineEdit* box : form->findChildren<QLineEdit*>())
            if (declaredWidth(*box)) forms.insert(form->objectName().toStdString());
    }
    return forms;
}

// Expands rows written for a shared layout into one row for each form that uses it. The row of
// `frmUserProfile` and `edtUserID`, for example, becomes one for `frmUserNewUser` and one for
// `frmUserUpdateUser`, both with the same width. The layout's own name is gone from the result,
// since no made form is looked up by it.
std::vector<BoxRow> eachForm(std::vector<BoxRow> rows)
{
    std::vector<BoxRow> out;
    for (const BoxRow& row : rows) {
        // The lookup decides whether the row's name is a layout or a form. A layout missing from
        // `kSharedLayouts` would pass through as if it were a form, and its row would later be
        // reported as having no box.
        const auto shared = kSharedLayouts.find(row.form);
        if (shared == kSharedLayouts.end()) {
            out.push_back(row);
            continue;
        }
        for (const char* form : shared->second) {
            // The whole row is copied and just the form name replaced, so width and reason stay
            // the same for all forms of the layout. The new name points at a literal in the static
            // map and stays valid after this function returns.
            BoxRow own = row;
            own.form = form;
            out.push_back(own);
        }
    }
    return out;
}

// The table of the boxes that are not declared in a field table. A box belongs in one place or the
// other: a row for a declared box fails the form test, and so does a box found in neither. Rows
// may name a shared layout, which `eachForm` turns into the real form names.
const std::vector<BoxRow>& boxRows()
{
    // Built once, at the first call, and kept for the run. Callers rely on that: the form test
    // stores pointers to these rows, which would dangle if the table were returned by value.
    static const std::vector<BoxRow> rows = eachForm({
        {"frmNewAccessGroup", "edtGroupName", boxWidth(widths::GroupName)},
        {"frmSecurityFieldEdit", "edtFieldName", boxWidth(widths::SecurityFieldName)},
        {"frmExport", "edtSepChar", boxWidth(widths::SeparatorChar)},
        {"frmExport", "edtQuoteChar", boxWidth(widths::QuoteChar)},
        {"frmExport", "edtExportFile", std::nullopt, kLocal},
        {"frmExport", "edtRange", std::nullopt, kLocal},
        {"frmExport", "edtTargetApp", std::nullopt, kLocal},
        {"frmExportFieldEdit", "edtFieldName", boxWidth(widths::ExportFieldName, 30)},
        {"frmExportFieldEdit", "edtRow", std::nullopt, kChecked},
        {"frmExportFieldEdit", "edtColumn", std::nullopt, kChecked},
        {"frmExportFieldEdit", "edtLength", std::nullopt, kChecked},
        {"frmExportFieldEdit", "edtLiteral", boxWidth(widths::ExportTestLiteral)},
        {"frmExportTemplateDef", "edtExportTemplate", boxWidth(widths::TemplateName)},
        {"frmExportTestFieldEdit", "edtTestFieldName", boxWidth(widths::ExportTestName)},
        {"frmExportTestFieldEdit", "edtRow", std::nullopt, kChecked},
        {"frmExportTestFieldEdit", "edtColumn", std::nullopt, kChecked},
        {"frmExportTestFieldEdit", "edtLength", std::nullopt, kChecked},
        {"frmExportTestFieldEdit", "edtLiteral", boxWidth(widths::ExportTestLiteral)},
        {"frmIndexDefEdit", "edtIndexName", boxWidth(widths::IndexName)},
        {"frmIndexFieldEdit", "edtFieldName", boxWidth(widths::IndexFieldName)},
        {"frmIndexFieldEdit", "edtRow", std::nullopt, kChecked},
        {"frmIndexFieldEdit", "edtColumn", std::nullopt, kChecked},
        {"frmIndexFieldEdit", "edtLength", std::nullopt, kChecked},
        {"frmIndexTestFieldEdit", "edtFieldName", boxWidth(widths::TestFieldName)},
        {"frmIndexTestFieldEdit", "edtRow", std::nullopt, kChecked},
        {"frmIndexTestFieldEdit", "edtColumn", std::nullopt, kChecked},
        {"frmIndexTestFieldEdit", "edtLength", std::nullopt, kChecked},
        {"frmIndexTestFieldEdit", "edtLiteral", boxWidth(widths::TestLiteral)},
        {"frmMasterIndexDef", "edtMasterIndexName", boxWidth(widths::MasterIndexName)},
        {"frmPrompt", "edtDisplayPrompt", boxWidth(widths::MasterPrompt)},
        {"frmVersionsToKeep", "edtVersionsToKeep", boxWidth(widths::VersionsToKeep, 10)},
        {"frmLogon", "edtUserID", boxWidth(widths::UserId)},
        {"frmLogon", "edtPassword", boxWidth(widths::Password)},
        {"frmLogon", "edtNewPassword", boxWidth(widths::Password)},
        {"frmLogon", "edtConfirmPassword", boxWidth(widths::Password)},
        {"frmLogonDefaults", "edtPasswordMinLength", Logic::field(Logic::MinLength).width},
        {"frmLogonDefaults", "edtExpiration", Logic::field(Logic::Expiration).width},
        {"frmLogonDefaults", "edtLogonAttempts", Logic::field(Logic::LogonAttempts).width},
        {"frmLogonDefaults", "edtIdleLogoff", Logic::field(Logic::IdleLogoff).width},
        {"frmNetworkRegisterServer", "edtName", std::nullopt, kLocal},
        {"frmNetworkRegisterServer", "edtAddress", std::nullopt, kLocal},
        {"frmNetworkRegisterServer", "edtRSPort", std::nullopt, kLocal},
        {"frmNetworkRegisterServer", "edtLogonPort", std::nullopt, kLocal},
        // The box's numbers are refused at OK beyond the 32 bits the profile keeps.
        {"frmFormOverlay", "edtOverlayX", std::nullopt, kChecked},
        {"frmFormOverlay", "edtOverlayY", std::nullopt, kChecked},
        {"frmFormOverlay", "edtOverlayWidth", std::nullopt, kChecked},
        {"frmFormOverlay", "edtOverlayHeight", std::nullopt, kChecked},
        {"frmHeaderFooter", "edtHeaderLines", std::nullopt, kChecked},
        {"frmHeaderFooter", "edtFooterLines", std::nullopt, kChecked},
        {"frmImportProfile", "edtImportProfileName", boxWidth(widths::ImportProfileName)},
        {"frmImportProfile", "edtLRECL", boxWidth(widths::RecordLength, 5)},
        {"frmReportArchive", "edtSeparationVersions", std::nullopt, kChecked},
        {"frmReportArchive", "edtCachedVersions", std::nullopt, kChecked},
        {"frmReportArchive", "edtCachedIndexes", std::nullopt, kChecked},
        {"frmReportArchive", "edtVersionsToKeep", std::nullopt, kChecked},
        {"frmReportArchive", "edtDaysToKeep", std::nullopt, kChecked},
        {"frmReportDateTime", "edtDateRow", std::nullopt, kChecked},
        {"frmReportDateTime", "edtDateColumn", std::nullopt, kChecked},
        {"frmReportDateTime", "edtDateLength", std::nullopt, kChecked},
        {"frmReportDateTime", "edtTimeRow", std::nullopt, kChecked},
        {"frmReportDateTime", "edtTimeColumn", std::nullopt, kChecked},
        {"frmReportDateTime", "edtTimeLength", std::nullopt, kChecked},
        {"frmReportIDEdit", "edtFieldName", frmReportIDEditLogic::kNameWidth},
        // Row and column are refused at OK beyond the 16 bits the profile keeps.
        {"frmReportIDEdit", "edtRow", std::nullopt, kChecked},
        {"frmReportIDEdit", "edtColumn", std::nullopt, kChecked},
        {"frmReportIDEdit", "edtLength", frmReportIDEditLogic::kLengthWidth},
        {"frmReportIDCriteria", "edtValue", boxWidth(widths::CriteriaValue)},
        {"frmIndexFilter", "edtSearchValue", std::nullopt, kSearch},
        {"frmMasterIndexSearch", "edtSearchValue", std::nullopt, kSearch},
        {"frmReportProfileCopy", "edtNewReportProfile", boxWidth(widths::ProfileName)},
        {"frmReportProfileSaveAs", "edtProfileName", boxWidth(widths::ProfileName)},
        {"frmReportSetRetrievalLimit", "edtVersionLimit", boxWidth(widths::VersionLimit, 10)},
        {"frmServerImport", "edtFileName", std::nullopt, kLocal},
        {"frmServerImport", "edtLRECL", boxWidth(widths::RecordLength, 5)},
        {"frmGotoPage", "edtPageNumber", std::nullopt, kLocal},
        {"frmPrintReport", "edtRange", std::nullopt, kLocal},
        {"frmSendEmail", "edtText", std::nullopt, kLocal},
        {"frmTextSearch", "edtSearchText", std::nullopt, kSearch},
        {"frmTextSearch", "edtStartColumn", std::nullopt, kSearch},
        {"frmTextSearch", "edtColumnLength", std::nullopt, kSearch},
        {"frmCustomIndex", "Text1_0", std::nullopt, kSearch},
        {"frmGroupProfileMaint", "edtGroupName", boxWidth(widths::GroupName)},
        {"frmPasswordMaint", "edtCurrentPassword", boxWidth(widths::Password)},
        {"frmPasswordMaint", "edtNewPassword", boxWidth(widths::Password)},
        {"frmPasswordMaint", "edtConfirmPassword", boxWidth(widths::Password)},
        {"frmUserProfile", "edtUserID", boxWidth(widths::UserId)},
        {"frmUserProfile", "edtPassword", boxWidth(widths::Password)},
        {"frmUserProfile", "edtConfirmPassword", boxWidth(widths::Password)},
    });
    return rows;
}

// A character the box takes: a digit for a number, else a capital (name boxes take no
// other letters).
QChar typable(const BoxWidth& width)
{
    // The character has to be one the box accepts, or the typing checks would see it refused for
    // its kind and not for its place past the limit.
    return width.field.isText() ? QChar(u'A') : QChar(u'9');
}

// The fixture shared by the tests of this group. It opens up a few protected parts of DeskTest,
// because the load checks are lambdas and free functions outside the class and could not reach
// them otherwise.
class BoxWidthsTest : public DeskTest {
public:
    // For the rows of the dialogs loaded at their limits.
    using DeskTest::type;
    // Gives the rows of `loadedRows` the fake client, which they put behind a `clsServer` of their
    // own when the demo server is not what they want.
    [[nodiscard]] com::ComPtr<qvlink::IClient> client() const { return fakeClient(); }
    ClientScript& script() { return *script_; }
};

// Every text box of every form has its row; one with a width takes no character more than
// its width, typed, and shows a longer value from the server whole.
TEST_F(BoxWidthsTest, EveryBoxOfEveryFormTakesItsFieldsWidth)
{
    // The setting must point at an existing folder before any form is built, as some are made with
    // it in place. The folder object lives to the end of the test, so the path stays good through
    // the whole loop.
    const qvtest::TempDir setup;
    setSetting("Setup Files Path", setup.path());
    // Indexes the rows by form and box for the lookup below. The key is the pair, as the same box
    // name, such as `edtRow`, occurs in several forms. If two rows had the same key, the later one
    // would be used and the earlier one ignored.
    std::map<std::pair<std::string, std::string>, const BoxRow*> rows;
    for (const BoxRow& row : boxRows())
        rows[{row.form, row.box}] = &row;
    // Remembers which rows met a real box. The loop after the forms uses it to find rows left
    // behind when a box was renamed or removed.
    std::set<std::pair<std::string, std::string>> seen;
    for (const FormMaker& maker : everyForm()) {
        const std::unique_ptr<QWidget> form = maker.make();
        // The search goes through all descendants, so boxes inside frames, tabs and group boxes
        // are found too and need their row like the others.
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            const QString name = box->objectName();
            // A combo box's own editor and the toolkit's inner boxes have no name of ours.
            if (name.isEmpty() || name.startsWith(QStringLiteral("qt_"))) continue;
            const std::pair<std::string, std::string> key{form->objectName().toStdString(),
                                                          name.toStdString()};
            // The trace carries the maker's name as well as the form and box, since hundreds of
            // checks run in this one loop and a bare failure would not tell which box it came
            // from.
            SCOPED_TRACE(maker.name + std::string(" ") + key.first + "." + key.second);
            const auto row = rows.find(key);
            const std::optional<BoxWidth> declared = declaredWidth(*box);
            // Two sources for one width could drift apart, so having both is a failure even when
            // they agree. The key is not marked as seen here, so the row is reported a second time
            // at the end.
            if (row != rows.end() && declared) {
                ADD_FAILURE() << "a row for a box its kind's field table gives its width";
                continue;
            }
            if (row == rows.end() && !declared) {
                ADD_FAILURE() << "a box without a row: give it its width or say what it holds";
                continue;
            }
            // Marked before the width is looked at, so that rows holding a reason and no width
            // count as met too.
            if (row != rows.end()) seen.insert(key);
            // The two checks above leave exactly one source, so `row->second` is read only when
            // the row exists. Both choices are lasting objects of the same type, the local
            // `declared` and the table's row, so the reference copies nothing.
            const std::optional<BoxWidth>& width = declared ? declared : row->second->width;
            if (!width) {
                EXPECT_NE(row->second->otherwise, nullptr);
                continue;
            }
            EXPECT_EQ(boxLimit(*box), width->limit);
            // A read-only or disabled box ignores keys and pastes, which would make the checks
            // inside fail for the wrong reason. Its limit and the way it shows values are still
            // checked outside this block.
            if (!box->isReadOnly() && box->isEnabled()) {
                // Whatever the form put in the box at the start is selected, so the first typed
                // character replaces it. Without this the old text would use up part of the width.
                box->selectAll();
                box->setFocus();
                // One character more than the limit is typed: for a limit of 20, 21 capitals go in
                // and 20 must remain. Fewer than 20 would mean that the box is too narrow, 21 that
                // it is too wide.
                type(*box, QString(width->limit + 1, typable(*width)));
                EXPECT_EQ(box->text().size(), width->limit) << "one more is refused";
                // A paste past the limit is refused whole, never cut to fit.
                const QString before = box->text();
                // The paste uses another character than the typing did. With the same one, a paste
                // cut to the limit would leave exactly the text that was there before, and the
                // check could not tell it from a refusal.
                const QChar other = width->field.isText() ? QChar(u'B') : QChar(u'8');
                QGuiApplication::clipboard()->setText(QString(width->limit + 1, other));
                // With everything selected the paste has the full width to fill, so it is refused
                // for its own length and not because the box is already full.
                box->selectAll();
                box->paste();
                EXPECT_EQ(box->text(), before) << "a longer paste is refused whole";
            }
            // Set from code, it is kept whole for the dialog's check, never cut to fit.
            const QString fromCode(width->limit + 1, typable(*width));
            // Text set by the program takes another path than keys and the clipboard. At one
            // character over the limit it must still arrive complete, so that a later check sees
            // the real length.
            box->setText(fromCode);
            EXPECT_EQ(box->text(), fromCode) << "a value set from code is not cut";
            const QString longer(width->limit + 5, typable(*width));
            // The server value is five characters over the limit, so a display path that widened
            // the box by just one would be caught.
            showWhole(*box, longer);
            EXPECT_EQ(box->text(), longer) << "a server value is shown whole";
            // Showing the long value may have raised the box's limit. A value of one character
            // fits again, and the limit must be back at the field's width, or the user could go on
            // typing past it.
            showWhole(*box, QString(typable(*width)));
            EXPECT_EQ(boxLimit(*box), width->limit) << "the next value that fits has the width";
        }
    }
    // The opposite direction of the loop above: there each box needs its row, here each row needs
    // its box. A row for a box that was renamed or taken away fails here and cannot linger
    // unnoticed.
    for (const BoxRow& row : boxRows())
        EXPECT_TRUE(seen.contains({row.form, row.box}))
            << "a row without its box: " << row.form << "." << row.box;
}

// A text at its field's whole width, of a character its box takes.
QString filled(const FieldWidth& width, QChar c = u'W')
{
    // Builds a text of exactly the field's character count, so nothing has to be changed in the
    // tests when a field's width does. The cast is needed as QString takes a signed length.
    return QString(static_cast<qsizetype>(width.characters()), c);
}

// The boxes showing a value at its field's width take no character more, typed at its end.
void expectFull(std::initializer_list<QLineEdit*> boxes)
{
    // Each box must already be full and must not be empty, since its own first character is what
    // gets typed. A character taken from the text itself is one the box has accepted, so a refusal
    // can only come from the width.
    for (QLineEdit* box : boxes) {
        const QString before = box->text();
        // Moves the cursor to the end and drops any selection. Were the text still selected, the
        // typed character would replace it and the box would hold one character.
        box->end(false);
        BoxWidthsTest::type(*box, before.left(1));
        EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
    }
}

// A dialog that shows values the server stores, loaded at their limits: every text at its
// field's width, every number at its type's limit. `run` loads it, presses OK untouched and
// checks that what it stores is what was loaded, and that the full boxes take no more.
struct LoadedRow {
    // The form names this row answers for, which the load test counts as covered. Several names
    // share a row when one check drives several forms, and the first of them labels its failures.
    std::vector<const char*> forms;
    // Receives the fixture for the fake client and its script, and the demo server for dialogs
    // that need a real logon. A row uses whichever it needs.
    std::function<void(BoxWidthsTest& test, DemoServer& demo)> run;
};

// The load checks that are held here. Most follow one order: plant values at their limits, hand
// them to the dialog, load it, see the full text and the refused extra character, press OK, then
// read back from where the dialog stores. The extra character must leave the text as it was, or
// the last comparison would fail.
const std::vector<LoadedRow>& loadedRows()
{
    static const std::vector<LoadedRow> rows{
        {{"frmSecurityGroupUserMaint", "frmSupervisorGroupUserMaint"},
         [](BoxWidthsTest&, DemoServer& demo) {
             // The server's state keeps its texts as std::string, so the filled text is converted
             // once and used for planting and for both comparisons.
             const std::string text = filled(widths::GroupDescription).toStdString();
             const auto admin = demo.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
             ASSERT_TRUE(admin);
             // Reads the description straight from the server's state and not from the dialog, so
             // the check shows what was really stored. `page` picks between security and
             // supervisor groups. The group found is used without a null check, so the name must
             // be one the demo data has.
             const auto description = [&](bool page, const char* name) {
                 std::string stored;
                 demo.server().inspect([&](testserver::ServerState& s) {
                     auto& groups = page ? s.catalogue.security.securityGroups
                                         : s.catalogue.security.supervisorGroups;
                     stored = testserver::findGroup(groups, name)->description;
                 });
                 return stored;
             };
             // The descriptions are planted before either dialog loads. They go directly into the
             // state, so no request of the program has a chance to shorten or refuse them on the
             // way in.
             demo.server().inspect([&](testserver::ServerState& s) {
                 testserver::findGroup(s.catalogue.security.securityGroups, "PAYVIEW")
                     ->description = text;
                 testserver::findGroup(s.catalogue.security.supervisorGroups, "LEADS")
                     ->description = text;
             });
             frmSecurityGroupUserMaint page;
             frmSupervisorGroupUserMaint user;
             // The two dialogs have the same base class, so one loop body drives both, each with a
             // group of its own kind.
             for (auto [dialog, group] :
                  {std::pair<frmAccessGroupMembers*, const char*>{&page, "PAYVIEW"},
                   {&user, "LEADS"}}) {
                 // Server and group name have to be given before `Load`, which fetches the group's
                 // values through them.
                 dialog->setServer(admin);
                 dialog->setGroupName(QString::fromLatin1(group));
                 ASSERT_TRUE(dialog->Load());
                 EXPECT_EQ(dialog->edtDescription().text().toStdString(), text);
                 expectFull({&dialog->edtDescription()});
                 dialog->btnOK_Click();
                 EXPECT_TRUE(dialog->Ok());
                 // Comparing the pointer with `&page` tells which of the two dialogs this turn
                 // drives, and so which list of groups to read from.
                 EXPECT_EQ(description(dialog == &page, group), text);
             }
         }},
        {{"frmSecurityFieldEdit"},
         [](BoxWidthsTest&, DemoServer&) {
             const QString text = filled(widths::SecurityFieldDescription);
             frmSecurityFieldEdit editor;
             editor.logic().setSecurityFieldName(QStringLiteral("REGION"));
             editor.logic().setDescription(text);
             // The list of existing names contains the edited field's own name. OK must accept
             // that, since keeping the name unchanged is no duplicate.
             editor.logic().setSecurityFieldColl({QStringLiteral("REGION")});
             ASSERT_TRUE(editor.Load());
             EXPECT_EQ(editor.edtDescription().text(), text);
             expectFull({&editor.edtDescription()});
             editor.btnOk_Click();
             EXPECT_TRUE(editor.Ok());
             EXPECT_EQ(editor.logic().Description(), text);
         }},
        {{"frmSecurityFieldValueEdit"},
         [](BoxWidthsTest&, DemoServer& demo) {
             const QString text = filled(widths::SecurityFieldValue);
             frmSecurityFieldValueEdit editor;
             editor.setServer(demo.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
             editor.setFieldName(QStringLiteral("REGION"));
             editor.setValue(text);
             // No other values exist, so a clash with one cannot be the reason if OK is refused.
             editor.setSecurityFieldValueColl({});
             ASSERT_TRUE(editor.Load());
             EXPECT_EQ(editor.edtValue().text(), text);
             expectFull({&editor.edtValue()});
             editor.btnOk_Click();
             EXPECT_TRUE(editor.Ok());
             EXPECT_EQ(editor.Value(), text);
         }},
        {{"frmPrompt"},
         [](BoxWidthsTest&, DemoServer&) {
             const QString text = filled(widths::MasterPrompt);
             frmPrompt prompt;
             prompt.logic().setIndexField(QStringLiteral("ACCOUNT"));
             prompt.logic().setDisplayPrompt(text);
             ASSERT_TRUE(prompt.Load());
             EXPECT_EQ(prompt.edtDisplayPrompt().text(), text);
             expectFull({&prompt.edtDisplayPrompt()});
             prompt.btnOK_Click();
             // This dialog is judged by the prompt its logic holds after OK, which must still have
             // every character.
             EXPECT_EQ(prompt.logic().DisplayPrompt(), text);
         }},
        {{"frmReportArchive"},
         [](BoxWidthsTest& test, DemoServer&) {
             // The largest 32-bit value, 2147483647, has ten digits. A number box or a conversion
             // narrower than that would change or refuse it on the untouched OK.
             constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
             const QString text = filled(widths::ProfileDescription);
             // The fake profile keeps its values in two maps by property name, texts and numbers.
             // The dialog works on it through a handle, so the test can read the same maps after
             // OK.
             const auto profile = com::makeObject<FakeProfile>(u"PAYROLL");
             profile->texts["Description"] = text.toStdU16String();
             profile->texts["ArchGroup"] = u"YEARLY";
             profile->texts["RepSepOnly"] = u"N";
             profile->texts["AutoPurge"] = u"Y";
             profile->texts["AutoPurgeOption"] = u"1";
             profile->numbers["CacheType"] = 2;
             profile->numbers["MaxVerToKeep"] = most;
             profile->numbers["MaxToKeep"] = most;
             profile->numbers["AutoPurgeValue"] = most;
             // The script offers the same archive group that the profile names, so the loaded
             // choice can be found in the list.
             test.script().archiveGroups = {QStringLiteral("YEARLY")};
             const auto server = std::make_shared<clsServer>();
             // The connection comes from the fixture's fake client, so this row does not touch the
             // demo server.
             server->setServerConnection(test.client());
             frmReportArchive archive;
             archive.logic().setReportProfile(handleOf<qvlink::IReportProfile>(profile.get()));
             archive.logic().setServer(server);
             ASSERT_TRUE(archive.Load());
             EXPECT_EQ(archive.edtDescription().text(), text);
             expectFull({&archive.edtDescription()});
             archive.btnOK().click();
             EXPECT_TRUE(archive.logic().Ok());
             EXPECT_EQ(profile->texts["Description"], text.toStdU16String());
             // The three counts must come back without losing a digit, along with the description
             // checked above.
             for (const char* number : {"MaxVerToKeep", "MaxToKeep", "AutoPurgeValue"})
                 EXPECT_EQ(profile->numbers[number], most) << number;
         }},
        {{"frmExportTemplateDef"},
         [](BoxWidthsTest&, DemoServer&) {
             const auto entry = std::make_shared<FakeTemplateEntry>();
             entry->description = filled(widths::TemplateName);
             // Folder and file are filled with different letters, so a dialog that swapped the two
             // would fail the comparisons after OK even if their widths were equal.
             entry->directory = filled(widths::TargetDataDir, u'd');
             entry->file = filled(widths::TargetDataFile, u'x');
             entry->separator = QStringLiteral(";");
             entry->quote = QStringLiteral("2");
             entry->quoteChar = QStringLiteral("'");
             // A copy of the values, not another pointer to the entry. OK writes into `entry`
             // itself, so without the copy the checks below would compare the entry with itself
             // and pass whatever happened.
             const FakeTemplateEntry loaded = *entry;
             frmExportTemplateDef dialog;
             dialog.logic().setExpTemplate(
                 templateHandle(com::makeObject<FakeExportTemplate>(entry)));
             ASSERT_TRUE(dialog.Load());
             EXPECT_EQ(dialog.edtTargetDataDir().text(), loaded.directory);
             EXPECT_EQ(dialog.edtTargetDataFile().text(), loaded.file);
             // The separator and quote boxes are in the list as well: each shows one character,
             // `;` and `'`, and must take no second one.
             expectFull({&dialog.edtTargetDataDir(), &dialog.edtTargetDataFile(),
                         &dialog.edtSepChar(), &dialog.edtQuoteChar()});
             dialog.btnOk_Click();
             EXPECT_TRUE(dialog.Ok());
             EXPECT_EQ(entry->description, loaded.description);
             EXPECT_EQ(entry->directory, loaded.directory);
             EXPECT_EQ(entry->file, loaded.file);
             EXPECT_EQ(entry->separator, loaded.separator);
             EXPECT_EQ(entry->quote, loaded.quote);
             EXPECT_EQ(entry->quoteChar, loaded.quoteChar);
         }},
        {{"frmExportFieldEdit"},
         [](BoxWidthsTest&, DemoServer&) {
             constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
             const QString literal = filled(widths::ExportTestLiteral);
             const auto field = FakeFieldEntry::made(0);
             field->name = filled(widths::ExportFieldName);
             field->type = QStringLiteral("r");
             field->level = QStringLiteral("0");
             // Line, column and width all stand at the 32-bit limit, and the comparison after OK
             // expects each one back unchanged.
             field->line = field->column = field->width = most;
             // The literal is planted in one test of the field and read back from the same place,
             // so a literal stored under another test would be noticed.
             field->test(5)->value = literal;
             frmExportFieldEdit editor;
             editor.logic().setExportFld(fieldHandle(com::makeObject<FakeExportField>(field)));
             editor.logic().setExportTemplateName(QStringLiteral("AMOUNTS"));
             ASSERT_TRUE(editor.Load());
             EXPECT_EQ(editor.edtLiteral().text(), literal);
             expectFull({&editor.edtLiteral()});
             editor.btnOK_Click();
             EXPECT_TRUE(editor.Ok());
             EXPECT_EQ(field->name, filled(widths::ExportFieldName));
             EXPECT_EQ(field->test(5)->value, literal);
             for (const std::int32_t n : {field->line, field->column, field->width})
                 EXPECT_EQ(n, most);
         }},
        {{"frmExportTestFieldEdit"},
         [](BoxWidthsTest&, DemoServer&) {
             constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
             // The entry is shared between this test and the fake object around it, so what the
             // dialog stores can be read here without asking the dialog.
             const auto test = std::make_shared<FakeTestFieldEntry>();
             test->name = filled(widths::ExportTestName);
             test->type = 16;
             test->value = filled(widths::ExportTestLiteral);
             test->line = test->column = test->width = most;
             frmExportTestFieldEdit editor;
             editor.logic().setExportTestFld(
                 testFieldHandle(com::makeObject<FakeExportTestField>(test)));
             ASSERT_TRUE(editor.Load());
             EXPECT_EQ(editor.edtLiteral().text(), filled(widths::ExportTestLiteral));
             expectFull({&editor.edtLiteral()});
             editor.btnOK_Click();
             EXPECT_TRUE(editor.Ok());
             EXPECT_EQ(test->name, filled(widths::ExportTestName));
             EXPECT_EQ(test->value, filled(widths::ExportTestLiteral));
             for (const std::int32_t n : {test->line, test->column, test->width})
                 EXPECT_EQ(n, most);
         }},
        {{"frmIndexFieldEdit"},
         [](BoxWidthsTest&, DemoServer&) {
             // The limit comes from the field's own width record and not from the 32-bit type, so
             // the values are the highest that this place accepts.
             const auto most = static_cast<std::int32_t>(widths::IndexFieldPlace.high);
             const QString name = filled(widths::IndexFieldName);
             const auto field = std::make_shared<clsIndexField>();
             field->IndexName = QStringLiteral("ACCOUNT");
             field->FieldName = name;
             field->Row = field->Column = field->Length = most;
             field->Level = indexcodes::kPage;
             field->FieldType = 1;
             frmIndexFieldEdit editor;
             editor.logic().setIndexFieldCls(field);
             // The list of choices has to hold the loaded name. Here it is the only entry, so the
             // name shown can come from the field or the list without a difference.
             editor.logic().setFieldList({name});
             ASSERT_TRUE(editor.Load());
             EXPECT_EQ(editor.edtFieldName().text(), name);
             expectFull({&editor.edtFieldName()});
             editor.btnOK_Click();
             EXPECT_TRUE(editor.logic().Ok());
             // Read from the logic again and not through `field`, so the check holds whether the
             // dialog changes the object it was given or puts another in its place.
             const auto stored = editor.logic().IndexFieldCls();
             EXPECT_EQ(stored->FieldName, name);
             for (const std::int32_t n : {stored->Row, stored->Column, stored->Length})
                 EXPECT_EQ(n, most);
         }},
        {{"frmIndexTestFieldEdit"},
         [](BoxWidthsTest&, DemoServer&) {
             // Test fields have a width record of their own, so their limit is read from it and
             // not borrowed from the index fields.
             const auto most = static_cast<std::int32_t>(widths::IndexTestFieldPlace.high);
             const QString name = filled(widths::TestFieldName);
             const QString literal = filled(widths::TestLiteral);
             const auto field = std::make_shared<clsIndexTestField>();
             field->IndexName = QStringLiteral("ACCOUNT");
             field->FieldName = name;
             field->Row = field->Column = field->Length = most;
             field->Level = indexcodes::kPage;
             // The test is set to the literal kind so that the literal belongs to it and the box's
             // text has to be kept on OK.
             field->TestType = indexcodes::kLiteralTest;
             field->Literal = literal;
             frmIndexTestFieldEdit editor;
             editor.logic().setIndexTestFieldCls(field);
             editor.logic().setFieldList({name});
             ASSERT_TRUE(editor.Load());
             EXPECT_EQ(editor.edtFieldName().text(), name);
             EXPECT_EQ(editor.edtLiteral().text(), literal);
             // Both boxes are tried before OK, so the comparisons below also show that neither
             // refused character reached the stored values.
             expectFull({&editor.edtFieldName(), &editor.edtLiteral()});
             editor.btnOK_Click();
             EXPECT_TRUE(editor.logic().Ok());
             const auto stored = editor.logic().IndexTestFieldCls();
             EXPECT_EQ(stored->FieldName, name);
             EXPECT_EQ(stored->Literal, literal);
             for (const std::int32_t n : {stored->Row, stored->Column, stored->Length})
                 EXPECT_EQ(n, most);
         }},
    };
    return rows;
}

// The dialogs with a box of a field's width whose load at the limits a test of their own
// holds, by its name.
const std::map<std::string, const char*> kLoadedElsewhere{
    {"frmLogonDefaults",
     "LogonDefaultsTest.ServerValuesLongerThanTheirBoxesAreShownWholeAndStoredBackUnchanged"},
    {"frmFormOverlay", "FormOverlayTest.ABoxAtItsLimitsComesBackAsLoaded"},
    {"frmExport", "ExportDialogTest.ATemplatesCharactersAtTheirWidthAreExportedAsLoaded"},
    {"frmImportProfile", "ImportProfileTest.AProfileAtItsFieldsLimitsIsStoredBackWhole"},
    {"frmReportIDEdit",
     "IdentifierEditorTest.AnIdentifierAtItsWidthComesBackWholeAndOneMoreIsRefused"},
    {"frmReportIDCriteria", "CriteriaDialogTest.ValuesTheCriteriaTextCannotCarryWholeAreRefused"},
    {"frmUserUpdateUser", "UserProfileDialogsTest.TextsAtTheirFieldsWidthAreStoredBackWhole"},
    {"frmReportSetRetrievalLimit",
     "RetrievalLimitTest.AStoredLimitLongerThanTheBoxIsShownWholeAndKept"},
};
// The dialogs with a box of a field's width that load nothing stored into it.
const std::map<std::string, const char*> kLoadsNothing{
    {"frmSecurityGroupNew", "a new group's name and description, typed"},
    {"frmSupervisorGroupNew", "a new group's name and description, typed"},
    {"frmIndexDefEdit", "the name box is shown for a new index only"},
    {"frmMasterIndexDef", "the name box is shown for a new master index only"},
    {"frmVersionsToKeep", "a count typed for the master index being made"},
    {"frmLogon", "passwords typed, and the user ID this machine's last logon typed"},
    {"frmPasswordMaint", "passwords, typed"},
    {"frmUserNewUser", "a new user's texts, typed"},
    {"frmGroupProfileMaint", "the name box is shown for a new report group only"},
    {"frmReportProfileCopy", "the new profile's name, typed"},
    {"frmReportProfileSaveAs", "the new profile's name, typed over the current one's"},
    {"frmServerImport", "the record length of the files being imported, typed"},
};

// What is wrong with rows naming the test that holds a form's load elsewhere, one line each:
// a form no source of desk/ is named for, or a test no program reaching the form runs (one
// renamed, disabled or moved away would otherwise leave the row holding nothing).
std::vector<std::string> loadsNotFound(const std::map<std::string, const char*>& rows)
{
    // The sources are found through a path fixed when the program is built, so this check reads
    // the source tree and needs it present where the test runs.
    const scan::fs::path root(QVDESK_SOURCE_DIR);
    // The tree is scanned once and the list used for all rows, as only the name looked for
    // changes.
    const std::vector<scan::Source> sources = scan::deskSources(root);
    std::vector<std::string> faults;
    for (const auto& [form, test] : rows) {
        const auto source = std::find_if(sources.begin(), sources.end(), [&](const auto& s) {
            // Compares the whole file name and ignores the folder, so a form may move between
            // folders without its row changing. A file whose name merely begins with the form's
            // name does not match.
            return scan::fs::path(s.relative).filename() == form + ".cpp";
        });
        // Without a source there is nothing to ask about the test, so the row gives this one fault
        // and the second check is passed over.
        if (source == sources.end()) {
            faults.push_back(form + ": no source of that form");
            continue;
        }
        // The test's full name has to be among those that can run this very source. A real test of
        // some other form is therefore a fault as well.
        if (!scan::testsThatCanRun(root, source->relative).contains(test))
            faults.push_back(form + ": " + test + " is no test that runs " + source->relative);
    }
    return faults;
}

// Guards the rows that merely name a test. The load test takes those rows at their word, so
// without this one a renamed test would leave its form covered on paper alone.
TEST(BoxWidthsPlaces, EachLoadTestedElsewhereNamesATestThatRunsItsForm)
{
    scan::expectNoFindings(loadsNotFound(kLoadedElsewhere),
                           "each row of kLoadedElsewhere names a test that runs its form");
    // Proves that the check can fail. The planted rows hold a test name that does not exist, a
    // real test set against the wrong form, a form without a source, and one correct row that must
    // give no fault.
    const std::map<std::string, const char*> planted{
        {"frmLogonDefaults", "LogonDefaultsTest.ARenamedTest"},
        {"frmFormOverlay",
         "LogonDefaultsTest.ServerValuesLongerThanTheirBoxesAreShownWholeAndStoredBackUnchanged"},
        {"frmNoSuchForm", "FormOverlayTest.ABoxAtItsLimitsComesBackAsLoaded"},
        {"frmExport", "ExportDialogTest.ATemplatesCharactersAtTheirWidthAreExportedAsLoaded"},
    };
    // The faults come in the order of the map's keys and not in the order written above:
    // `frmExport` gives none, then follow `frmFormOverlay`, `frmLogonDefaults` and
    // `frmNoSuchForm`.
    EXPECT_EQ(loadsNotFound(planted),
              (std::vector<std::string>{
                  "frmFormOverlay: LogonDefaultsTest.ServerValuesLongerThanTheirBoxesAreShownWhole"
                  "AndStoredBackUnchanged is no test that runs desk/profiles/frmFormOverlay.cpp",
                  "frmLogonDefaults: LogonDefaultsTest.ARenamedTest is no test that runs "
                  "desk/logon/frmLogonDefaults.cpp",
                  "frmNoSuchForm: no source of that form"}));
}

// Each dialog loaded at its fields' limits gives back, on an untouched OK, what it loaded;
// each form with a box of a field's width has its row here, or says where its load is tested
// or that it loads nothing into such a box.
TEST_F(BoxWidthsTest, EachDialogLoadedAtItsLimitsStoresWhatItLoaded)
{
    // One demo server serves all rows, so what one row stores is still there for the next. A new
    // row should plant the values it needs and not count on the original data.
    DemoServer demo;
    std::set<std::string> covered;
    for (const LoadedRow& row : loadedRows()) {
        SCOPED_TRACE(row.forms.front());
        // A failed ASSERT inside a row leaves that row's function only. The loop goes on with the
        // next dialog, and the failed form still counts as covered, so it is not reported a second
        // time as missing.
        row.run(*this, demo);
        covered.insert(row.forms.begin(), row.forms.end());
    }
    // These names are accepted without looking at the tests behind them; the check of the named
    // tests is what keeps them honest.
    for (const auto& [form, test] : kLoadedElsewhere)
        covered.insert(form);
    for (const auto& [form, why] : kLoadsNothing)
        covered.insert(form);
    // Has to come before the next call, which builds every form to look for declared boxes.
    const qvtest::TempDir setup;
    setSetting("Setup Files Path", setup.path());
    // Widths come from two places, the field tables read off the built forms and the rows of
    // `boxRows`, so the two are joined before they are compared with the covered forms.
    std::set<std::string> withWidths = formsWithDeclaredBoxes();
    for (const BoxRow& row : boxRows())
        if (row.width) withWidths.insert(row.form);
    // A new dialog with a limited box fails here until it gets a load check, a named test or a
    // reason.
    for (const std::string& form : withWidths)
        EXPECT_TRUE(covered.contains(form))
            << form << ": a dialog with a box of a field's width and no row of its load";
    // The other direction: a form that lost its last limited box, or was renamed, must be taken
    // out of the tables too.
    for (const std::string& form : covered)
        EXPECT_TRUE(withWidths.contains(form)) << form << ": a row of a form with no such box";
}

// The refusals name the field and its width: a text too long, holding its field's
// separator or a character the code page lacks; a number beyond its type.
TEST_F(BoxWidthsTest, ARefusalNamesTheFieldAndItsWidth)
{
    // Each limit is tried from both sides: 20 and 21 characters for the name, 50 and 51 for the
    // criteria value. The accented case is 29 letters, an `e` and a combining accent, 31 units as
    // written and 30 once composed, and it must be accepted.
    const struct {
        const FieldWidth* width;
        QString text;
        const char* box; // nullptr: accepted
    } texts[] = {
        {&widths::ReportIdName, QString(20, u'N'), nullptr},
        {&widths::ReportIdName, QString(21, u'N'), "Report ID Name holds at most 20 characters."},
        {&widths::CriteriaValue, QStringLiteral("SALES^LEDGER"),
         "Value cannot hold \"^\", which parts its entries."},
        {&widths::CriteriaValue, QString(50, u'V'), nullptr},
        {&widths::CriteriaValue, QString(51, u'V'), "Value holds at most 50 characters."},
        // Composed first: e and a combining accent are the one character the code page has.
        {&widths::ProfileDescription, QString(29, u'D') + QStringLiteral("e\u0301"), nullptr},
        {&widths::ProfileDescription, QStringLiteral("\u041e\u0442\u0447\u0451\u0442"),
         "Description: The server cannot store the character \"\u041e\" (U+041E). Please remove "
         "or replace "
         "it."},
    };
    // A null `box` expects no refusal. Otherwise the message is compared word for word, so a
    // change to the wording or to a field's label shows up here.
    for (const auto& c : texts) {
        SCOPED_TRACE(c.text.toStdString());
        const auto refused = textRefusal(*c.width, c.text);
        if (!c.box) {
            EXPECT_FALSE(refused);
            continue;
        }
        // An ASSERT and not an EXPECT, as the lines after it read through `refused` and there must
        // be something to read.
        ASSERT_TRUE(refused);
        // Decoded as UTF-8, since one expected message contains a Cyrillic letter, which a Latin-1
        // conversion would turn into two wrong characters.
        EXPECT_EQ(refused->text, QString::fromUtf8(c.box));
        EXPECT_EQ(refused->style, ui::vbOKOnly | ui::vbExclamation);
    }
    const struct {
        const FieldWidth* width;
        // Held in 64 bits so that 2147483648, one past the 32-bit limit, can be written in the
        // table and reaches the check unchanged.
        std::int64_t value;
        const char* box;
    } numbers[] = {
        {&widths::ReportIdRow, 32767, nullptr},
        {&widths::ReportIdRow, 40000, "Row holds at most 32767."},
        {&widths::ReportIdColumn, -32769, "Column holds at least -32768."},
        {&widths::OverlayWidth, 2147483647, nullptr},
        {&widths::OverlayWidth, 2147483648, "Width holds at most 2147483647."},
    };
    // The rows try both ends: 32767 is the last row number accepted and 40000 is refused with the
    // upper limit in the message, while -32769 is one below the lowest column and is answered with
    // the lower limit.
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.value);
        const auto refused = numberRefusal(*c.width, c.value);
        if (!c.box) {
            EXPECT_FALSE(refused);
            continue;
        }
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->text, QString::fromLatin1(c.box));
    }
}

// The authority level the server reports is taken only when the program can hold it: one
// beyond 16 bits would wrap into another (65537 into the system administrator's 1), and
// counts as a user's.
TEST_F(BoxWidthsTest, AnAuthorityLevelBeyondItsWidthIsAUsers)
{
    // Reported value first, expected level second. The values 1 to 3 pass through unchanged. Cut
    // to 16 bits, 65537 and -65535 would both become 1 and 65536 would become 0; all three must
    // give 3 instead, so the range is tested at the negative end too.
    const std::pair<std::int32_t, std::int16_t> cases[] = {{1, 1},     {2, 2},     {3, 3},
                                                           {65537, 3}, {65536, 3}, {-65535, 3}};
    for (const auto& [reported, taken] : cases) {
        SCOPED_TRACE(reported);
        // A new server object for each case, so a level kept from the case before cannot hide a
        // wrong one.
        clsServer server;
        server.setServerConnection(fakeLogon(QStringLiteral("CLERK"), reported));
        EXPECT_EQ(server.AuthorityLevel(), taken);
    }
}

} // namespace
} // namespace desk::test

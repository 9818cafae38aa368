// The export template dialogs through the real QvLink and the stand-in server over the demo
// catalogue, as CLERK: a template copied in the list and saved under a new name, deleted
// for all users, a copy of SALES's template stored as CLERK's, and the user's assignment
// changed and read back.
#include "desk/common/BoxWidth.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/export/frmExportLogic.h"
#include "desk/export/frmExportTemplateDef.h"
#include "desk/export/frmExportTemplateList.h"
#include "desk/export/frmExportTemplateListLogic.h"
#include "desk/export/frmExportTemplateUserList.h"
#include "desk/export/tests/ExportHandles.h"
#include "desk/server/ExportTemplateCopy.h"
#include "qvlink/automation/QvLinkLib.h"

#include "platform/com/Variant.h"
#include "platform/ui/ListView.h"
#include "qvlink/automation/QvLinkLib.h"
#include "testserver/Fault.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace desk::test {
namespace {

class ExportTemplatesEndToEndTest : public DeskTest {
protected:
    com::ComPtr<qvlink::IReportVersion> openInvoice(clsServer& server)
    {
        com::Variant report;
        std::int32_t istat = -1;
        EXPECT_EQ(
            server.ServerConnection()->OpenReport(com::Bstr(u"INVOICE").get(), 24, &report, &istat),
            win::S_OK);
        EXPECT_EQ(istat, 0);
        return objectOf<qvlink::IReportVersion>(report);
    }
    const testserver::ExportTemplateDef* stored(testserver::ServerState& s, const char* name)
    {
        return storedExportTemplate(s, "INVOICE", name);
    }
    std::vector<std::string> assignedToClerk(testserver::ServerState& s)
    {
        for (const auto& a : s.catalogue.templateAssignments)
            if (a.user == "CLERK" && a.profile == "INVOICE") return a.templates;
        return {};
    }
    // A command over a connection gone stored no new template, and CLERK's own is still
    // stored and assigned.
    void expectNothingStoredOfClerksOwn()
    {
        demo_->server().inspect([&](testserver::ServerState& s) {
            EXPECT_EQ(stored(s, "CLERKS OWN"), nullptr);
            EXPECT_NE(stored(s, "Invoice amounts"), nullptr);
            const auto assigned = assignedToClerk(s);
            EXPECT_NE(std::find(assigned.begin(), assigned.end(), "Invoice amounts"),
                      assigned.end());
        });
    }
    static int row(QListWidget& list, const QString& name)
    {
        const auto items = list.findItems(name, Qt::MatchExactly);
        return items.isEmpty() ? -1 : list.row(items.first());
    }
    // The template list opened by CLERK on an INVOICE version, with `name` selected.
    std::unique_ptr<frmExportTemplateList> listAsClerk(const QString& name)
    {
        const auto server = demo_->logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
        EXPECT_TRUE(server);
        if (!server) return nullptr;
        const auto version = openInvoice(*server);
        EXPECT_TRUE(version);
        auto list = std::make_unique<frmExportTemplateList>();
        list->logic().setServer(server);
        list->logic().setRptVersion(versionHandle(version));
        EXPECT_TRUE(list->Load());
        QListWidget& names = list->lbxTemplateList();
        const int source = row(names, name);
        EXPECT_GE(source, 0);
        if (!version || source < 0) return nullptr;
        names.item(source)->setSelected(true);
        return list;
    }
    // Copy in `list`, the copy saved under `name` in the definition dialog (which `look` sees
    // first) and the box that says so answered.
    void saveCopyAs(frmExportTemplateList& list, const QString& name,
                    const std::function<void(frmExportTemplateDef&)>& look = {})
    {
        dialogs_->respond([name, look](QDialog& dialog) {
            auto& definition = static_cast<frmExportTemplateDef&>(dialog);
            if (look) look(definition);
            definition.edtExportTemplate().setText(name);
            definition.btnSave_Click();
            return int(dialog.result());
        });
        boxes_->answer(ui::vbOK); // "Export Template Saved"
        list.btnCopy_Click();
    }

    // An INVOICE version opened by CLERK, logged on anew (null when that failed).
    com::ComPtr<qvlink::IReportVersion> invoiceAsClerk()
    {
        clerk_ = demo_->logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
        EXPECT_TRUE(clerk_);
        return clerk_ ? openInvoice(*clerk_) : nullptr;
    }
    // The assignment dialog's logic of CLERK on that version, not loaded yet.
    frmExportTemplateUserListLogic userList(const com::ComPtr<qvlink::IReportVersion>& version)
    {
        frmExportTemplateUserListLogic logic;
        logic.setServer(clerk_);
        logic.setRptVersion(versionHandle(version));
        return logic;
    }
    // The template list's logic of CLERK on that version, loaded.
    void loadList(frmExportTemplateListLogic& list,
                  const com::ComPtr<qvlink::IReportVersion>& version)
    {
        list.setServer(clerk_);
        list.setRptVersion(versionHandle(version));
        ASSERT_FALSE(list.Load().message);
    }
    // Another user deletes the template of INVOICE.
    void eraseTemplate(const char* name)
    {
        demo_->server().inspect([&](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                if (p.name == "INVOICE")
                    std::erase_if(p.exportTemplates, [&](const auto& t) { return t.name == name; });
        });
    }

    // The definition dialog of INVOICE's template `name`, opened by `server`'s user to edit it.
    struct Edited {
        com::ComPtr<qvlink::IReportVersion> version;
        frmExportTemplateDefLogic logic;
        ExportTemplateSettings settings;
    };
    std::unique_ptr<Edited> edit(clsServer& server, const char16_t* name)
    {
        auto edited = std::make_unique<Edited>();
        edited->version = openInvoice(server);
        EXPECT_TRUE(edited->version);
        if (!edited->version) return nullptr;
        com::Variant out;
        std::int32_t istat = -1;
        (void)edited->version->GetExportTemplate(com::Bstr(name).get(), &out, &istat);
        const auto t = objectOf<qvlink::IExportTemplate>(out);
        EXPECT_TRUE(t);
        if (!t) return nullptr;
        edited->logic.setRptVersion(versionHandle(edited->version));
        edited->logic.setExpTemplate(templateHandle(t));
        const ExportTemplateOpening opening = edited->logic.Load();
        EXPECT_EQ(opening.mode, ExportTemplateMode::Edit);
        edited->settings = opening.settings;
        return edited;
    }

    std::optional<DemoServer> demo_{std::in_place};
    std::shared_ptr<clsServer> clerk_;
};

TEST_F(ExportTemplatesEndToEndTest, ACopySavedUnderANewNameIsStoredWholeAssignedAndDeleted)
{
    // The source's first field carries a test field of its own besides the default one that
    // every field of the demo's templates holds.
    demo_->server().inspect([&](testserver::ServerState& s) {
        for (auto& p : s.catalogue.profiles)
            if (p.name == "INVOICE")
                for (auto& t : p.exportTemplates)
                    if (t.name == "Invoice amounts") {
                        testserver::ExportTestFieldDef test;
                        test.number = 0;
                        test.name = "TOTAL LINE";
                        test.type = 16;
                        test.value = "TOTAL";
                        test.line = 3;
                        test.column = 1;
                        test.width = 5;
                        auto& tests = t.fields.at(0).tests;
                        tests.insert(tests.begin(), test);
                    }
    });
    const auto opened = listAsClerk(QStringLiteral("Invoice amounts"));
    ASSERT_TRUE(opened);
    frmExportTemplateList& list = *opened;
    QListWidget& names = list.lbxTemplateList();

    saveCopyAs(list, QStringLiteral("CLERKCOPY"), [](frmExportTemplateDef& definition) {
        EXPECT_EQ(definition.windowTitle(), "Copy Export Template");
        EXPECT_EQ(definition.lvExportFields().count(), 3);
    });
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Export Template Saved");
    EXPECT_TRUE(list.ListChanged());
    EXPECT_GE(row(names, QStringLiteral("CLERKCOPY")), 0);

    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* copy = stored(s, "CLERKCOPY");
        ASSERT_NE(copy, nullptr);
        const auto* original = stored(s, "Invoice amounts");
        EXPECT_EQ(copy->owner, "CLERK");
        ASSERT_EQ(copy->fields.size(), original->fields.size());
        const auto numbered = [](const testserver::ExportFieldDef& field, int n) {
            const auto it = std::find_if(field.tests.begin(), field.tests.end(),
                                         [&](const auto& t) { return t.number == n; });
            return it == field.tests.end() ? nullptr : &*it;
        };
        for (std::size_t i = 0; i < copy->fields.size(); ++i) {
            SCOPED_TRACE(copy->fields[i].column);
            EXPECT_EQ(copy->fields[i].column, original->fields[i].column);
            EXPECT_EQ(copy->fields[i].col, original->fields[i].col);
            EXPECT_EQ(copy->fields[i].width, original->fields[i].width);
            const auto* standard = numbered(copy->fields[i], 5);
            ASSERT_NE(standard, nullptr);
            EXPECT_EQ(standard->name, "(none)");
            EXPECT_EQ(standard->column, original->fields[i].col);
            EXPECT_EQ(standard->width, original->fields[i].width);
        }
        const auto* own = numbered(copy->fields.at(0), 0);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->name, "TOTAL LINE");
        EXPECT_EQ(own->value, "TOTAL");
        const auto assigned = assignedToClerk(s);
        EXPECT_NE(std::find(assigned.begin(), assigned.end(), "CLERKCOPY"), assigned.end());
    });

    // Deleted for all users.
    names.clearSelection();
    names.item(row(names, QStringLiteral("CLERKCOPY")))->setSelected(true);
    boxes_->answer(ui::vbYes);
    list.btnDelete_Click();
    EXPECT_EQ(row(names, QStringLiteral("CLERKCOPY")), -1);
    demo_->server().inspect([&](testserver::ServerState& s) {
        EXPECT_EQ(stored(s, "CLERKCOPY"), nullptr);
        const auto assigned = assignedToClerk(s);
        EXPECT_EQ(std::find(assigned.begin(), assigned.end(), "CLERKCOPY"), assigned.end());
    });
}

TEST_F(ExportTemplatesEndToEndTest, ACopyOfAnotherUsersTemplateIsStoredAsTheCallers)
{
    const auto opened = listAsClerk(QStringLiteral("Customers by region"));
    ASSERT_TRUE(opened);
    frmExportTemplateList& list = *opened;
    QListWidget& names = list.lbxTemplateList();
    saveCopyAs(list, QStringLiteral("MY REGIONS"));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Export Template Saved");
    EXPECT_GE(row(names, QStringLiteral("MY REGIONS")), 0);
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* copy = stored(s, "MY REGIONS");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->owner, "CLERK");
        EXPECT_EQ(copy->separator, ";");
        EXPECT_EQ(copy->fields.size(), 2u);
        EXPECT_EQ(stored(s, "Customers by region")->owner, "SALES");
        const auto assigned = assignedToClerk(s);
        EXPECT_NE(std::find(assigned.begin(), assigned.end(), "MY REGIONS"), assigned.end());
    });
}

// An administrator's copy saved under the name of another user's template while the
// server cannot be asked about that name: the lookup's failure says nothing about the name,
// so nothing is stored, and the other user's template stays as it was. Once the server
// answers, the name is reported as taken.
TEST_F(ExportTemplatesEndToEndTest, ACopyUnderANameTheServerCouldNotBeAskedAboutIsNotStored)
{
    // The name is checked against the profile's template list.
    constexpr std::uint8_t kTemplateListRequest = 154;
    const auto admin = demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    const auto version = openInvoice(*admin);
    ASSERT_TRUE(version);
    frmExportTemplateList list;
    list.logic().setServer(admin);
    list.logic().setRptVersion(versionHandle(version));
    ASSERT_TRUE(list.Load());
    const int source = row(list.lbxTemplateList(), QStringLiteral("Invoice amounts"));
    ASSERT_GE(source, 0);
    list.lbxTemplateList().item(source)->setSelected(true);
    std::size_t fieldsBefore = 0;
    demo_->server().inspect([&](testserver::ServerState& s) {
        ASSERT_NE(stored(s, "Customers by region"), nullptr);
        fieldsBefore = stored(s, "Customers by region")->fields.size();
    });
    dialogs_->respond([&](QDialog& dialog) {
        auto& definition = static_cast<frmExportTemplateDef&>(dialog);
        definition.edtExportTemplate().setText(QStringLiteral("Customers by region"));
        demo_->server().injectFault(
            testserver::Fault::answering(44).onOpcode(kTemplateListRequest));
        boxes_->answer(ui::vbOK);
        definition.btnSave_Click();
        boxes_->answer(ui::vbOK);
        definition.btnSave_Click();
        dialog.reject();
        return int(dialog.result());
    });
    list.btnCopy_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The server could not be asked whether an Export Template named "
                             "Customers by region already exists. Nothing was stored."));
    EXPECT_EQ(boxes_->boxes()[1].text, QStringLiteral("Export Template Name must be unique."));
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* theirs = stored(s, "Customers by region");
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(theirs->owner, "SALES");
        EXPECT_EQ(theirs->fields.size(), fieldsBefore);
    });
}

TEST_F(ExportTemplatesEndToEndTest, TheUsersAssignmentIsStoredAndReadBack)
{
    const auto version = invoiceAsClerk();
    ASSERT_TRUE(version);
    frmExportTemplateUserListLogic logic = userList(version);
    const ExportUserListOpening first = logic.Load();
    ASSERT_FALSE(first.message);
    EXPECT_EQ(first.assigned, (QStringList{"Customers by region", "Invoice amounts"}));
    EXPECT_TRUE(first.available.isEmpty());
    EXPECT_EQ(logic.Remove({QStringLiteral("Customers by region")}).moved.size(), 1);
    ASSERT_FALSE(logic.OK());

    frmExportTemplateUserListLogic again = userList(version);
    const ExportUserListOpening back = again.Load();
    EXPECT_EQ(back.assigned, QStringList{"Invoice amounts"});
    EXPECT_EQ(back.available, QStringList{"Customers by region"});
}

// A template this dialog assigns, deleted by another user while the dialog is open, makes the
// server refuse the list: the box names it, and without it the list is stored.
TEST_F(ExportTemplatesEndToEndTest, TheAssignmentNamesATemplateDeletedElsewhere)
{
    const auto version = invoiceAsClerk();
    ASSERT_TRUE(version);
    {
        frmExportTemplateUserListLogic first = userList(version);
        ASSERT_FALSE(first.Load().message);
        EXPECT_EQ(first.Remove({QStringLiteral("Invoice amounts")}).moved.size(), 1);
        ASSERT_FALSE(first.OK());
    }
    frmExportTemplateUserListLogic logic = userList(version);
    const ExportUserListOpening opening = logic.Load();
    ASSERT_FALSE(opening.message);
    ASSERT_EQ(opening.available, QStringList{"Invoice amounts"});
    EXPECT_EQ(logic.Assign({QStringLiteral("Invoice amounts")}).moved.size(), 1);
    eraseTemplate("Invoice amounts");
    const auto refused = logic.OK();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text,
              QStringLiteral("Assign Templates to User Update Failure\r\n\r\nThe export template "
                             "Invoice amounts no longer exists on the server: another user has "
                             "deleted it.\r\nRemove it from \"Assigned Templates\" and press "
                             "OK again."));
    EXPECT_FALSE(logic.OKay());
    EXPECT_EQ(logic.Remove({QStringLiteral("Invoice amounts")}).moved.size(), 1);
    EXPECT_FALSE(logic.OK());
    demo_->server().inspect([&](testserver::ServerState& s) {
        EXPECT_EQ(assignedToClerk(s), std::vector<std::string>{"Customers by region"});
    });
}

// A template the dialog only kept assigned, deleted by another user meanwhile, leaves the
// list with its template: the list is stored without it, and without a refusal.
TEST_F(ExportTemplatesEndToEndTest, AnAssignedTemplateDeletedElsewhereLeavesTheStoredList)
{
    const auto version = invoiceAsClerk();
    ASSERT_TRUE(version);
    frmExportTemplateUserListLogic logic = userList(version);
    ASSERT_FALSE(logic.Load().message);
    EXPECT_EQ(logic.Remove({QStringLiteral("Customers by region")}).moved.size(), 1);
    eraseTemplate("Invoice amounts");
    EXPECT_FALSE(logic.OK());
    EXPECT_TRUE(logic.OKay());
    demo_->server().inspect(
        [&](testserver::ServerState& s) { EXPECT_TRUE(assignedToClerk(s).empty()); });
}

// CLERK's list in two dialogs on two logons, this one opened first: what the other stored
// meanwhile stays (a removal, then an addition), with this one's moves over it.
TEST_F(ExportTemplatesEndToEndTest, TheUsersListKeepsWhatAnotherClientStoredMeanwhile)
{
    const auto storeElsewhere =
        [&](const std::function<void(frmExportTemplateUserListLogic&)>& move) {
            const auto version = invoiceAsClerk();
            ASSERT_TRUE(version);
            frmExportTemplateUserListLogic other = userList(version);
            ASSERT_FALSE(other.Load().message);
            move(other);
            ASSERT_FALSE(other.OK());
        };
    {
        const auto version = invoiceAsClerk();
        ASSERT_TRUE(version);
        frmExportTemplateUserListLogic mine = userList(version);
        ASSERT_FALSE(mine.Load().message);
        ASSERT_NO_FATAL_FAILURE(storeElsewhere([](frmExportTemplateUserListLogic& other) {
            EXPECT_EQ(other.Remove({QStringLiteral("Customers by region")}).moved.size(), 1);
        }));
        EXPECT_EQ(mine.Remove({QStringLiteral("Invoice amounts")}).moved.size(), 1);
        EXPECT_FALSE(mine.OK());
        EXPECT_TRUE(mine.OKay());
        demo_->server().inspect(
            [&](testserver::ServerState& s) { EXPECT_TRUE(assignedToClerk(s).empty()); });
    }
    const auto version = invoiceAsClerk();
    ASSERT_TRUE(version);
    frmExportTemplateUserListLogic mine = userList(version);
    ASSERT_FALSE(mine.Load().message);
    ASSERT_NO_FATAL_FAILURE(storeElsewhere([](frmExportTemplateUserListLogic& other) {
        EXPECT_EQ(other.Assign({QStringLiteral("Customers by region")}).moved.size(), 1);
    }));
    EXPECT_EQ(mine.Assign({QStringLiteral("Invoice amounts")}).moved.size(), 1);
    EXPECT_FALSE(mine.OK());
    demo_->server().inspect([&](testserver::ServerState& s) {
        auto assigned = assignedToClerk(s);
        std::sort(assigned.begin(), assigned.end());
        EXPECT_EQ(assigned, (std::vector<std::string>{"Customers by region", "Invoice amounts"}));
    });
}

// A list that cannot be read again before OK is not stored, and the box says so; OK again,
// once it can, stores.
TEST_F(ExportTemplatesEndToEndTest, AUsersListThatCannotBeReadAgainIsNotStoredUntilItCan)
{
    constexpr std::uint8_t kTemplateListRequest = 154;
    const auto version = invoiceAsClerk();
    ASSERT_TRUE(version);
    frmExportTemplateUserListLogic logic = userList(version);
    ASSERT_FALSE(logic.Load().message);
    EXPECT_EQ(logic.Remove({QStringLiteral("Customers by region")}).moved.size(), 1);
    demo_->server().injectFault(testserver::Fault::answering(1).onOpcode(kTemplateListRequest));
    const auto refused = logic.OK();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->text.contains(QStringLiteral("Nothing was stored")))
        << refused->text.toStdString();
    EXPECT_FALSE(logic.OKay());
    demo_->server().inspect(
        [&](testserver::ServerState& s) { EXPECT_EQ(assignedToClerk(s).size(), 2u); });
    EXPECT_FALSE(logic.OK());
    demo_->server().inspect([&](testserver::ServerState& s) {
        EXPECT_EQ(assignedToClerk(s), std::vector<std::string>{"Invoice amounts"});
    });
}

// The copy is stored but the user's list refuses it: the box says the copy was saved and not
// added; Yes adds it again, No deletes the copy.
TEST_F(ExportTemplatesEndToEndTest, ACopyTheUsersListRefusedIsAddedAgainOrRemoved)
{
    constexpr std::uint8_t kUserTemplateListRequest = 158;
    for (const auto& [answer, name] :
         {std::pair{ui::vbYes, "CLERKCOPY"}, std::pair{ui::vbNo, "CLERKCOPY2"}}) {
        SCOPED_TRACE(name);
        const QString copyName = QString::fromLatin1(name);
        const auto opened = listAsClerk(QStringLiteral("Invoice amounts"));
        ASSERT_TRUE(opened);
        frmExportTemplateList& list = *opened;
        demo_->server().injectFault(
            testserver::Fault::answering(1).onOpcode(kUserTemplateListRequest));
        const std::size_t before = boxes_->boxes().size();
        dialogs_->respond([copyName](QDialog& dialog) {
            auto& definition = static_cast<frmExportTemplateDef&>(dialog);
            definition.edtExportTemplate().setText(copyName);
            definition.btnSave_Click();
            return int(dialog.result());
        });
        boxes_->answer(ui::vbOK).answer(answer); // "Export Template Saved", then the question
        list.btnCopy_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + 2);
        const auto& reported = boxes_->boxes().back();
        EXPECT_TRUE(
            reported.text.startsWith(QStringLiteral("UserExportTemplateList Update Failure")));
        EXPECT_TRUE(reported.text.contains(QStringLiteral("The export template ") + copyName +
                                           QStringLiteral(" was saved, but it was not added to the "
                                                          "templates assigned to you.")))
            << reported.text.toStdString();
        EXPECT_EQ(reported.style & 0xF, ui::vbYesNoCancel);
        const bool kept = answer == ui::vbYes;
        EXPECT_EQ(row(list.lbxTemplateList(), copyName) >= 0, kept);
        demo_->server().inspect([&](testserver::ServerState& s) {
            EXPECT_EQ(stored(s, name) != nullptr, kept);
            const auto assigned = assignedToClerk(s);
            EXPECT_EQ(std::find(assigned.begin(), assigned.end(), name) != assigned.end(), kept);
        });
    }
}

// A template deleted by another user while it is edited is saved again only on Yes.
TEST_F(ExportTemplatesEndToEndTest, ATemplateDeletedElsewhereIsSavedAgainOnlyWhenTheUserSaysSo)
{
    const auto version = invoiceAsClerk();
    ASSERT_TRUE(version);
    com::Variant made;
    std::int32_t istat = -1;
    ASSERT_EQ(version->GetExportTemplate(com::Bstr(u"Invoice amounts").get(), &made, &istat),
              win::S_OK);
    frmExportTemplateDef definition;
    definition.logic().setRptVersion(versionHandle(version));
    definition.logic().setExpTemplate(templateHandle(objectOf<qvlink::IExportTemplate>(made)));
    ASSERT_TRUE(definition.Load());
    definition.edtTargetDataDir().setText(QStringLiteral("/srv/exports/"));
    eraseTemplate("Invoice amounts");
    boxes_->answer(ui::vbNo);
    definition.btnSave_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.startsWith(
        QStringLiteral("The export template Invoice amounts no longer exists on the server")));
    EXPECT_FALSE(definition.logic().Save());
    demo_->server().inspect(
        [&](testserver::ServerState& s) { EXPECT_EQ(stored(s, "Invoice amounts"), nullptr); });

    boxes_->answer(ui::vbYes).answer(ui::vbOK); // "Export Template Saved"
    definition.btnSave_Click();
    EXPECT_TRUE(definition.logic().Save());
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* saved = stored(s, "Invoice amounts");
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->targetDir, "/srv/exports/");
    });
}

// Another user deletes a template assigned to CLERK (the delete takes it off every user's
// list); CLERK's Edit from the template list stores it again: it is offered to CLERK again.
TEST_F(ExportTemplatesEndToEndTest, ATemplateEditStoresAgainFromTheListIsAssignedAgain)
{
    const auto list = listAsClerk(QStringLiteral("Invoice amounts"));
    ASSERT_TRUE(list);
    demo_->server().inspect([&](testserver::ServerState& s) {
        auto assigned = assignedToClerk(s);
        ASSERT_NE(std::find(assigned.begin(), assigned.end(), "Invoice amounts"), assigned.end());
    });
    dialogs_->respond([&](QDialog& dialog) {
        auto& definition = static_cast<frmExportTemplateDef&>(dialog);
        definition.edtTargetDataDir().setText(QStringLiteral("/srv/again/"));
        eraseTemplate("Invoice amounts");
        demo_->server().inspect([](testserver::ServerState& s) {
            for (auto& a : s.catalogue.templateAssignments)
                std::erase(a.templates, "Invoice amounts");
        });
        definition.btnSave_Click();
        return int(dialog.result());
    });
    boxes_->answer(ui::vbYes).answer(ui::vbOK); // create it again; "Export Template Saved"
    list->btnEdit_Click();
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* saved = stored(s, "Invoice amounts");
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->targetDir, "/srv/again/");
        const auto assigned = assignedToClerk(s);
        EXPECT_NE(std::find(assigned.begin(), assigned.end(), "Invoice amounts"), assigned.end());
    });
}

// The directory and extension of a template edited and saved: a directory the code page
// cannot carry is refused, named, and nothing stored; the extension box takes no more than
// the template's record holds; mended, both are stored as typed.
TEST_F(ExportTemplatesEndToEndTest, AnEditedTemplateIsStoredAsTypedOrNotAtAll)
{
    const auto server = demo_->logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
    ASSERT_TRUE(server);
    const auto version = openInvoice(*server);
    ASSERT_TRUE(version);
    com::Variant item;
    std::int32_t istat = -1;
    ASSERT_EQ(version->GetExportTemplate(com::Bstr(u"Invoice amounts").get(), &item, &istat),
              win::S_OK);
    ASSERT_EQ(istat, 0);
    std::string directoryBefore;
    demo_->server().inspect([&](testserver::ServerState& s) {
        directoryBefore = stored(s, "Invoice amounts")->targetDir;
    });

    frmExportTemplateDef dialog;
    dialog.logic().setRptVersion(versionHandle(version));
    dialog.logic().setExpTemplate(templateHandle(objectOf<qvlink::IExportTemplate>(item)));
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(boxLimit(dialog.edtTargetDataFile()), 13);
    dialog.edtTargetDataDir().setText(
        QStringLiteral("/home/clerk/\u041E\u0442\u0447\u0451\u0442\u044B/"));
    dialog.edtTargetDataFile().clear();
    type(dialog.edtTargetDataFile(), QStringLiteral("INVOICE_AMOUNTS_2024.CSV"));
    EXPECT_EQ(dialog.edtTargetDataFile().text(), QStringLiteral("INVOICE_AMOUN"))
        << "the box holds what the record does, in sight";
    boxes_->answer(ui::vbOK);
    dialog.btnSave_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Export Directory: The server cannot store the character \"\u041E\" "
                             "(U+041E). Please remove or replace it."));
    EXPECT_FALSE(dialog.Save());
    demo_->server().inspect([&](testserver::ServerState& s) {
        EXPECT_EQ(stored(s, "Invoice amounts")->targetDir, directoryBefore);
    });

    dialog.edtTargetDataDir().setText(QStringLiteral("/home/clerk/R\u00E9sum\u00E9s/"));
    dialog.edtTargetDataFile().setText(QStringLiteral(".csv"));
    boxes_->answer(ui::vbOK); // "Export Template Saved"
    dialog.btnSave_Click();
    EXPECT_TRUE(dialog.Save());
    demo_->server().inspect([&](testserver::ServerState& s) {
        EXPECT_EQ(stored(s, "Invoice amounts")->targetDir, "/home/clerk/R\xE9sum\xE9s/");
        EXPECT_EQ(stored(s, "Invoice amounts")->targetFile, ".csv");
    });
}

// "Invoice amounts" edited in Maintain's definition dialog on two logons of CLERK, this one
// opened first: what the other stored meanwhile survives this one's Save.
class TemplateChangedElsewhereTest : public ExportTemplatesEndToEndTest {
protected:
    std::unique_ptr<Edited> open()
    {
        clerk_ = demo_->logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
        EXPECT_TRUE(clerk_);
        return clerk_ ? edit(*clerk_, u"Invoice amounts") : nullptr;
    }
    testserver::ExportTemplateDef onServer()
    {
        testserver::ExportTemplateDef out;
        demo_->server().inspect([&](testserver::ServerState& s) {
            if (const auto* t = stored(s, "Invoice amounts")) out = *t;
        });
        return out;
    }
    static std::vector<std::string> columns(const testserver::ExportTemplateDef& t)
    {
        std::vector<std::string> out;
        for (const auto& f : t.fields)
            out.push_back(f.column);
        return out;
    }
};

// The other deletes a field and changes the separator; this one changes the directory: the
// field stays deleted, and both settings are stored.
TEST_F(TemplateChangedElsewhereTest, SaveKeepsTheFieldsAndSettingsAnotherUserStoredMeanwhile)
{
    const auto mine = open();
    ASSERT_TRUE(mine);
    {
        const auto other = open();
        ASSERT_TRUE(other);
        std::int32_t istat = -1;
        ASSERT_EQ(objectIn(other->logic.ExpTemplate())
                      ->DeleteExportField(com::Bstr(u"AMOUNT").get(), &istat),
                  win::S_OK);
        other->settings.separator = QStringLiteral(";");
        const auto reported = other->logic.SaveTemplate(other->settings, nullptr);
        ASSERT_TRUE(reported);
        ASSERT_EQ(reported->text, QStringLiteral("Export Template Saved"));
    }
    ASSERT_EQ(columns(onServer()), (std::vector<std::string>{"ACCOUNT", "INVOICE"}));
    mine->settings.directory = QStringLiteral("/mine/");
    const auto reported = mine->logic.SaveTemplate(mine->settings, nullptr);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->text, QStringLiteral("Export Template Saved"));
    EXPECT_TRUE(boxes_->boxes().empty()) << "nothing clashed: no question";
    EXPECT_TRUE(mine->logic.Save());
    const testserver::ExportTemplateDef t = onServer();
    EXPECT_EQ(columns(t), (std::vector<std::string>{"ACCOUNT", "INVOICE"}));
    EXPECT_EQ(t.separator, ";");
    EXPECT_EQ(t.targetDir, "/mine/");
}

// Both change the directory: asked, naming it; Cancel stores nothing and the dialog stays, No
// keeps the other's (and stores this one's file name), Yes stores this one's.
TEST_F(TemplateChangedElsewhereTest, ASettingBothChangedIsStoredAsTheUserAnswers)
{
    for (const int answer : {ui::vbCancel, ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        const auto mine = open();
        ASSERT_TRUE(mine);
        const QString theirs = QStringLiteral("/theirs%1/").arg(answer);
        {
            const auto other = open();
            ASSERT_TRUE(other);
            other->settings.directory = theirs;
            ASSERT_TRUE(other->logic.SaveTemplate(other->settings, nullptr));
        }
        const std::string fileBefore = onServer().targetFile;
        mine->settings.directory = QStringLiteral("/mine/");
        mine->settings.extension = QStringLiteral("MINE%1.CSV").arg(answer);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(answer);
        const auto reported = mine->logic.SaveTemplate(mine->settings, nullptr);
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_TRUE(boxes_->boxes()[before].text.contains(QStringLiteral(": Target Directory.")))
            << boxes_->boxes()[before].text.toStdString();
        EXPECT_EQ(reported.has_value(), answer != ui::vbCancel);
        EXPECT_EQ(mine->logic.Save(), answer != ui::vbCancel);
        const testserver::ExportTemplateDef t = onServer();
        EXPECT_EQ(t.targetDir, answer == ui::vbYes ? "/mine/" : theirs.toStdString());
        EXPECT_EQ(t.targetFile, answer == ui::vbCancel
                                    ? fileBefore
                                    : QStringLiteral("MINE%1.CSV").arg(answer).toStdString());
    }
}

// A template that cannot be read again before Save stores nothing and says so, whether its
// lookup is refused (the list then still names it), its lookup and the list are both
// refused, or the connection drops: none of these is a template another user deleted, which
// Save would offer to create again over theirs. Save again, once it can, stores.
TEST_F(TemplateChangedElsewhereTest, ATemplateThatCannotBeReadAgainIsNotStoredUntilItCan)
{
    constexpr std::uint8_t kExportTemplateRequest = 155;
    constexpr std::uint8_t kTemplateListRequest = 154;
    using testserver::Fault;
    const struct {
        const char* what;
        std::vector<Fault> faults;
    } cases[] = {
        {"the lookup refused", {Fault::answering(1).onOpcode(kExportTemplateRequest)}},
        {"the lookup and the list refused",
         {Fault::answering(1).onOpcode(kExportTemplateRequest),
          Fault::answering(1).onOpcode(kTemplateListRequest)}},
        {"the connection dropped",
         {Fault::of(testserver::FaultKind::Drop).onOpcode(kExportTemplateRequest)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto mine = open();
        ASSERT_TRUE(mine);
        const std::string before = onServer().targetDir;
        mine->settings.directory = QStringLiteral("/mine/");
        for (const Fault& fault : c.faults)
            demo_->server().injectFault(fault);
        const auto refused = mine->logic.SaveTemplate(mine->settings, nullptr);
        ASSERT_TRUE(refused);
        EXPECT_TRUE(refused->text.contains(QStringLiteral("could not be read again")) &&
                    refused->text.contains(QStringLiteral("Nothing was stored")))
            << refused->text.toStdString();
        EXPECT_TRUE(boxes_->boxes().empty()) << "nothing asked";
        EXPECT_FALSE(mine->logic.Save());
        EXPECT_EQ(onServer().targetDir, before);
        const bool dropped = c.faults.front().kind == testserver::FaultKind::Drop;
        EXPECT_EQ(refused->text.endsWith(QStringLiteral("The connection to the server is lost. "
                                                        "Close this window and open the report "
                                                        "again.")),
                  dropped);
        if (dropped) continue;
        const auto reported = mine->logic.SaveTemplate(mine->settings, nullptr);
        ASSERT_TRUE(reported);
        EXPECT_EQ(reported->text, QStringLiteral("Export Template Saved"));
        EXPECT_EQ(onServer().targetDir, "/mine/");
        // As it was for the next case.
        mine->settings.directory = QString::fromStdString(before);
        ASSERT_TRUE(mine->logic.SaveTemplate(mine->settings, nullptr));
        ASSERT_TRUE(mine->logic.Save());
    }
}

// A template never stored was named while the name was free; another session of the same
// user saves one under that name before the definition dialog's Save: the dialog asks, as
// the window's own Save does, and replaces it only on Yes. Where the list of templates, which
// says whether the name is taken, is refused or its connection dropped, nothing is asked or
// stored and the box says the name could not be asked.
TEST_F(ExportTemplatesEndToEndTest, SavingANeverStoredTemplateAsksBeforeReplacingOneSavedMeanwhile)
{
    constexpr std::uint8_t kTemplateListRequest = 154;
    struct Case {
        int answer;
        std::optional<testserver::Fault> listFails;
        const char16_t* name;
        const char* stored;
    };
    const Case cases[] = {
        {ui::vbNo, std::nullopt, u"FRESH1", "FRESH1"},
        {ui::vbYes, std::nullopt, u"FRESH2", "FRESH2"},
        {ui::vbYes, testserver::Fault::answering(44).onOpcode(kTemplateListRequest), u"FRESH3",
         "FRESH3"},
        {ui::vbYes,
         testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kTemplateListRequest),
         u"FRESH4", "FRESH4"},
    };
    const auto fieldsOf = [&](const char* name) {
        std::size_t count = 0;
        demo_->server().inspect([&](testserver::ServerState& s) {
            if (const auto* t = stored(s, name)) count = t->fields.size();
        });
        return count;
    };
    const auto copyNamed = [](qvlink::IReportVersion& version, const char16_t* name) {
        com::Variant out;
        std::int32_t istat = -1;
        (void)version.GetExportTemplate(com::Bstr(u"Invoice amounts").get(), &out, &istat);
        const auto original = objectOf<qvlink::IExportTemplate>(out);
        EXPECT_TRUE(original);
        ExportTemplateCopy copy =
            original ? copyExportTemplate(version, *original) : ExportTemplateCopy{};
        EXPECT_TRUE(copy.templ);
        if (copy.templ) {
            EXPECT_EQ(copy.templ->put_Description(com::Bstr(name).get()), win::S_OK);
        }
        return copy.templ;
    };
    for (const auto& [answer, listFails, name, stored] : cases) {
        SCOPED_TRACE(stored);
        const auto mine = invoiceAsClerk();
        ASSERT_TRUE(mine);
        const auto unsaved = copyNamed(*mine, name);
        ASSERT_TRUE(unsaved);
        frmExportTemplateDefLogic logic;
        logic.setRptVersion(versionHandle(mine));
        logic.setExpTemplate(templateHandle(unsaved));
        ExportTemplateDefBase base;
        base.neverStored = true;
        logic.setBase(base);
        std::vector<QString> asked;
        logic.setAsk([&](const ui::MessageBoxRequest& box) {
            asked.push_back(box.text);
            return answer;
        });
        const ExportTemplateOpening opening = logic.Load();
        ASSERT_EQ(opening.mode, ExportTemplateMode::Edit);
        {
            // The other session saves a template of one field under the name.
            const auto theirs = invoiceAsClerk();
            ASSERT_TRUE(theirs);
            const auto other = copyNamed(*theirs, name);
            ASSERT_TRUE(other);
            std::int32_t istat = -1;
            ASSERT_EQ(other->DeleteExportField(com::Bstr(u"AMOUNT").get(), &istat), win::S_OK);
            ASSERT_EQ(other->Update(&istat), win::S_OK);
            ASSERT_EQ(istat, 0);
        }
        const std::size_t others = fieldsOf(stored);
        ASSERT_GT(others, 0u);
        if (listFails) demo_->server().injectFault(*listFails);
        const auto reported = logic.SaveTemplate(opening.settings, nullptr);
        if (listFails) {
            EXPECT_TRUE(asked.empty()) << "a name not asked about is no name taken";
            ASSERT_TRUE(reported);
            EXPECT_TRUE(reported->text.startsWith(
                QStringLiteral("The server could not be asked whether it holds an export "
                               "template named ") +
                QString::fromUtf16(name)))
                << reported->text.toStdString();
            EXPECT_FALSE(logic.Save());
            EXPECT_EQ(fieldsOf(stored), others) << "the other session's template stays";
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("An export template named ")));
        if (answer == ui::vbNo) {
            EXPECT_FALSE(logic.Save());
            EXPECT_EQ(fieldsOf(stored), others) << "the other session's template stays";
        } else {
            ASSERT_TRUE(reported);
            EXPECT_EQ(reported->text, QStringLiteral("Export Template Saved"));
            EXPECT_EQ(fieldsOf(stored), others + 1) << "replaced as the user said";
        }
    }
}

// ADMIN edits another user's template; meanwhile that user deletes it and a third saves one of
// their own under its name, alike in every setting and field. That is another template, not the
// first changed: ADMIN's Save asks before it replaces it, naming whose it is; No leaves it as it
// is, Yes stores ADMIN's (the template's owner with it).
TEST_F(ExportTemplatesEndToEndTest, ATemplateMadeAgainByAnotherUserIsReplacedOnlyOnYes)
{
    const auto admin = demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        const auto edited = edit(*admin, u"Customers by region");
        ASSERT_TRUE(edited);
        std::string loadedOwner;
        std::string otherOwner;
        demo_->server().inspect([&](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles) {
                if (p.name != "INVOICE") continue;
                const auto it =
                    std::find_if(p.exportTemplates.begin(), p.exportTemplates.end(),
                                 [](const auto& t) { return t.name == "Customers by region"; });
                ASSERT_NE(it, p.exportTemplates.end());
                loadedOwner = it->owner;
                otherOwner = loadedOwner == "CLERK" ? "SALES" : "CLERK";
                testserver::ExportTemplateDef another = *it;
                another.owner = otherOwner;
                p.exportTemplates.erase(it);
                p.exportTemplates.push_back(another);
            }
        });
        edited->settings.directory = QStringLiteral("/admin%1/").arg(answer);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(answer);
        (void)edited->logic.SaveTemplate(edited->settings, nullptr);
        ASSERT_GT(boxes_->boxes().size(), before);
        EXPECT_TRUE(boxes_->boxes()[before].text.contains(QString::fromStdString(otherOwner)))
            << boxes_->boxes()[before].text.toStdString();
        EXPECT_EQ(edited->logic.Save(), answer == ui::vbYes);
        demo_->server().inspect([&](testserver::ServerState& s) {
            const auto* storedTemplate = stored(s, "Customers by region");
            ASSERT_NE(storedTemplate, nullptr);
            EXPECT_EQ(storedTemplate->owner, answer == ui::vbYes ? loadedOwner : otherOwner);
            EXPECT_EQ(storedTemplate->targetDir ==
                          QStringLiteral("/admin%1/").arg(answer).toStdString(),
                      answer == ui::vbYes);
        });
    }
}

// ADMIN edits CLERK's template; meanwhile another administrator deletes the user CLERK, which
// leaves the template owned by nobody (a new user of the id is not to take it as theirs). ADMIN's
// Save stores ADMIN's change into that template, asks nothing, and keeps it owned by nobody.
TEST_F(ExportTemplatesEndToEndTest, ATemplateWhoseMakerIsDeletedMeanwhileStaysOwnedByNobody)
{
    const auto admin = demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    const auto edited = edit(*admin, u"Invoice amounts");
    ASSERT_TRUE(edited);
    demo_->server().inspect([&](testserver::ServerState& s) {
        for (auto& p : s.catalogue.profiles)
            for (auto& t : p.exportTemplates)
                if (t.owner == "CLERK") t.owner.clear();
    });
    edited->settings.directory = QStringLiteral("/admin/");
    const auto reported = edited->logic.SaveTemplate(edited->settings, nullptr);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->text, QStringLiteral("Export Template Saved"));
    EXPECT_TRUE(boxes_->boxes().empty()) << "nothing asked";
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* storedTemplate = stored(s, "Invoice amounts");
        ASSERT_NE(storedTemplate, nullptr);
        EXPECT_EQ(storedTemplate->owner, "");
        EXPECT_EQ(storedTemplate->targetDir, "/admin/");
    });
}

// A command of the template list, the definition dialog, the assignment dialog or the export
// dialog whose answer is lost: the report connection drops as it asks the server, or the server
// ends CLERK's logon (the user disabled) while the dialogs are open. Whatever the command, its
// box ends, once, by saying which, so that the user opens the report again or logs on again
// rather than try once more, and nothing is stored.
TEST_F(ExportTemplatesEndToEndTest, ACommandWhoseAnswerIsLostSaysWhyAndStoresNothing)
{
    constexpr std::uint8_t kTemplateListRequest = 154;
    constexpr std::uint8_t kTemplateRequest = 155;
    constexpr std::uint8_t kDeleteRequest = 156;
    const QString lost = QStringLiteral("The connection to the server is lost. Close this window "
                                        "and open the report again.");
    const QString ended =
        QStringLiteral("The server has ended this session: the user id is disabled.");
    // The commands of the dialogs, each opened (and the assignment dialog loaded) before the
    // answer is lost.
    using Command = std::function<std::optional<ui::MessageBoxRequest>(
        frmExportTemplateListLogic&, frmExportTemplateDefLogic&, ExportTemplateSettings&,
        frmExportTemplateUserListLogic&)>;
    const Command saveCopy = [](auto&, auto& definition, auto& settings, auto&) {
        return definition.SaveTemplate(settings, nullptr);
    };
    const Command deleteTemplate = [](auto& list, auto&, auto&, auto&) {
        return list.Delete(QStringLiteral("Invoice amounts")).message;
    };
    const Command assignmentOK = [](auto&, auto&, auto&, auto& assignment) {
        EXPECT_EQ(assignment.Remove({QStringLiteral("Invoice amounts")}).moved.size(), 1);
        return assignment.OK();
    };
    const struct {
        const char* what;
        std::optional<std::uint8_t> dropped; // the request the connection drops at; none: the
                                             // server ends the logon
        Command command;
    } cases[] = {
        {"the definition's Save of a copy checks its name", kTemplateListRequest, saveCopy},
        {"the definition's OK of a copy checks its name", kTemplateListRequest,
         [](auto&, auto& definition, auto& settings, auto&) {
             auto refused = definition.OK(settings);
             return refused ? std::optional(refused->message) : std::nullopt;
         }},
        {"the list's Delete", kDeleteRequest, deleteTemplate},
        {"the list's Edit fetches the template", kTemplateRequest,
         [](auto& list, auto&, auto&, auto&) {
             return list.Fetch(QStringLiteral("Invoice amounts")).message;
         }},
        {"the list's Copy fetches the template", kTemplateRequest,
         [](auto& list, auto&, auto&, auto&) {
             return list.Copy(QStringLiteral("Invoice amounts")).message;
         }},
        {"the assignment dialog reads the user's list", kTemplateListRequest,
         [this](auto& list, auto&, auto&, auto&) {
             return userList(com::ComPtr<qvlink::IReportVersion>(objectIn(list.RptVersion())))
                 .Load()
                 .message;
         }},
        {"the export dialog reads its list of templates", kTemplateListRequest,
         [](auto& list, auto&, auto&, auto&) {
             frmExportLogic exporting;
             exporting.setRequest(ExportRequest{.version = list.RptVersion()});
             (void)exporting.Load();
             return exporting.RefreshTemplateList().second;
         }},
        {"the export dialog fetches the template picked", kTemplateRequest,
         [](auto& list, auto&, auto&, auto&) {
             frmExportLogic exporting;
             exporting.setRequest(ExportRequest{.version = list.RptVersion()});
             (void)exporting.Load();
             return exporting.Choose(QStringLiteral("Invoice amounts")).message;
         }},
        {"the assignment dialog's OK reads the user's list again", kTemplateListRequest,
         assignmentOK},
        {"the definition's Save of a copy over a logon ended", std::nullopt, saveCopy},
        {"the list's Delete over a logon ended", std::nullopt, deleteTemplate},
        {"the assignment dialog's OK over a logon ended", std::nullopt, assignmentOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        demo_->server().inspect(
            [](testserver::ServerState& s) { s.catalogue.findUser("CLERK")->disabled = false; });
        const auto version = invoiceAsClerk();
        ASSERT_TRUE(version);
        frmExportTemplateListLogic list;
        ASSERT_NO_FATAL_FAILURE(loadList(list, version));
        const ExportTemplateFetch copy = list.Copy(QStringLiteral("Invoice amounts"));
        ASSERT_TRUE(copy.templ);
        frmExportTemplateDefLogic definition;
        definition.setRptVersion(versionHandle(version));
        definition.setExpTemplate(copy.templ);
        definition.setBase({.logon = list.logon()});
        ExportTemplateSettings settings = definition.Load().settings;
        settings.name = QStringLiteral("CLERKS OWN");
        frmExportTemplateUserListLogic assignment = userList(version);
        ASSERT_FALSE(assignment.Load().message);
        if (c.dropped)
            demo_->server().injectFault(
                testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(*c.dropped));
        else
            demo_->server().inspect(
                [](testserver::ServerState& s) { s.catalogue.findUser("CLERK")->disabled = true; });
        const std::optional<ui::MessageBoxRequest> box =
            c.command(list, definition, settings, assignment);
        ASSERT_TRUE(box);
        const QString& why = c.dropped ? lost : ended;
        EXPECT_TRUE(box->text.endsWith(QStringLiteral("\r\n\r\n") + why))
            << box->text.toStdString();
        EXPECT_EQ(box->text.count(why), 1) << box->text.toStdString();
        expectNothingStoredOfClerksOwn();
    }
}

// The list's Delete whose reply is cut short after the server deleted the template: the box
// does not report the delete as refused, and the server no longer holds the template; one after
// it is not sent, and not reported as one that may have been made.
TEST_F(ExportTemplatesEndToEndTest, ADeleteWhoseAnswerNeverCameSaysItMayHaveBeenMade)
{
    constexpr std::uint8_t kDeleteRequest = 156;
    const auto version = invoiceAsClerk();
    ASSERT_TRUE(version);
    frmExportTemplateListLogic list;
    ASSERT_NO_FATAL_FAILURE(loadList(list, version));
    demo_->server().injectFault(
        testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kDeleteRequest));
    const std::optional<ui::MessageBoxRequest> box =
        list.Delete(QStringLiteral("Invoice amounts")).message;
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->text.contains(unansweredStoreSentence())) << box->text.toStdString();
    demo_->server().inspect(
        [&](testserver::ServerState& s) { EXPECT_EQ(stored(s, "Invoice amounts"), nullptr); });

    // A second Delete, over the version's connection the first lost, is never sent: its box
    // does not say the template may have been deleted.
    const std::optional<ui::MessageBoxRequest> again =
        list.Delete(QStringLiteral("Customers by region")).message;
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->text.contains(unansweredStoreSentence())) << again->text.toStdString();
    demo_->server().inspect(
        [&](testserver::ServerState& s) { EXPECT_NE(stored(s, "Customers by region"), nullptr); });
}

// Another user deletes a template while CLERK's template list shows it; CLERK's Delete is
// refused as one of a template the server does not hold: what CLERK wanted holds, so the entry
// goes and the box says another user deleted it. A delete refused of a template still stored
// keeps the entry, and a second Delete, once the server takes it, deletes it.
TEST_F(ExportTemplatesEndToEndTest, ADeleteOfATemplateDeletedElsewhereTakesItsEntryAndSaysSo)
{
    constexpr std::uint8_t kDeleteRequest = 156;
    const auto opened = listAsClerk(QStringLiteral("Invoice amounts"));
    ASSERT_TRUE(opened);
    frmExportTemplateList& list = *opened;
    QListWidget& names = list.lbxTemplateList();

    demo_->server().injectFault(testserver::Fault::answering(44).onOpcode(kDeleteRequest));
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    list.btnDelete_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_TRUE(boxes_->boxes()[1].text.startsWith(QStringLiteral("DeleteExportTemplate Failure")))
        << boxes_->boxes()[1].text.toStdString();
    EXPECT_GE(row(names, QStringLiteral("Invoice amounts")), 0) << "still stored: it stays";

    names.item(row(names, QStringLiteral("Invoice amounts")))->setSelected(true);
    eraseTemplate("Invoice amounts");
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    list.btnDelete_Click();
    ASSERT_EQ(boxes_->boxes().size(), 4u);
    EXPECT_EQ(boxes_->boxes()[3].text,
              QStringLiteral("The export template Invoice amounts no longer exists on the "
                             "server: another user has deleted it."));
    EXPECT_EQ(row(names, QStringLiteral("Invoice amounts")), -1);
    EXPECT_TRUE(list.ListChanged());
}

} // namespace
} // namespace desk::test

// The demo catalogue's whole tree, walked as a system administrator through QvLink itself
// against the stand-in server: every section expanded and shown, every report profile's
// versions, every group's profiles.
#include "desk/common/tests/DemoServer.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"

#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class TreeWalkTest : public MainWindowTest {
protected:
    static QStringList texts(const ui::TreeNode* node)
    {
        QStringList list;
        for (int i = 0; node && i < node->children(); ++i)
            list << node->child(i)->text();
        return list;
    }
    static ui::TreeNode* child(const ui::TreeNode* node, const QString& text)
    {
        for (int i = 0; node && i < node->children(); ++i)
            if (node->child(i)->text() == text) return node->child(i);
        return nullptr;
    }
    QStringList rows(const frmReportSelMain& window, int column = 0) const
    {
        QStringList list;
        for (int i = 1; i <= window.List().count(); ++i)
            list << (column ? window.List().item(i)->subItem(column)
                            : window.List().item(i)->text());
        return list;
    }
    static void click(frmReportSelMain& window, ui::TreeNode* node)
    {
        window.Tree().setSelectedItem(node);
        window.NodeClick(node);
    }

    DemoServer demo_;
};

TEST_F(TreeWalkTest, TheDemoCataloguesWholeTree)
{
    const auto window = load();
    auto demo = window->state().mServers.find(DemoServer::name());
    ASSERT_TRUE(demo);
    ASSERT_TRUE(demo_.logOn(*demo, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    window->serverTree().BuildServerTree(*demo);
    ui::TreeNode* server =
        window->Tree().find(window->serverTree().ServerKey(QStringLiteral("DEMO")));
    ASSERT_NE(server, nullptr);

    const QStringList profiles{"COMMISS", "DELIVER", "GLEDGER", "INVOICE", "OLDINV", "PAYROLL",
                               "SALESRP", "STAFF",   "STMTS",   "STOCK",   "TRIALBL"};
    ui::TreeNode* all = child(server, QStringLiteral("All Reports"));
    all->setExpanded(true);
    EXPECT_EQ(texts(all), profiles);
    click(*window, all);
    EXPECT_EQ(rows(*window), profiles);
    EXPECT_TRUE(rows(*window, 1).contains(QStringLiteral("Monthly payroll register")));

    for (const QString& profile : profiles) {
        SCOPED_TRACE(profile.toStdString());
        click(*window, child(all, profile));
        EXPECT_GE(window->List().count(), 2);
        EXPECT_LE(window->List().count(), 50) << "the retrieval limit";
        const QStringList numbers = rows(*window, 4);
        for (int i = 1; i < numbers.size(); ++i)
            EXPECT_GT(numbers[i - 1].compare(numbers[i]), 0) << "newest first";
        EXPECT_TRUE(window->lblList().text().startsWith(QStringLiteral(" Contents of: ") + profile +
                                                        QStringLiteral(" - ")));
    }

    ui::TreeNode* groups = child(server, QStringLiteral("Report Groups"));
    groups->setExpanded(true);
    EXPECT_EQ(texts(groups), (QStringList{"ARCHIVE", "FINANCE", "HR", "OPERATNS", "SALES"}));
    const std::pair<const char*, QStringList> members[] = {
        {"ARCHIVE", {"OLDINV"}},
        {"FINANCE", {"GLEDGER", "INVOICE", "PAYROLL", "STMTS", "TRIALBL"}},
        {"HR", {"PAYROLL", "STAFF"}},
        {"OPERATNS", {"DELIVER", "STOCK"}},
        {"SALES", {"COMMISS", "INVOICE", "SALESRP", "STMTS"}},
    };
    for (const auto& [group, expected] : members) {
        SCOPED_TRACE(group);
        ui::TreeNode* node = child(groups, QString::fromLatin1(group));
        node->setExpanded(true);
        EXPECT_EQ(texts(node), expected);
        click(*window, node);
        EXPECT_EQ(rows(*window), expected);
        click(*window, node->firstChild());
        EXPECT_GE(window->List().count(), 2) << "a profile's versions from its group";
    }

    const std::pair<const char*, QStringList> sections[] = {
        {"Master Indexes", {"CUSTNO", "REGION"}},
        {"Custom Indexes", {"101"}},
        {"Import Profiles", {"INVIMP", "PAYIMP", "STKIMP"}},
    };
    for (const auto& [name, expected] : sections) {
        SCOPED_TRACE(name);
        click(*window, child(server, QString::fromLatin1(name)));
        EXPECT_EQ(rows(*window), expected);
    }
    click(*window, child(server, QStringLiteral("User Profiles")));
    EXPECT_EQ(window->List().count(), 8);
    EXPECT_TRUE(rows(*window).contains(QStringLiteral("CLERK")));
    ui::TreeNode* security = child(server, QStringLiteral("Security Groups"));
    click(*window, child(security, QStringLiteral("Page Access Groups")));
    EXPECT_EQ(rows(*window), QStringList{"PAYVIEW"});
    EXPECT_EQ(rows(*window, 1), QStringList{"Payroll readers"});
    click(*window, child(security, QStringLiteral("User Access Groups")));
    EXPECT_EQ(rows(*window), QStringList{"LEADS"});
    click(*window, child(server, QStringLiteral("Command Security")));
    EXPECT_EQ(window->List().count(), 4);
    EXPECT_TRUE(boxes_->boxes().empty());
}

} // namespace
} // namespace desk::test

#pragma once
// A main window whose server SERVER1 is logged on through a fake Client that serves a
// small catalogue (the script's), and helpers to reach nodes and read the list.
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace desk::test {

class CatalogueTest : public MainWindowTest {
protected:
    CatalogueTest()
    {
        registerServer(QStringLiteral("SERVER1"));
        script_->user = QStringLiteral("ADMIN");
        script_->profiles = {{"GLEDGER", "General ledger"},
                             {"INVOICE", "Customer invoice register"},
                             {"PAYROLL", "Payroll register"}};
        script_->groups = {{"FINANCE", {"GLEDGER", "INVOICE"}}, {"HR", {"PAYROLL"}}};
    }

    // Loads the window and logs SERVER1 on at a level.
    void logOn(std::int32_t level)
    {
        script_->level = level;
        window_ = load();
        server_ = window_->state().mServers.find(QStringLiteral("SERVER1"));
        server_->setServerConnection(fakeClient());
        window_->serverTree().BuildServerTree(*server_);
        script_->calls.clear();
    }

    QString serverKey() const
    {
        return window_->serverTree().ServerKey(server_ ? server_->Name()
                                                       : QStringLiteral("SERVER1"));
    }
    // A child of the server node by its text, or of another node.
    ui::TreeNode* child(const ui::TreeNode* parent, const QString& text) const
    {
        for (int i = 0; parent && i < parent->children(); ++i)
            if (parent->child(i)->text() == text) return parent->child(i);
        return nullptr;
    }
    ui::TreeNode* serverNode() const { return window_->Tree().find(serverKey()); }
    ui::TreeNode* section(const char* text) const
    {
        return child(serverNode(), QString::fromLatin1(text));
    }

    void click(ui::TreeNode* node)
    {
        window_->Tree().setSelectedItem(node);
        window_->NodeClick(node);
    }

    static QStringList texts(const ui::TreeNode* node)
    {
        QStringList list;
        for (int i = 0; node && i < node->children(); ++i)
            list << node->child(i)->text();
        return list;
    }
    QStringList rows(int column = 0) const
    {
        QStringList list;
        const ui::ListView& view = window_->List();
        for (int i = 1; i <= view.count(); ++i)
            list << (column == 0 ? view.item(i)->text() : view.item(i)->subItem(column));
        return list;
    }
    ui::ListItem* row(const QString& text) const
    {
        const ui::ListView& view = window_->List();
        for (int i = 1; i <= view.count(); ++i)
            if (view.item(i)->text() == text) return view.item(i);
        return nullptr;
    }
    // Clicks a row as the list's ItemClick does.
    void clickRow(const QString& text)
    {
        ui::ListItem* item = row(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        window_->List().setSelectedItem(item);
        window_->treeEvents().ListItemClick(item);
    }

    std::unique_ptr<frmReportSelMain> window_;
    std::shared_ptr<clsServer> server_;
};

} // namespace desk::test

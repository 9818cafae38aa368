#include "desk/mainwin/ListPane.h"

#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/ServerTree.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TreeView.h"

#include <QLabel>

#include <array>
#include <initializer_list>

namespace desk {

namespace {

struct Column {
    const char* text;
    double width;
    ui::ColumnAlignment alignment = ui::ColumnAlignment::Left;
};

struct KindColumns {
    const QString& tag;
    std::initializer_list<Column> columns;
};

const std::array<KindColumns, 14>& columnTable()
{
    using A = ui::ColumnAlignment;
    static const std::array<KindColumns, 14> table{{
        {kinds::Network, {{"Name", 2000}}},
        {kinds::Server, {{"Name", 2000}}},
        {kinds::AllReports, {{"Name", 1500}, {"Description", 2000}}},
        {kinds::ReportGroups, {{"Name", 1500}}},
        {kinds::Group, {{"Name", 1500}, {"Description", 2000}}},
        {kinds::Report,
         {{"Catalog Date & Time", 2000},
          {"Info Field 1", 1300},
          {"Info Field 2", 1300},
          {"Size", 1300, A::Right},
          {"Version", 1000, A::Right}}},
        {kinds::MasterIndexTree, {{"Name", 1500}}},
        {kinds::CustomIndexTree, {{"Id", 600}, {"Script", 3000}}},
        {kinds::ImportProfileTree, {{"Name", 1500}}},
        {kinds::UserTree, {{"UserID", 1600}, {"Name", 2000}}},
        {kinds::CommandSecurity, {{"Security Settings", 3300}}},
        {kinds::SecurityGroups, {{"Name", 2000}}},
        {kinds::PageAccessGroupsTree, {{"Name", 1500}, {"Description", 2000}}},
        {kinds::UserAccessGroupsTree, {{"Name", 1500}, {"Description", 2000}}},
    }};
    return table;
}

} // namespace

void ListPane::SetColumnHeaders(const QString& tag)
{
    List_.clearColumns();
    for (const KindColumns& kind : columnTable()) {
        if (!kinds::same(kind.tag, tag)) continue;
        for (const Column& column : kind.columns)
            List_.addColumn(QString::fromLatin1(column.text), column.width, column.alignment);
        return;
    }
}

void ListPane::rowsFromChildren(const ui::TreeNode* node)
{
    for (const ui::TreeNode* child = node->firstChild(); child; child = child->nextSibling()) {
        ui::ListItem* row = List_.add(QString(), child->text(), child->imageKey());
        row->tag = child->tag;
    }
}

void ListPane::sortByKind(const QString& tag)
{
    if (const ListSortEntry* sort = state_.SortOf(tag)) {
        List_.setSortKey(sort->SortKey);
        List_.setSortOrder(sort->SortOrder);
    }
    List_.setSorted(true);
}

void ListPane::caption(const ui::TreeNode* node)
{
    lblList_.setText(QStringLiteral(" Contents of: ") + node->text());
}

void ListPane::RefreshList(ui::TreeNode* node)
{
    List_.setMultiSelect(false);
    List_.removeAll();
    state_.mCurrentServer = nullptr;
    List_.setSorted(false);
    if (!node) return;
    SetColumnHeaders(node->tag);

    const QString& tag = node->tag;
    if (kinds::same(tag, kinds::Network)) {
        if (node->children() == 0) tree_.RefreshNetworkNode();
        rowsFromChildren(node);
        if (state_.mUserIDPanel) state_.mUserIDPanel->setText(QString());
        sortByKind(tag);
        caption(node);
    } else if (kinds::same(tag, kinds::Server)) {
        state_.mCurrentServer = state_.mServers.find(node->text());
        if (state_.mUserIDPanel) state_.mUserIDPanel->setText(QString());
        if (state_.mCurrentServer && state_.mCurrentServer->LoggedOn()) {
            rowsFromChildren(node);
            if (state_.mUserIDPanel) state_.mUserIDPanel->setText(state_.mCurrentServer->userID());
        }
        List_.setSorted(false);
        caption(node);
    } else if (kinds::same(tag, kinds::CommandSecurity)) {
        state_.mCurrentServer = tree_.ServerOfNode(node);
        rowsFromChildren(node);
        caption(node);
    } else if (kinds::same(tag, kinds::SecurityGroups)) {
        state_.mCurrentServer = tree_.ServerOfNode(node);
        rowsFromChildren(node);
        if (state_.mUserIDPanel && state_.mCurrentServer)
            state_.mUserIDPanel->setText(state_.mCurrentServer->userID());
        List_.setSorted(false);
        caption(node);
    }
    // The lists of the other kinds come from the server's report, index, import, user and
    // access group commands, which this window does not offer yet.

    List_.viewport()->update();
    if (state_.mItemCountPanel)
        state_.mItemCountPanel->setText(QString::number(List_.count()) +
                                        QStringLiteral(" item(s)"));
}

} // namespace desk

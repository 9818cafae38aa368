#include "desk/mainwin/ListPane.h"

#include "desk/mainwin/ListFailure.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/ServerTree.h"
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/VersionRows.h"
#include "desk/server/MainLists.h"
#include "desk/server/clsServer.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Settings.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TreeView.h"

#include <QLabel>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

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

double ListPane::WidestColumns()
{
    double widest = 0;
    for (const KindColumns& kind : columnTable()) {
        double width = 0;
        for (const Column& column : kind.columns)
            width += column.width;
        widest = std::max(widest, width);
    }
    return widest;
}

namespace {

QString trimmedEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

// One server enumeration of names: the list, and what its rows look like.
struct NameList {
    const QString& node;
    const char* what; // the list's name in the box that says it could not be read
    const QString& rowTag;
    const char* icon;
    bool secondColumn;
    NamedList list;
};

const std::array<NameList, 5>& nameLists()
{
    static const std::array<NameList, 5> lists{{
        {kinds::MasterIndexTree, "master indexes", kinds::MasterIndex, "MasterIndex", false,
         NamedList::MasterIndexes},
        {kinds::ImportProfileTree, "import profiles", kinds::ImportProfile, "ImportProfile", false,
         NamedList::ImportProfiles},
        {kinds::UserTree, "user profiles", kinds::User, "User", true, NamedList::UserIds},
        {kinds::PageAccessGroupsTree, "page access groups", kinds::PageAccessGroup,
         "Data Access Group", true, NamedList::PageAccessGroups},
        {kinds::UserAccessGroupsTree, "user access groups", kinds::UserAccessGroup,
         "User Access Group", true, NamedList::UserAccessGroups},
    }};
    return lists;
}

// The rows the server listed; a list that could not be read whole throws ListFailure.
template <class Row> const std::vector<Row>& whole(const ListRead<Row>& read)
{
    if (read.failure) throw ListFailure{*read.failure};
    return read.rows;
}

const QString kEmpty = QStringLiteral("Empty");
const QString kRetrievalLimit = QStringLiteral("RetrievalLimit");

} // namespace

namespace {

// The readers make the rows of what the server lists in a batch, which joins the list only
// once the whole list has been read. They throw ListFailure for a call that failed outright:
// it read nothing, and is no end of the list.

// A row made in the batch; none when the list refuses it (a key an earlier row holds, such
// as a custom index id an earlier profile listed: the first row stays).
ui::ListItem* rowOf(ui::RowBatch& rows, const QString& key, const QString& text,
                    const QString& icon, const QString& tag)
{
    try {
        ui::ListItem* row = rows.add(key, {text}, icon);
        row->tag = tag;
        return row;
    } catch (const ui::ControlError&) {
        return nullptr;
    }
}

void readNames(const NameList& list, const clsServer& server, ui::RowBatch& rows)
{
    const ListRead<ListedName> read = namesListed(server, list.list);
    const QString icon = QString::fromLatin1(list.icon);
    for (const ListedName& name : whole(read)) {
        ui::ListItem* row = rowOf(rows, QString(), trimmedEnd(name.name), icon, list.rowTag);
        if (row && list.secondColumn) row->setSubItem(1, name.second);
    }
}

void readVersions(const clsServer& server, const QString& report, std::int32_t limit,
                  ui::RowBatch& rows)
{
    const ListRead<ListedVersionRow> read = versionsListed(server, report, limit);
    for (const ListedVersionRow& version : whole(read)) {
        const versions::VersionStamp stamp{version.catalogDate, version.catalogTime};
        try {
            ui::ListItem* row = versions::addVersionRow(
                rows,
                {versions::CatalogDateTime(stamp.catalogDate, stamp.catalogTime),
                 version.reportDate, version.reportTime},
                {version.number, version.size}, stamp);
            row->tag = kinds::Version;
        } catch (const ui::ControlError&) {
            // A row the list refuses is left out, as any other.
        }
    }
}

void readCustomIndexes(const clsServer& server, ui::RowBatch& rows)
{
    const ListRead<ListedCustomIndex> read = customIndexesListed(server);
    for (const ListedCustomIndex& index : whole(read))
        if (ui::ListItem* row = rowOf(rows, QStringLiteral("ID") + index.id, index.id,
                                      QStringLiteral("MasterIndex"), kinds::CustomIndex))
            row->setSubItem(1, trimmedEnd(index.text));
}

} // namespace

void ListPane::SetColumnHeaders(const QString& tag)
{
    List_.clearColumns();
    // Sizes and version numbers sort by the values their rows hold; every other column by
    // its text.
    if (kinds::same(tag, kinds::Report)) {
        List_.setColumnSortRole(versions::kSizeColumn, versions::kSizeRole);
        List_.setColumnSortRole(versions::kVersionColumn, versions::kNumberRole);
    }
    for (const KindColumns& kind : columnTable()) {
        if (!kinds::same(kind.tag, tag)) continue;
        for (const Column& column : kind.columns)
            List_.addColumn(QString::fromLatin1(column.text), column.width, column.alignment);
        return;
    }
}

void ListPane::rowsFromChildren(const ui::TreeNode* node, bool withDescription)
{
    for (int i = 0; i < node->children(); ++i) {
        const ui::TreeNode* child = node->child(i);
        ui::ListItem* row = List_.add(QString(), child->text(), child->imageKey());
        row->tag = child->tag;
        if (withDescription)
            row->setSubItem(1,
                            state_.ProfileDescription(state_.mCurrentServer.get(), child->text()));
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

void ListPane::setUserPanel(const QString& text)
{
    if (state_.mUserIDPanel) state_.mUserIDPanel->setText(text);
}

void ListPane::fillPlaceholder(ui::TreeNode* node)
{
    if (!ServerTree::HoldsPlaceholder(node)) return;
    const clsServer* server = state_.mCurrentServer.get();
    if (kinds::same(node->tag, kinds::AllReports))
        refresh_.RefreshAllReportsNode(server);
    else if (kinds::same(node->tag, kinds::ReportGroups))
        refresh_.RefreshReportGroupsNode(server);
    else if (kinds::same(node->tag, kinds::Group))
        (void)refresh_.RefreshReportGroup(server, node->text());
}

void ListPane::RefreshList(ui::TreeNode* node)
{
    // What the server lists for the node is read whole before the pane changes. When it
    // cannot be, the user is told: a refill of the node the list shows keeps its rows until
    // one succeeds; another node shows none, as the box said.
    const bool fromServer = node && listsFromServer(node->tag);
    std::optional<ui::RowBatch> listed =
        fromServer ? readServerList(*node) : std::optional<ui::RowBatch>();
    if (fromServer && !listed && shownKey_ && kinds::same(*shownKey_, node->key())) return;
    shownKey_.reset();
    List_.setMultiSelect(false);
    List_.removeAll();
    // The rows are gone: no reference to one of them is kept.
    state_.mCurrentItem = nullptr;
    state_.mCurrentServer = nullptr;
    List_.setSorted(false);
    if (!node) return;
    SetColumnHeaders(node->tag);

    const QString tag = node->tag;
    if (kinds::same(tag, kinds::Network)) {
        if (node->children() == 0) tree_.RefreshNetworkNode();
        rowsFromChildren(node, false);
        setUserPanel(QString());
        sortByKind(tag);
        caption(node);
    } else if (kinds::same(tag, kinds::Server)) {
        state_.mCurrentServer = state_.mServers.find(node->text());
        setUserPanel(QString());
        if (state_.mCurrentServer && state_.mCurrentServer->LoggedOn()) {
            rowsFromChildren(node, false);
            setUserPanel(state_.mCurrentServer->userID());
        }
        List_.setSorted(false);
        caption(node);
    } else if (kinds::same(tag, kinds::AllReports) || kinds::same(tag, kinds::ReportGroups) ||
               kinds::same(tag, kinds::Group)) {
        state_.mCurrentServer = tree_.ServerOfNode(node);
        const bool group = kinds::same(tag, kinds::Group);
        if (group) state_.mstrGroupName = node->text();
        // A group that lists nothing refreshes its whole server, which takes the group's
        // node away when the server no longer lists the group: the node is looked for again
        // under its parent before it is read.
        ui::TreeNode* parent = node->parentNode();
        fillPlaceholder(node);
        if (parent && parent->indexOfChild(node) < 0) node = nullptr;
        // An empty node is captioned too, so the label never names the node shown before. A
        // node whose list could not be read keeps its placeholder, which is no row.
        if (node && node->children() > 0 && !ServerTree::HoldsPlaceholder(node)) {
            rowsFromChildren(node, !kinds::same(tag, kinds::ReportGroups));
            sortByKind(tag);
        }
        if (node) caption(node);
    } else if (kinds::same(tag, kinds::Report)) {
        state_.mCurrentServer = tree_.ServerOfNode(node);
        state_.mstrGroupName = node->parentNode() ? node->parentNode()->text() : QString();
        state_.mstrReportName = node->text();
        state_.mstrRptProfileName = node->text();
        if (listed) List_.add(std::move(*listed));
        sortByKind(tag);
        List_.setMultiSelect(true);
        lblList_.setText(QStringLiteral(" Contents of: ") + node->text() + QStringLiteral(" - ") +
                         state_.ProfileDescription(state_.mCurrentServer.get(), node->text()));
    } else if (kinds::same(tag, kinds::CustomIndexTree)) {
        state_.mCurrentServer = tree_.ServerOfNode(node);
        if (listed) List_.add(std::move(*listed));
        sortByKind(tag);
        caption(node);
    } else if (kinds::same(tag, kinds::CommandSecurity)) {
        state_.mCurrentServer = tree_.ServerOfNode(node);
        rowsFromChildren(node, false);
        caption(node);
    } else if (kinds::same(tag, kinds::SecurityGroups)) {
        state_.mCurrentServer = tree_.ServerOfNode(node);
        rowsFromChildren(node, false);
        if (state_.mCurrentServer) setUserPanel(state_.mCurrentServer->userID());
        List_.setSorted(false);
        caption(node);
    } else {
        for (const NameList& list : nameLists()) {
            if (!kinds::same(tag, list.node)) continue;
            state_.mCurrentServer = tree_.ServerOfNode(node);
            if (listed) List_.add(std::move(*listed));
            sortByKind(tag);
            caption(node);
            break;
        }
    }

    // A column is never narrower than what its rows show (an id beside its picture).
    List_.fitColumnsToTexts();
    List_.viewport()->update();
    ShowItemCount();
    if (node) shownKey_ = node->key();
}

void ListPane::ShowItemCount()
{
    if (state_.mItemCountPanel)
        state_.mItemCountPanel->setText(QString::number(List_.count()) +
                                        QStringLiteral(" item(s)"));
}

bool ListPane::listsFromServer(const QString& tag)
{
    if (kinds::same(tag, kinds::Report) || kinds::same(tag, kinds::CustomIndexTree)) return true;
    return std::any_of(nameLists().begin(), nameLists().end(),
                       [&](const NameList& list) { return kinds::same(tag, list.node); });
}

std::optional<ui::RowBatch> ListPane::readServerList(const ui::TreeNode& node)
{
    const std::shared_ptr<clsServer> server = tree_.ServerOfNode(&node);
    ui::RowBatch rows(List_);
    if (!server || !server->ServerConnection()) return rows;
    QString what;
    try {
        if (kinds::same(node.tag, kinds::Report)) {
            what = QStringLiteral("versions of report profile ") + node.text();
            readVersions(*server, node.text(), RetrievalLimitOf(server->Name(), node.text()), rows);
            // The list read whole shows what became of each change whose answer never came.
            std::erase_if(state_.mVersionsUnanswered,
                          [&](const auto& noted) { return noted.first == node.text(); });
            return rows;
        }
        if (kinds::same(node.tag, kinds::CustomIndexTree)) {
            what = QStringLiteral("custom indexes");
            readCustomIndexes(*server, rows);
            return rows;
        }
        for (const NameList& list : nameLists()) {
            if (!kinds::same(node.tag, list.node)) continue;
            what = QString::fromLatin1(list.what);
            readNames(list, *server, rows);
            return rows;
        }
    } catch (const ListFailure& failure) {
        ShowListFailure(*server, what, failure, &List_);
        return std::nullopt;
    }
    return rows;
}

std::int32_t ListPane::RetrievalLimitOf(const QString& serverName, const QString& reportName)
{
    QString limit = ui::GetSetting(serverName + QStringLiteral("\\Reports\\") + reportName,
                                   kRetrievalLimit, kEmpty);
    if (kinds::same(limit, kEmpty))
        limit = ui::GetSetting(serverName + QStringLiteral("\\AllReports"), kRetrievalLimit,
                               QStringLiteral("50"));
    return versions::RetrievalLimit(limit);
}

} // namespace desk

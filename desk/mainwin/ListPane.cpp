#include "desk/mainwin/ListPane.h"

#include "desk/common/AutomationText.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/ServerTree.h"
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/VersionRows.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Settings.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TreeView.h"

#include <QLabel>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace desk {

namespace {

using com::HRESULT;
using com::Variant;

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

// A call that fails outright ends its list as a negative status does; what was listed
// before stays. The status is read by reference, after the call has set it.
std::int32_t statusOf(HRESULT hr, const std::int32_t& istat)
{
    return win::FAILED(hr) ? -1 : istat;
}

// One server enumeration of names: the calls, and what its rows look like.
struct NameList {
    const QString& node;
    const QString& rowTag;
    const char* icon;
    bool secondColumn;
    HRESULT(*call)
    (qvlink::IClient&, bool first, Variant& name, Variant& second, std::int32_t& istat);
};

const std::array<NameList, 5>& nameLists()
{
    static const std::array<NameList, 5> lists{{
        {kinds::MasterIndexTree, kinds::MasterIndex, "MasterIndex", false,
         [](qvlink::IClient& c, bool first, Variant& name, Variant&, std::int32_t& istat) {
             return first ? c.GetFirstMasterIndex(&name, &istat)
                          : c.GetNextMasterIndex(&name, &istat);
         }},
        {kinds::ImportProfileTree, kinds::ImportProfile, "ImportProfile", false,
         [](qvlink::IClient& c, bool first, Variant& name, Variant&, std::int32_t& istat) {
             return first ? c.GetFirstImportProfile(&name, &istat)
                          : c.GetNextImportProfile(&name, &istat);
         }},
        {kinds::UserTree, kinds::User, "User", true,
         [](qvlink::IClient& c, bool first, Variant& id, Variant& name, std::int32_t& istat) {
             return first ? c.GetFirstUserID(&id, &name, &istat)
                          : c.GetNextUserID(&id, &name, &istat);
         }},
        {kinds::PageAccessGroupsTree, kinds::PageAccessGroup, "Data Access Group", true,
         [](qvlink::IClient& c, bool first, Variant& name, Variant& text, std::int32_t& istat) {
             return first ? c.GetFirstSecurityGroupName(&name, &text, &istat)
                          : c.GetNextSecurityGroupName(&name, &text, &istat);
         }},
        {kinds::UserAccessGroupsTree, kinds::UserAccessGroup, "User Access Group", true,
         [](qvlink::IClient& c, bool first, Variant& name, Variant& text, std::int32_t& istat) {
             return first ? c.GetFirstSupervisorGroupName(&name, &text, &istat)
                          : c.GetNextSupervisorGroupName(&name, &text, &istat);
         }},
    }};
    return lists;
}

QString bstrText(com::BSTR value)
{
    const std::u16string_view view = com::bstrView(value);
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

// A text property of a version; "" when it cannot be read.
QString versionText(qvlink::IReportCatalog& version,
                    HRESULT (qvlink::IReportCatalog::*get)(com::BSTR*))
{
    com::Bstr value;
    if (win::FAILED((version.*get)(value.out()))) return {};
    return bstrText(value.get());
}

const QString kEmpty = QStringLiteral("Empty");
const QString kRetrievalLimit = QStringLiteral("RetrievalLimit");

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
        if (state_.mCurrentServer) listVersions(*state_.mCurrentServer);
        sortByKind(tag);
        List_.setMultiSelect(true);
        lblList_.setText(QStringLiteral(" Contents of: ") + node->text() + QStringLiteral(" - ") +
                         state_.ProfileDescription(state_.mCurrentServer.get(), node->text()));
    } else if (kinds::same(tag, kinds::CustomIndexTree)) {
        state_.mCurrentServer = tree_.ServerOfNode(node);
        if (state_.mCurrentServer) listCustomIndexes(*state_.mCurrentServer);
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
            if (state_.mCurrentServer) listNames(tag, *state_.mCurrentServer);
            sortByKind(tag);
            caption(node);
            break;
        }
    }

    // A column is never narrower than what its rows show (an id beside its picture).
    List_.fitColumnsToTexts();
    List_.viewport()->update();
    ShowItemCount();
}

void ListPane::ShowItemCount()
{
    if (state_.mItemCountPanel)
        state_.mItemCountPanel->setText(QString::number(List_.count()) +
                                        QStringLiteral(" item(s)"));
}

bool ListPane::listNames(const QString& tag, const clsServer& server)
{
    qvlink::IClient* client = server.ServerConnection();
    for (const NameList& list : nameLists()) {
        if (!kinds::same(tag, list.node)) continue;
        if (!client) return true;
        Variant name;
        Variant second;
        std::int32_t istat = -1;
        for (bool first = true;; first = false) {
            name.clear();
            second.clear();
            istat = -1;
            if (statusOf(list.call(*client, first, name, second, istat), istat) < 0) break;
            ui::ListItem* row =
                List_.add(QString(), trimmedEnd(textOf(name)), QString::fromLatin1(list.icon));
            row->tag = list.rowTag;
            if (list.secondColumn) row->setSubItem(1, textOf(second));
        }
        return true;
    }
    return false;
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

void ListPane::listVersions(const clsServer& server)
{
    const std::int32_t limit = RetrievalLimitOf(server.Name(), state_.mstrReportName);
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return;
    Variant version;
    std::int32_t istat = -1;
    std::int32_t rc = statusOf(
        client->GetLastVersion(toBstr(state_.mstrReportName).get(), &version, &istat), istat);
    for (std::int32_t counter = 0; rc >= 0 && counter < limit; ++counter) {
        com::ComPtr<qvlink::IReportCatalog> catalog;
        if (version.vt == com::VT_DISPATCH && version.pdispVal &&
            win::SUCCEEDED(version.pdispVal->QueryInterface(com::uuidof<qvlink::IReportCatalog>(),
                                                            catalog.outVoid())) &&
            catalog) {
            std::int32_t number = 0;
            (void)catalog->get_Version(&number);
            ui::ListItem* row = versions::addVersionRow(
                List_,
                {versions::CatalogDateTime(
                     versionText(*catalog, &qvlink::IReportCatalog::get_CatalogDate),
                     versionText(*catalog, &qvlink::IReportCatalog::get_CatalogTime)),
                 versionText(*catalog, &qvlink::IReportCatalog::get_ReportDate),
                 versionText(*catalog, &qvlink::IReportCatalog::get_ReportTime)},
                {number, versionSizeOf(*catalog)});
            row->tag = kinds::Version;
        }
        version.clear();
        istat = -1;
        rc = statusOf(client->GetPrevVersion(&version, &istat), istat);
    }
}

void ListPane::listCustomIndexes(const clsServer& server)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return;
    std::vector<QString> profiles;
    Variant name;
    Variant description;
    std::int32_t istat = -1;
    for (std::int32_t rc = statusOf(
             client->GetFirstReportProfile(toBstr(QString()).get(), &name, &description, &istat),
             istat);
         rc >= 0; rc = statusOf(client->GetNextReportProfile(&name, &description, &istat), istat)) {
        profiles.push_back(textOf(name));
        name.clear();
        description.clear();
        istat = -1;
    }
    for (const QString& profile : profiles) {
        Variant id;
        Variant text;
        Variant table;
        Variant fields;
        Variant orderBy;
        istat = -1;
        if (win::FAILED(client->GetCIDInfoReport(toBstr(trimmedEnd(profile).trimmed()).get(), &id,
                                                 &text, &table, &fields, &orderBy, &istat)) ||
            istat != 0)
            continue;
        const QString idText = textOf(id);
        try {
            ui::ListItem* row =
                List_.add(QStringLiteral("ID") + idText, idText, QStringLiteral("MasterIndex"));
            row->setSubItem(1, trimmedEnd(textOf(text)));
            row->tag = kinds::CustomIndex;
        } catch (const ui::ControlError&) {
            // An id an earlier profile listed already: the first profile's row stays.
        }
    }
}

} // namespace desk

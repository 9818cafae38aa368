#pragma once
// QvDesk's main window: the server tree on the left and the list pane on the right, on
// either side of the QvSash splitter, a toolbar above and a status bar below, as laid out
// in frmReportSelMain.ui. The window is thin: the tree's model is ServerTree and its
// refresh TreeRefresh, the list's contents ListPane, the events of both TreeEvents, the
// menus PopupMenus and the commands of their items (ServerCommands, RefreshCommands,
// ReportCommands, VersionCommands, IndexCommands, UserCommands, ImportAndAccessCommands,
// ProfileCommands; LogonCommands withholds those that go over a lost logon),
// the toolbar ToolbarCommands, Print List PrintList, its stored place and bars
// MainWindowSettings, and the state they share the MainState record. Load runs in the
// constructor, so tests drive the window without showing it.
#include "desk/mainwin/ImportAndAccessCommands.h"
#include "desk/mainwin/IndexCommands.h"
#include "desk/mainwin/ListPane.h"
#include "desk/mainwin/LogonCommands.h"
#include "desk/mainwin/MainState.h"
#include "desk/mainwin/PopupMenus.h"
#include "desk/mainwin/PrintList.h"
#include "desk/mainwin/ProfileCommands.h"
#include "desk/mainwin/RefreshCommands.h"
#include "desk/mainwin/ReportCommands.h"
#include "desk/mainwin/ServerCommands.h"
#include "desk/mainwin/ServerTree.h"
#include "desk/mainwin/ToolbarCommands.h"
#include "desk/mainwin/TreeEvents.h"
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/UserCommands.h"
#include "desk/mainwin/VersionCommands.h"
#include "desk/server/ReportOpeners.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/ImageList.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;

namespace com {
struct IDispatch;
}

namespace ui {
class ListView;
class Menus;
class StatusBar;
class ToolBar;
class TreeNode;
class TreeView;
} // namespace ui

namespace Ui {
class frmReportSelMain;
}

namespace desk {

class WindowMenu;

class frmReportSelMain : public QMainWindow {
public:
    frmReportSelMain();
    ~frmReportSelMain() override;

    // The window's own events; the toolkit raises them, tests call them directly.
    void Activate();
    void Resize();
    // False when a window the user chose to keep (Cancel to its question) keeps the program
    // running: nothing has then been ended.
    [[nodiscard]] bool Unload();

    // Runs a command of a menu, the toolbar, a key or the mouse: an error it lets out is
    // shown in a box and the window goes on.
    void RunCommand(const std::function<void()>& command);

    // The Tree's NodeClick handling: makes the node current and refills the caption and
    // the list when the list shows another node.
    void NodeClick(ui::TreeNode* node) { treeEvents_->NodeClick(node); }
    // Empties mstrListKey and runs NodeClick for the node, so that the list is filled
    // again; RefillSelectedNode does it for the tree's selected node, which becomes the
    // current node.
    void RefillList(ui::TreeNode* node);
    void RefillSelectedNode();
    void SetCaptionFromNode(const ui::TreeNode* node);
    // The Tree's MouseDown (a right press selects the node and shows its pop-up menu) and
    // DblClick (a server that is not logged on logs on).
    void TreeMouseDown(std::int16_t button, double x, double y)
    {
        treeEvents_->TreeMouseDown(button, x, y);
    }
    void TreeDblClick() { treeEvents_->TreeDblClick(); }
    // Sets the pop-up menu of a node kind and shows it; kinds without one show nothing.
    void ShowPopupMenu(const QString& tag) { popupMenus_->ShowPopupMenu(tag); }
    void SetFileMenu() { popupMenus_->SetFileMenu(); }
    [[nodiscard]] QString CurrentSelectionKind() const
    {
        return treeEvents_->CurrentSelectionKind();
    }
    [[nodiscard]] std::int16_t SelectedItemCount() const
    {
        return treeEvents_->SelectedItemCount();
    }

    // View and Help menu commands.
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuHelpQuivraHelp_Click();
    void mnuHelpContentsAndIndex_Click();
    void mnuHelpAboutQvDesk_Click();
    void mnuFileExit_Click();

    // Report windows: opening a version, a version at a page, the definition of a report
    // profile. A version row's double-click and Enter open through OpenReport, which hands
    // the request on whole with the window's mouse pointer.
    void OpenReport(OpenVersionRequest request);
    void OpenReportCustomIndex(const std::shared_ptr<clsServer>& server, const QString& reportName,
                               std::int32_t version, std::int32_t pageNumber);
    void DefineNewReportProfile(const std::shared_ptr<clsServer>& server, const QString& sampleName,
                                std::int32_t sampleVersion);
    void EditReportProfileDefinition(const std::shared_ptr<clsServer>& server,
                                     const QString& sampleName, std::int32_t sampleVersion,
                                     const QString& profileName);
    // The Window menu.
    WindowMenu& windowMenu() const { return *windowMenu_; }

    MainState& state() { return state_; }
    ServerTree& serverTree() { return *serverTree_; }
    TreeRefresh& treeRefresh() { return *treeRefresh_; }
    ListPane& listPane() { return *listPane_; }
    TreeEvents& treeEvents() { return *treeEvents_; }
    PopupMenus& popupMenus() { return *popupMenus_; }
    ToolbarCommands& toolbarCommands() { return *toolbarCommands_; }
    PrintList& printList() { return *printList_; }
    ServerCommands& serverCommands() { return *serverCommands_; }
    ReportCommands& reportCommands() { return *reportCommands_; }
    VersionCommands& versionCommands() { return *versionCommands_; }
    LogonCommands& logonCommands() { return *logonCommands_; }
    IndexCommands& indexCommands() { return *indexCommands_; }
    UserCommands& userCommands() { return *userCommands_; }
    ImportAndAccessCommands& importAndAccessCommands() { return *importAndAccessCommands_; }
    ProfileCommands& profileCommands() { return *profileCommands_; }
    ui::TreeView& Tree() const { return *Tree_; }
    ui::ListView& List() const { return *List_; }
    QLabel& lblList() const { return *lblList_; }
    QWidget& picList() const { return *picList_; }
    QWidget& QvSash1() const { return *sashWidget_; }
    ui::ToolBar& Toolbar() const { return *Toolbar_; }
    ui::StatusBar& Statusbar() const { return *Statusbar_; }
    ui::Menus& menus() const { return *menus_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createPopupMenus();
    void connectEvents();
    void createWindowMenu();
    void hostPanes();
    void FitFirstRunTree();
    void FitFirstRunWidth();
    void Load();

    std::unique_ptr<Ui::frmReportSelMain> ui_;
    ui::ImageList ToolBarImageList_;
    ui::ImageList TreeImageList_;
    MainState state_;
    ui::TreeView* Tree_ = nullptr;
    QWidget* picList_ = nullptr;
    QLabel* lblList_ = nullptr;
    ui::ListView* List_ = nullptr;
    ui::ToolBar* Toolbar_ = nullptr;
    ui::StatusBar* Statusbar_ = nullptr;
    QWidget* sashWidget_ = nullptr;
    std::unique_ptr<ui::Menus> menus_;
    std::unique_ptr<ServerTree> serverTree_;
    std::unique_ptr<TreeRefresh> treeRefresh_;
    std::unique_ptr<ListPane> listPane_;
    std::unique_ptr<TreeEvents> treeEvents_ = std::make_unique<TreeEvents>(*this);
    std::unique_ptr<PopupMenus> popupMenus_ = std::make_unique<PopupMenus>(*this);
    std::unique_ptr<ToolbarCommands> toolbarCommands_ = std::make_unique<ToolbarCommands>(*this);
    std::unique_ptr<PrintList> printList_ = std::make_unique<PrintList>(*this);
    std::unique_ptr<RefreshCommands> refreshCommands_ = std::make_unique<RefreshCommands>(*this);
    std::unique_ptr<ServerCommands> serverCommands_;
    std::unique_ptr<ReportCommands> reportCommands_ = std::make_unique<ReportCommands>(*this);
    std::unique_ptr<VersionCommands> versionCommands_ = std::make_unique<VersionCommands>(*this);
    std::unique_ptr<LogonCommands> logonCommands_ = std::make_unique<LogonCommands>(*this);
    std::unique_ptr<IndexCommands> indexCommands_ = std::make_unique<IndexCommands>(*this);
    std::unique_ptr<UserCommands> userCommands_ = std::make_unique<UserCommands>(*this);
    std::unique_ptr<ImportAndAccessCommands> importAndAccessCommands_ =
        std::make_unique<ImportAndAccessCommands>(*this);
    std::unique_ptr<ProfileCommands> profileCommands_ = std::make_unique<ProfileCommands>(*this);
    std::unique_ptr<WindowMenu> windowMenu_;
    bool unloaded_ = false;
    // Last: released first, it takes the tree and the list pane with its widget.
    com::ComPtr<com::IDispatch> sash_;
};

} // namespace desk

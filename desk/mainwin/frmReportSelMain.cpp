#include "desk/mainwin/frmReportSelMain.h"

#include "components/sash/SashTypes.h"
#include "desk/common/AccessOpeners.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/LogonWindows.h"
#include "desk/common/ProgramValues.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/frmAbout.h"
#include "desk/mainwin/AutoLogonSetting.h"
#include "desk/mainwin/ContextHelp.h"
#include "desk/mainwin/MainWindowSettings.h"
#include "desk/mainwin/WindowMenu.h"
#include "platform/com/Activation.h"
#include "platform/com/DispatchDriver.h"
#include "platform/mail/AttachmentCopies.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/Help.h"
#include "platform/ui/HostedWidget.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Settings.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include "desk/mainwin/ui_frmReportSelMain.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QStyle>

#include <functional>
#include <optional>

namespace desk {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kEmpty = QStringLiteral("Empty");

// The tree's design size, in twips: the splitter places its bar from the tree's width,
// which stays this one when the stored width is no number. The date panel's width, in
// twips like every panel's.
constexpr double kTreeDesignWidth = 3255;
constexpr double kTreeDesignHeight = 4695;
constexpr double kDatePanelWidth = 1000;
// The splitter's bar, as thick as the splitter draws it.
constexpr double kSplitBarTwips = 30;

} // namespace

frmReportSelMain::frmReportSelMain()
    : ui_(std::make_unique<Ui::frmReportSelMain>()),
      ToolBarImageList_(ui::ImageList::stock(
          {"New", "Open", "Print", "Up1lvl", "Properties", "SortA", "SortD", "Refresh", "Help"})),
      TreeImageList_(ui::ImageList::stock({"Network",
                                           "Server",
                                           "AutoLogon",
                                           "AllReports",
                                           "Group",
                                           "Profile",
                                           "Version",
                                           "MasterIndexes",
                                           "MasterIndex",
                                           "ReportProfiles",
                                           "ReportProfile",
                                           "ImportProfiles",
                                           "ImportProfile",
                                           "Users",
                                           "User",
                                           "Dadmin",
                                           "Admin",
                                           "Security Groups",
                                           "Data Access Groups",
                                           "Data Access Group",
                                           "User Access Groups",
                                           "User Access Group"}))
{
    setObjectName(QStringLiteral("frmReportSelMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ui::stockPicture(QStringLiteral("Network")));
    createControls();
    serverTree_ = std::make_unique<ServerTree>(state_, *Tree_);
    treeRefresh_ = std::make_unique<TreeRefresh>(state_, *serverTree_, *Tree_);
    listPane_ = std::make_unique<ListPane>(state_, *serverTree_, *treeRefresh_, *List_, *lblList_);
    serverCommands_ = std::make_unique<ServerCommands>(*this);
    createPopupMenus();
    connectEvents();
    Load();
}

frmReportSelMain::~frmReportSelMain()
{
    if (SubMain::Program().MainWindow == this) SubMain::ForgetMainWindow();
}

void frmReportSelMain::createControls()
{
    ui_->setupUi(this);
    Toolbar_ = ui_->Toolbar;
    Statusbar_ = ui_->Statusbar;
    Tree_ = ui_->Tree;
    picList_ = ui_->picList;
    lblList_ = ui_->lblList;
    List_ = ui_->List;

    menus_ = std::make_unique<ui::Menus>(menuBar());
    menus_->dispatch = [this](const std::function<void()>& click) { RunCommand(click); };
    ui::MenuItem& file = menus_->addTopLevel(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    popupMenus_->AddFileItems(file);
    file.add(QStringLiteral("mnuFileExit"), QStringLiteral("E&xit")).onClick = [this] {
        mnuFileExit_Click();
    };
    ui::MenuItem& view = menus_->addTopLevel(QStringLiteral("mnuView"), QStringLiteral("&View"));
    view.add(QStringLiteral("mnuViewToolbar"), QStringLiteral("&Toolbar")).onClick = [this] {
        mnuViewToolbar_Click();
    };
    view.add(QStringLiteral("mnuViewStatusBar"), QStringLiteral("Status &Bar")).onClick = [this] {
        mnuViewStatusBar_Click();
    };
    view.add(QStringLiteral("mnuViewBar2"), QStringLiteral("-"));
    view.add(QStringLiteral("mnuViewRefresh"), QStringLiteral("&Refresh"));
    view.add(QStringLiteral("mnuViewOptions"), QStringLiteral("&Options..."));
    createWindowMenu();
    ui::MenuItem& help = menus_->addTopLevel(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    help.add(QStringLiteral("mnuHelpQuivraHelp"), QStringLiteral("&Quivra &Help"),
             QKeySequence(Qt::Key_F1))
        .onClick = [this] { mnuHelpQuivraHelp_Click(); };
    help.add(QStringLiteral("mnuHelpBar1"), QStringLiteral("-"));
    help.add(QStringLiteral("mnuHelpContentsAndIndex"), QStringLiteral("&Contents and Index"))
        .onClick = [this] { mnuHelpContentsAndIndex_Click(); };
    help.add(QStringLiteral("mnuHelpBar2"), QStringLiteral("-"));
    help.add(QStringLiteral("mnuHelpAboutQvDesk"), QStringLiteral("&About QvDesk")).onClick =
        [this] { mnuHelpAboutQvDesk_Click(); };

    Toolbar_->setImageList(&ToolBarImageList_);
    Toolbar_->addButton(QStringLiteral("New"), QStringLiteral("New"), QStringLiteral("New"));
    Toolbar_->addButton(QStringLiteral("Open"), QStringLiteral("Open"), QStringLiteral("Open"));
    Toolbar_->addButton(QStringLiteral("Print"), QStringLiteral("Print"),
                        QStringLiteral("Print List"));
    Toolbar_->addSeparator();
    Toolbar_->addButton(QStringLiteral("Up1lvl"), QStringLiteral("Up1lvl"),
                        QStringLiteral("Up 1 Level"));
    Toolbar_->addButton(QStringLiteral("SortA"), QStringLiteral("SortA"),
                        QStringLiteral("Sort Ascending"));
    Toolbar_->addButton(QStringLiteral("SortD"), QStringLiteral("SortD"),
                        QStringLiteral("Sort Descending"));
    Toolbar_->addSeparator();
    Toolbar_->addButton(QStringLiteral("Properties"), QStringLiteral("Properties"),
                        QStringLiteral("Properties"));
    Toolbar_->addButton(QStringLiteral("Refresh"), QStringLiteral("Refresh"),
                        QStringLiteral("Refresh"));
    Toolbar_->addSeparator();
    Toolbar_->addButton(QStringLiteral("Help"), QStringLiteral("Help"), QStringLiteral("Help"));
    Toolbar_->onButtonClick = [this](ui::ToolButton& button) {
        RunCommand([&] { toolbarCommands_->ButtonClick(button.key()); });
    };

    Statusbar_->addPanel(QStringLiteral("Userid"), ui::PanelStyle::Text, 1440,
                         QStringLiteral("Userid"));
    Statusbar_->addPanel(QStringLiteral("Items"), ui::PanelStyle::Text, 1440,
                         QStringLiteral("Number of Items in List"));
    Statusbar_->addPanel(QStringLiteral("Date"), ui::PanelStyle::Date, 1440,
                         QStringLiteral("Date"));
    Statusbar_->addPanel(QStringLiteral("Time"), ui::PanelStyle::Time, 1440,
                         QStringLiteral("Time"));

    Tree_->setImageList(&TreeImageList_);
    Tree_->resize(ui::designTwipsToPixelsX(kTreeDesignWidth),
                  ui::designTwipsToPixelsY(kTreeDesignHeight));

    QPalette labelColours = lblList_->palette();
    labelColours.setColor(QPalette::Window, palette().color(QPalette::Button));
    labelColours.setColor(QPalette::WindowText, palette().color(QPalette::Text));
    lblList_->setPalette(labelColours);
    List_->setSmallIcons(&TreeImageList_);

    hostPanes();
}

void frmReportSelMain::createPopupMenus()
{
    popupMenus_->Create();
    const auto bind = [this](const char* name, std::function<void()> command) {
        menus_->item(QString::fromLatin1(name)).onClick = std::move(command);
    };
    bind("mnuNetworkAddServer", [this] { serverCommands_->AddServer(); });
    bind("mnuNetworkRefresh", [this] { serverCommands_->NetworkRefresh(); });
    bind("mnuServerLogon", [this] { serverCommands_->LogOn(); });
    bind("mnuServerLogoff", [this] { serverCommands_->LogOff(); });
    bind("mnuServerRefresh", [this] { serverCommands_->ServerRefresh(); });
    bind("mnuServerAutologon", [this] { serverCommands_->AutoLogon(); });
    bind("mnuServerUpdateServer", [this] { serverCommands_->UpdateServer(); });
    bind("mnuServerRemoveServer", [this] { serverCommands_->RemoveServer(); });
    bind("mnuServerProperties", [this] { serverCommands_->Properties(); });
    refreshCommands_->Connect();
    reportCommands_->Connect();
    versionCommands_->Connect();
    indexCommands_->Connect();
    userCommands_->Connect();
    importAndAccessCommands_->Connect();
    profileCommands_->Connect();
    logonCommands_->Watch();
    for (const QString& item : HelpItems())
        menus_->item(item).onClick = [this, item] {
            const auto& server = state_.mCurrentServer;
            const auto context = HelpContextOf(item, server && server->LoggedOn(),
                                               server ? server->AuthorityLevel() : 0);
            if (context)
                ui::showHelp({SubMain::Program().HelpFilePath, ui::cdlHelpContext, *context});
        };
    // Only the custom index items New, Edit and Delete have no command: no server member
    // creates, edits or deletes a custom index definition, so they are offered disabled.
    popupMenus_->DisableItemsWithoutCommand();
}

void frmReportSelMain::connectEvents()
{
    // Every event of the tree and the list can start a command.
    const auto command = [this](auto handler) { return guarded(this, std::move(handler)); };
    Tree_->onNodeClick = command([this](ui::TreeNode* node) { NodeClick(node); });
    Tree_->onMouseDown = command([this](std::int16_t button, std::int16_t, double x, double y) {
        TreeMouseDown(button, x, y);
    });
    Tree_->onDblClick = command([this] { TreeDblClick(); });
    Tree_->onExpand = command([this](ui::TreeNode* node) { treeEvents_->TreeExpand(node); });
    Tree_->onCollapse = command([this](ui::TreeNode* node) { treeEvents_->TreeCollapse(node); });
    ui::KeyEventFilter::install(Tree_)->onKeyDown(command(
        [this](ui::KeyCode& key, ui::ShiftState shift) { treeEvents_->TreeKeyDown(key, shift); }));
    List_->onMouseDown = command([this](std::int16_t button, std::int16_t, double x, double y) {
        treeEvents_->ListMouseDown(button, x, y);
    });
    List_->onItemClick = command([this](ui::ListItem* row) { treeEvents_->ListItemClick(row); });
    List_->onDblClick = command([this] { treeEvents_->ListDblClick(); });
    List_->onColumnClick =
        command([this](const ui::ColumnHeader& header) { treeEvents_->ListColumnClick(header); });
    ui::KeyEventFilter::install(List_)->onKeyDown(command(
        [this](ui::KeyCode& key, ui::ShiftState shift) { treeEvents_->ListKeyDown(key, shift); }));
    treeEvents_->OpenReport = [this](const OpenVersionRequest& request) { OpenReport(request); };
    treeEvents_->CommandSecurityDialog = [](const std::shared_ptr<clsServer>& server,
                                            const QString& mode) {
        commandSecurityDialog()(server, mode);
    };
}

void frmReportSelMain::hostPanes()
{
    // The splitter comes from the registry like every component; its area takes the place
    // of the one in the layout, and the panes with it.
    com::ComPtr<sash::_QvSash> sash;
    ui::HostContainer* area = nullptr;
    if (win::SUCCEEDED(com::CoCreateInstance(sash::CLSID_QvSash, sash)) && sash) {
        if (const auto control = sash.as<ui::IQvControl>())
            area = dynamic_cast<ui::HostContainer*>(control->Widget());
        if (area) sash_ = sash.as<com::IDispatch>();
    }
    if (!area) {
        sashWidget_ = ui_->QvSash1;
        return;
    }
    delete ui_->layoutFrame->replaceWidget(ui_->QvSash1, area);
    area->takeIn(Tree_);
    area->takeIn(picList_);
    delete ui_->QvSash1;
    ui_->QvSash1 = nullptr;
    area->setObjectName(QStringLiteral("QvSash1"));
    sashWidget_ = area;
}

void frmReportSelMain::Load()
{
    state_.mbExpanding = false;
    state_.mbActivated = false;
    state_.mstrListKey.clear();
    setWindowTitle(QStringLiteral("Quivra"));
    ignoringErrors([&] { state_.mMousePointer = ui::screenMousePointer(); });
    ignoringErrors([&] {
        state_.mUserIDPanel = &Statusbar_->panel(1);
        state_.mItemCountPanel = &Statusbar_->panel(2);
        Statusbar_->panel(3).setWidth(kDatePanelWidth);
    });
    ignoringErrors([&] {
        serverTree_->AddNetworkNode();
        Tree_->setSelectedItem(state_.mNetworkNode);
        NodeClick(state_.mNetworkNode);
    });
    ignoringErrors([&] {
        const bool shown = storedToolbarShown();
        Toolbar_->setVisible(shown);
        menus_->item(QStringLiteral("mnuViewToolbar")).setChecked(shown);
    });
    ignoringErrors([&] {
        const bool shown = storedStatusBarShown();
        Statusbar_->setVisible(shown);
        menus_->item(QStringLiteral("mnuViewStatusBar")).setChecked(shown);
    });
    state_.ResetListSort();
    ignoringErrors([&] {
        // A window closed while narrowed or flattened to nothing stored that size: it opens
        // with room for its menu, toolbar and status bar at least, not as a sliver.
        QRect frame = storedMainFrame(geometry());
        const QSize least(std::max(menuBar()->sizeHint().width(), Toolbar_->sizeHint().width()),
                          menuBar()->sizeHint().height() + Toolbar_->sizeHint().height() +
                              Statusbar_->sizeHint().height() + 4 * fontMetrics().height());
        frame.setSize(frame.size().expandedTo(least));
        ui::placeOnScreen(*this, frame);
    });
    ignoringErrors([&] {
        if (const auto tree = storedTreeWidth(width())) Tree_->resize(*tree, Tree_->height());
        if (!storedTreeWidthGiven()) FitFirstRunTree();
    });
    // The splitter places its bar from the tree's width within the area it has now.
    Resize();
    ignoringErrors([&] {
        if (!sash_) {
            // No splitter: the panes still share the window, the tree at its width and no
            // bar to drag.
            Tree_->setFixedWidth(Tree_->width());
            auto* panes = new QHBoxLayout(sashWidget_);
            panes->setContentsMargins(0, 0, 0, 0);
            panes->setSpacing(0);
            panes->addWidget(Tree_);
            panes->addWidget(picList_, 1);
            return;
        }
        com::DispatchDriver driver(sash_.get());
        (void)driver.putRef(com::dispidOf<sash::_QvSash>("LeftControl"), ui::hostedWidget(Tree_));
        (void)driver.putRef(com::dispidOf<sash::_QvSash>("RightControl"),
                            ui::hostedWidget(picList_));
    });
    Resize();
    ignoringErrors([&] {
        if (!storedMainWidth()) FitFirstRunWidth();
    });
    // The tree has the keyboard when the window opens.
    Tree_->setFocus();
}

void frmReportSelMain::FitFirstRunTree()
{
    // Left open: without a stored width the tree widens, before the splitter takes it, to
    // show its longest name of its own whole (with room for its scroll bar); names from
    // the server are shorter.
    const ServerTree::FixedName name = ServerTree::LongestFixedName();
    QStyle* style = Tree_->style();
    const int icon = Tree_->iconSize().isValid()
                         ? Tree_->iconSize().width()
                         : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, Tree_);
    const int margins = 4 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Tree_) + 8;
    const int needed = Tree_->indentation() * (name.depth + 1) + icon + margins +
                       Tree_->fontMetrics().horizontalAdvance(name.text) + 2 * Tree_->frameWidth() +
                       style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Tree_);
    if (needed > Tree_->width()) Tree_->resize(needed, Tree_->height());
}

void frmReportSelMain::FitFirstRunWidth()
{
    // Left open: a first run, without a stored width, grows the window until the widest
    // list's columns show whole beside the tree (with room for the list's scroll bar), as
    // far as the screen allows; the stored sizes of later runs are the user's own.
    const int listRoom = List_->width() - 2 * List_->frameWidth() -
                         List_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List_);
    const int missing = ui::designTwipsToPixelsX(ListPane::WidestColumns()) - listRoom;
    if (missing <= 0) return;
    // What the window holds beside the list's room keeps its width while the window grows;
    // the window is not shown yet, so its panes are not laid out again to measure.
    const int beside = width() - listRoom;
    ui::placeOnScreen(*this, QRect(geometry().topLeft(), QSize(width() + missing, height())));
    // A screen too narrow for both (scale 2) would leave the list's right columns, Size and
    // Version, out of sight: a tree the user never sized gives that room, down to a quarter
    // of the window. Its long names are cut, but it scrolls to them, and the reports' names
    // are short.
    // The window manager's frame, not known before the window is shown, then takes its share
    // of the screen too: a frame as wide as a framed inner window's stands in for it.
    const QMargins frame = ui::knownFrame(*this);
    const int edges =
        frame.isNull() ? 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this)
                       : frame.left() + frame.right();
    const int still = listRoom + missing - (width() - beside) + edges;
    if (still > 0 && sash_ && !storedTreeWidthGiven()) {
        Tree_->resize(std::max(width() / 4, Tree_->width() - still), Tree_->height());
        // The splitter takes its bar's place from the tree's width as the tree is given it.
        com::DispatchDriver driver(sash_.get());
        (void)driver.putRef(com::dispidOf<sash::_QvSash>("LeftControl"), ui::hostedWidget(Tree_));
    }
    Resize();
}

bool frmReportSelMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) RunCommand([this] { Activate(); });
    return QMainWindow::event(event);
}

void frmReportSelMain::Activate()
{
    if (!state_.mbActivated) {
        state_.mbActivated = true;
        // Shown, the window has its frame: that too must fit on the screen.
        ignoringErrors([&] { ui::keepOnScreen(*this); });
        ignoringErrors([&] {
            const std::optional<QString> autoLogon = StoredAutoLogon();
            if (!autoLogon) return;
            state_.mCurrentServer = nullptr;
            state_.mCurrentServer = state_.mServers.find(*autoLogon);
            if (!state_.mCurrentServer) {
                // Only a list that was read says the server is no longer registered.
                if (state_.mServersListed) DeleteAutoLogon();
                return;
            }
            Tree_->setSelectedItem(
                Tree_->node(serverTree_->ServerKey(state_.mCurrentServer->Name())));
            state_.mCurrentNode = Tree_->selectedItem();
            serverCommands_->LogOn();
        });
        ignoringErrors([&] {
            state_.mstrVersionOpenDefault = VersionCommands::OpenDefaultOf(
                ui::GetSetting(kSettings, QStringLiteral("VersionOpenDefault"), kEmpty));
            menus_->item(QStringLiteral("mnuVersionSetOpenDefault"))
                .setCaption(VersionCommands::OpenDefaultCaption(state_.mstrVersionOpenDefault));
        });
    }
    menus_->item(QStringLiteral("mnuViewOptions")).setVisible(false);
}

void frmReportSelMain::Resize()
{
    // The layouts keep the splitter between the toolbar and the status bar and the list
    // below its label. A window that is not shown gets no layout pass of its own, so they
    // run here: loading lays everything out before the window is first shown, and the View
    // menu finds its bars placed at once.
    if (!sashWidget_) return;
    for (QWidget* w : {static_cast<QWidget*>(this), centralWidget(), sashWidget_, picList_})
        if (QLayout* layout = w->layout()) layout->setGeometry(w->rect());
}

void frmReportSelMain::closeEvent(QCloseEvent* event)
{
    if (Unload())
        event->accept();
    else
        event->ignore();
}

bool frmReportSelMain::Unload()
{
    if (unloaded_) return true;
    RunCommand([this] {
        if (isMinimized()) return;
        // A tree pressed against the far edge may have been pushed there by a window
        // narrowed below it: its width then says nothing of the split, and the stored one
        // stays.
        const bool squeezed =
            sash_ && Tree_->width() + ui::twipsToPixels(kSplitBarTwips) >= sashWidget_->width();
        saveMainFrame(pos(), size(), squeezed ? std::nullopt : std::optional(Tree_->width()));
    });
    // Every report window closes, and every other window that works through a logon (a
    // search, a version print run), each asking about its own unsaved work. One the user
    // keeps open keeps the program: nothing is logged off and the main window stays, so
    // that the kept window can still store its work and its own Exit works again.
    bool kept = false;
    RunCommand([&] { kept = !windowMenu_->CloseReportsForExit() || !closeAllLogonWindows(); });
    if (kept) return false;
    unloaded_ = true;
    // From here each step runs on its own: an error is shown and the steps after it still
    // run, so that every logon ends and the cached files go even when one of them failed.
    // An error while the windows closed is shown the same way and does not keep the
    // program: only a window the user chose to keep does.
    for (const auto& server : state_.mServers.entries())
        RunCommand([&server] {
            if (server->LoggedOn()) server->Logoff();
        });
    RunCommand([] { SubMain::ClearPdfCache(); });
    RunCommand([] { mail::clearAttachmentCopies(); });
    return true;
}

void frmReportSelMain::RunCommand(const std::function<void()>& command)
{
    runCommand(this, command);
}

void frmReportSelMain::RefillList(ui::TreeNode* node)
{
    state_.mstrListKey.clear();
    NodeClick(node);
}

void frmReportSelMain::RefillSelectedNode()
{
    state_.mCurrentNode = Tree_->selectedItem();
    RefillList(state_.mCurrentNode);
}

void frmReportSelMain::SetCaptionFromNode(const ui::TreeNode* node)
{
    setWindowTitle(QStringLiteral("Quivra - ") + ServerTree::PathOfNode(node));
}

void frmReportSelMain::mnuViewToolbar_Click()
{
    ui::MenuItem& item = menus_->item(QStringLiteral("mnuViewToolbar"));
    item.setChecked(!item.checked());
    saveToolbarShown(item.checked());
    Toolbar_->setVisible(item.checked());
    Resize();
}

void frmReportSelMain::mnuViewStatusBar_Click()
{
    ui::MenuItem& item = menus_->item(QStringLiteral("mnuViewStatusBar"));
    item.setChecked(!item.checked());
    saveStatusBarShown(item.checked());
    Statusbar_->setVisible(item.checked());
    Resize();
}

void frmReportSelMain::mnuHelpQuivraHelp_Click()
{
    ui::showHelp({SubMain::Program().HelpFilePath, ui::cdlHelpContents, 0});
}

void frmReportSelMain::mnuHelpContentsAndIndex_Click()
{
    ui::showHelp({SubMain::Program().HelpFilePath, ui::cdlHelpFinder, 0});
}

void frmReportSelMain::mnuHelpAboutQvDesk_Click()
{
    frmAbout about(this);
    ui::runModal(about);
}

void frmReportSelMain::mnuFileExit_Click()
{
    close();
}

} // namespace desk

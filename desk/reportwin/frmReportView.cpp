/*
 * Builds the report window and passes what happens in it to the parts that do the work, such as
 * loading, navigation, export and printing. The constructor makes the parts, then the menus, bars
 * and viewer, and last enters the commands in gate_, which switches them on and off by name. Menu
 * clicks, keys and the buttons of the ui::ToolBar bars run through RunCommand, which shows the box
 * of a failed call and withholds commands once a connection is lost. setRequest only stores the
 * inputs; Show and setCaption load the window first when it is not loaded yet. Closing goes
 * through Unload, whose refusal keeps the window open.
 */
#include "desk/reportwin/frmReportView.h"

#include "desk/common/BoxesShown.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/DropDownCombo.h"
#include "desk/reportwin/ClipboardGuard.h"
#include "desk/reportwin/CommandConnections.h"
#include "desk/reportwin/PrintDlg.h"
#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/ReportCopying.h"
#include "desk/reportwin/ReportDefinition.h"
#include "desk/reportwin/ReportEmail.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/ReportFinding.h"
#include "desk/reportwin/ReportLoading.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/ReportPdf.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/ReportViewMenus.h"
#include "desk/reportwin/ReportViewOptions.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/server/ConnectionLost.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportRoute.h"
#include "desk/server/clsServer.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <exception>
#include <limits>

namespace desk {

namespace {

// Sizes in the layout code are given in twips, 1440 to the inch, so px(1500) is a little over an
// inch at the screen's resolution.
int px(double twips)
{
    return ui::twipsToPixels(twips);
}

// The standard toolbar, left to right: key, tooltip, kind.
struct ButtonSpec {
    // Used both as the button's key and as the name of its picture, so a new button needs a
    // picture of the same name in the constructor's image list.
    const char* key;
    const char* tip;
    ui::ButtonStyle style;
};
// The two Placeholder entries mark the places of real controls: "Goto" takes the GoTo button, and
// the other placeholder takes the index mode list. A further placeholder would need a branch of
// its own in createToolbars, or it would be given the mode list too.
constexpr ButtonSpec kStandardButtons[] = {
    {"Print", "Print Report Page(s)", ui::ButtonStyle::Default},
    {"Font", "Select Font", ui::ButtonStyle::Default},
    {"FitToPage", "Fit Report to Window", ui::ButtonStyle::Default},
    {"Annotation Sep", "", ui::ButtonStyle::Separator},
    {"Annotation", "Add a Note to Current Page", ui::ButtonStyle::Check},
    {"RunExport", "Run Export", ui::ButtonStyle::Default},
    {"Find", "Find (Text Search)", ui::ButtonStyle::Default},
    {"First", "Move to First Page", ui::ButtonStyle::Default},
    {"Previous", "Move to Previous Page", ui::ButtonStyle::Default},
    {"Goto", "", ui::ButtonStyle::Placeholder},
    {"Next", "Move to Next Page", ui::ButtonStyle::Default},
    {"Last", "Move to Last Page", ui::ButtonStyle::Default},
    {"Index Mode", "", ui::ButtonStyle::Placeholder},
    {"Index Filter Sep", "", ui::ButtonStyle::Separator},
    {"Index Filters", "Perform Advanced Index Search", ui::ButtonStyle::Default},
    {"PDF Document", "View as PDF", ui::ButtonStyle::Default},
    {"Email", "Send As Email", ui::ButtonStyle::Default},
    {"Help", "Help", ui::ButtonStyle::Default},
};

// The export toolbar, left to right: key and tooltip; "|" a separator, "Template" and
// "Field" the places of the two lists with their captions.
constexpr std::pair<const char*, const char*> kExportButtons[] = {
    {"NewExportTemplate", "New Export Template"},
    {"|", nullptr},
    {"Template", "Export Template:"},
    {"|", nullptr},
    {"EditExportTemplate", "Edit Export Template"},
    {"SaveExportTemplate", "Save Export Template"},
    {"|", nullptr},
    {"RunExport", "Run Export"},
    {"Reset", "Reset"},
    {"|", nullptr},
    {"Field", "Field:"},
    {"|", nullptr},
    {"EditExportField", "Edit Export Field"},
    {"NewExportField", "New Export Field"},
    {"NewExportTestField", "New Export Test Field"}};

// The definition toolbar's command buttons: name, caption and tool tip.
struct DefinitionButton {
    // Becomes the button's object name, by which definitionButton finds it, and its name in gate_.
    // It also has to equal the button entry of a DefinitionCommand, or a click does nothing.
    const char* name;
    const char* caption;
    const char* toolTip;
};
constexpr DefinitionButton kDefinitionButtons[] = {
    {"btnArchive", "Archive", "Archive Information"},
    {"btnIdentifiers", "Identify", "Report Identifiers"},
    {"btnInfoFields", "Info", "Information Fields"},
    {"btnHeaderFooter", "H/F", "Header/Footer Information"},
    {"btnIndexes", "Index", "Index Information"},
    {"btnFormOverlay", "Overlay", "Form Overlay Information"},
    {"btnAddReportID", "ID", "Add Report Identifier"},
    {"btnAddInfo1", "Info 1", "Add Report Info Field 1"},
    {"btnAddInfo2", "Info 2", "Add Report Info Field 2"},
    {"btnAddIndexField", "InxFld", "Add Index Field"},
    {"btnAddIndexTest", "InxTst", "Add Index Test"},
    {"btnResizeForm", "Form", "Resize Form Overlay"}};

// The definition commands: the menu item, the toolbar button and the pop-up item that run
// the same command (Add Report Identifier's pop-up item has a command of its own).
struct DefinitionCommand {
    const char* menu;
    const char* button;
    // Null where no pop-up item shares the command; createMenus then connects the menu item alone.
    const char* popup;
    // A pointer to a member function, so that one table serves menus and buttons;
    // definitionCommand calls it on definition_.
    void (ReportDefinition::*run)();
};
const DefinitionCommand kDefinitionCommands[] = {
    {"mnuDefArchive", "btnArchive", "mnuPopupRptDefArchive", &ReportDefinition::Archive},
    {"mnuDefReportID", "btnIdentifiers", "mnuPopupRptDefReportID",
     &ReportDefinition::ReportIdentifiers},
    {"mnuDefInfoFields", "btnInfoFields", "mnuPopupRptDefInfoFields",
     &ReportDefinition::ReportInformation},
    {"mnuDefHeaderFooter", "btnHeaderFooter", "mnuPopupRptDefHeaderFooter",
     &ReportDefinition::HeaderFooter},
    {"mnuDefIndexes", "btnIndexes", "mnuPopupRptDefIndexes", &ReportDefinition::Indexes},
    {"mnuDefFormOverlay", "btnFormOverlay", "mnuPopupRptDefFormOverlay",
     &ReportDefinition::FormOverlay},
    {"mnuDefAddReportID", "btnAddReportID", nullptr, &ReportDefinition::AddReportID},
    {"mnuDefAddInfo1", "btnAddInfo1", "mnuPopupDefAddInfo1", &ReportDefinition::AddInfoField1},
    {"mnuDefAddInfo2", "btnAddInfo2", "mnuPopupDefAddInfo2", &ReportDefinition::AddInfoField2},
    {"mnuDefAddIndexField", "btnAddIndexField", "mnuPopupDefAddIndexField",
     &ReportDefinition::AddIndexField},
    {"mnuDefAddIndexTest", "btnAddIndexTest", "mnuPopupDefAddIndexTest",
     &ReportDefinition::AddIndexTest},
    {"mnuDefResizeForm", "btnResizeForm", "mnuPopupRptDefResizeForm",
     &ReportDefinition::ResizeForm}};

} // namespace

// Only builds the window; nothing is read for a version until load() runs. The steps depend on
// their order: the bars, the viewer and the status bar are children of central_, and
// registerCommands needs the finished menus and bars.
frmReportView::frmReportView()
    : ToolbarImageList_(ui::ImageList::stock({"Print",
                                              "Font",
                                              "FitToPage",
                                              "Annotation",
                                              "RunExport",
                                              "Find",
                                              "FindNext",
                                              "FindPrev",
                                              "First",
                                              "Previous",
                                              "Next",
                                              "Last",
                                              "Index Filters",
                                              "PDF Document",
                                              "Email",
                                              "Help",
                                              "Clear",
                                              "Apply",
                                              "NewExportTemplate",
                                              "EditExportTemplate",
                                              "SaveExportTemplate",
                                              "Reset",
                                              "EditExportField",
                                              "NewExportField",
                                              "NewExportTestField"}))
{
    // The parts come before any widget because the handlers connected below call straight into
    // them without testing for null.
    loading_ = std::make_unique<ReportLoading>(*this);
    navigation_ = std::make_unique<ReportNavigation>(*this);
    filters_ = std::make_unique<ReportFilters>(*this);
    copying_ = std::make_unique<ReportCopying>(*this);
    closing_ = std::make_unique<ReportClosing>(*this);
    notes_ = std::make_unique<ReportNotes>(*this);
    export_ = std::make_unique<ReportExport>(*this);
    definition_ = std::make_unique<ReportDefinition>(*this);
    finding_ = std::make_unique<ReportFinding>(*this);
    viewOptions_ = std::make_unique<ReportViewOptions>(*this);
    printing_ = std::make_unique<ReportPrinting>(*this);
    pdf_ = std::make_unique<ReportPdf>(*this);
    email_ = std::make_unique<ReportEmail>(*this);
    setObjectName(QStringLiteral("frmReportView"));
    setWindowTitle(QStringLiteral("Report View"));
    setWindowIcon(ui::stockPicture(QStringLiteral("Version")));
    // The bars and the viewer are placed by the window's Resize. The window takes any size
    // it is given (Cascade All, the stored size); toolbars too wide for it are cut at its
    // edge.
    central_ = new QWidget(this);
    central_->setMinimumSize(1, 1);
    // A resize of central_ makes eventFilter place the bars and the viewer again; central_ has no
    // layout that would do it.
    central_->installEventFilter(this);
    setCentralWidget(central_);
    createMenus();
    createToolbars();
    createViewer();
    createStatusBar();
    // Last of the building steps: it stores pointers to the menu items and buttons made above.
    registerCommands();
    ui::KeyEventFilter::installPreview(this)->onKeyDown(
        [this](ui::KeyCode& key, ui::ShiftState shift) {
            // The key is passed by reference all the way, so a handler can change it for whoever
            // looks at it next.
            RunCommand([&] { KeyDown(key, shift); });
        });
}

frmReportView::~frmReportView()
{
    // The bars are placed no more while the window's parts go.
    for (QObject* watched : std::initializer_list<QObject*>{
             central_, tbStandardToolbar_, tbBrowseToolbar_, tbFindToolbar_, tbDefinitionToolbar_,
             tbExportToolbar_, sbStatusBar_})
        watched->removeEventFilter(this);
    // The viewer goes before the widgets it draws in, and takes the version with it.
    viewer_.reset();
}

ui::MenuItem& frmReportView::menu(const QString& name) const
{
    return menus_->item(name);
}

// Handlers are assigned first and wrapped last. The loop at the end replaces each handler with one
// that names its command before running it, so a handler assigned after that loop would run
// without a name and could not be withheld by it.
void frmReportView::createMenus()
{
    menus_ = std::make_unique<ui::Menus>(menuBar());
    // Each click is run by RunCommand, so the handlers below need no error handling of their own
    // for a failed call to the viewer.
    menus_->dispatch = [this](const std::function<void()>& click) { RunCommand(click); };
    addReportViewMenus(*menus_);

    menu(QStringLiteral("mnuFileClose")).onClick = [this] { close(); };
    menu(QStringLiteral("mnuEditCopy")).onClick = [this] {
        reported([&] { copying_->CopySelection(); });
    };
    menu(QStringLiteral("mnuEditGotoPage")).onClick = [this] { mnuEditGotoPage_Click(); };
    menu(QStringLiteral("mnuPUGotoPage")).onClick = [this] { mnuEditGotoPage_Click(); };
    menu(QStringLiteral("mnuEditGotoFirst")).onClick = [this] { mnuEditGotoFirst_Click(); };
    menu(QStringLiteral("mnuEditGotoNext")).onClick = [this] { mnuEditGotoNext_Click(); };
    menu(QStringLiteral("mnuEditGotoPrev")).onClick = [this] { mnuEditGotoPrev_Click(); };
    menu(QStringLiteral("mnuEditGotoLast")).onClick = [this] { mnuEditGotoLast_Click(); };
    menu(QStringLiteral("mnuEditFind")).onClick = [this] { finding_->Find(); };
    menu(QStringLiteral("mnuEditFindNext")).onClick = [this] { finding_->FindNext(); };
    menu(QStringLiteral("mnuEditFindPrevious")).onClick = [this] { finding_->FindPrevious(); };
    menu(QStringLiteral("mnuFileExit")).onClick = [this] { viewOptions_->mnuFileExit_Click(); };
    menu(QStringLiteral("mnuEditBrowse")).onClick = [this] { btnGoTo_Click(); };
    menu(QStringLiteral("mnuEditIndexFilter")).onClick = [this] { mnuEditIndexFilter_Click(); };
    menu(QStringLiteral("mnuFilePrint")).onClick = [this] { printing_->mnuFilePrint_Click(); };
    menu(QStringLiteral("mnuFilePrintSetup")).onClick = [this] {
        (void)PrintDlg::PrinterSetup(this, ui::cdlPDPrintSetup);
    };
    menu(QStringLiteral("mnuEditGotoAnnotation")).onClick = [this] {
        notes_->mnuEditGotoAnnotation_Click();
    };
    menu(QStringLiteral("mnuEditAnnotation")).onClick = [this] {
        notes_->mnuEditAnnotation_Click();
    };
    menu(QStringLiteral("mnuEditDeleteAnnotation")).onClick = [this] {
        notes_->mnuEditDeleteAnnotation_Click();
    };
    menu(QStringLiteral("mnuViewAnnotations")).onClick = [this] {
        notes_->mnuViewAnnotations_Click();
    };
    const std::pair<const char*, void (ReportViewOptions::*)()> viewCommands[] = {
        {"mnuViewFont", &ReportViewOptions::mnuViewFont_Click},
        {"mnuViewFitToPage", &ReportViewOptions::mnuViewFitToPage_Click},
        {"mnuViewOverlay", &ReportViewOptions::mnuViewOverlay_Click},
        {"mnuViewReportFields", &ReportViewOptions::mnuViewReportFields_Click},
        {"mnuViewIndexFields", &ReportViewOptions::mnuViewIndexFields_Click},
        {"mnuViewExportFields", &ReportViewOptions::mnuViewExportFields_Click},
        {"mnuViewToolbar", &ReportViewOptions::mnuViewToolbar_Click},
        {"mnuViewBrowseToolbar", &ReportViewOptions::mnuViewBrowseToolbar_Click},
        {"mnuViewDefinitionToolbar", &ReportViewOptions::mnuViewDefinitionToolbar_Click},
        {"mnuViewStatusBar", &ReportViewOptions::mnuViewStatusBar_Click},
        {"mnuViewExportToolbar", &ReportViewOptions::mnuViewExportToolbar_Click},
        {"mnuViewResetSplitters", &ReportViewOptions::mnuViewResetSplitters_Click},
        {"mnuHelpContents", &ReportViewOptions::mnuHelpContents_Click},
        {"mnuHelpSearch", &ReportViewOptions::mnuHelpSearch_Click},
        {"mnuHelpAbout", &ReportViewOptions::mnuHelpAbout_Click}};
    // The member pointer is copied into each handler. The table is local to this method and is
    // gone by the time the user clicks, so a reference to its entries would dangle.
    for (const auto& [name, command] : viewCommands)
        menu(QString::fromLatin1(name)).onClick = [this, command = command] {
            (viewOptions_.get()->*command)();
        };
    const std::pair<const char*, void (ReportExport::*)()> exportCommands[] = {
        {"mnuExportNewTemplate", &ReportExport::NewTemplate},
        {"mnuExportEditTemplate", &ReportExport::EditTemplate},
        {"mnuExportSaveTemplate", &ReportExport::SaveTemplateCommand},
        {"mnuExportResetTemplate", &ReportExport::ResetTemplate},
        {"mnuExportExportData", &ReportExport::ExportData},
        {"mnuExportMaintainUserList", &ReportExport::MaintainUserList},
        {"mnuExportMaintainTemplates", &ReportExport::MaintainTemplates},
        {"mnuPopupExpDefNewField", &ReportExport::AddExportFieldFromSelection},
        {"mnuPopupExpDefNewTest", &ReportExport::AddExportTestFieldFromSelection}};
    for (const auto& [name, command] : exportCommands)
        menu(QString::fromLatin1(name)).onClick = [this, command = command] {
            (export_.get()->*command)();
        };
    for (const DefinitionCommand& command : kDefinitionCommands)
        for (const char* name : {command.menu, command.popup})
            if (name)
                menu(QString::fromLatin1(name)).onClick = [this, run = command.run] {
                    // The same call serves the menu item, its pop-up twin and, through
                    // createToolbars, the toolbar button, so the three cannot drift apart.
                    definitionCommand(run);
                };
    // The pop-up's Add Report Identifier takes the selection as it is, without the editor.
    menu(QStringLiteral("mnuPopupDefAddReportID")).onClick = [this] {
        definition_->AddReportIDFromSelection();
    };
    menu(QStringLiteral("mnuFileSave")).onClick = [this] {
        (void)definition_->SaveReportProfile(true);
    };
    menu(QStringLiteral("mnuFileSaveAs")).onClick = [this] {
        (void)definition_->SaveReportProfileAs();
    };
    menu(QStringLiteral("mnuFileProperties")).onClick = [this] { viewOptions_->Properties(); };
    // Each command knows its own name, so that one that failed on a lost connection can stop
    // offering itself. Closing the window is never withheld.
    for (const ReportViewMenuItem& entry : reportViewMenuItems()) {
        const QString& name = entry.name;
        // find may answer null, which is tested here. An item without a handler is passed over as
        // well: wrapping it would make an empty function look like a real one, and calling it
        // would throw.
        ui::MenuItem* item = menus_->find(name);
        if (!item || !item->onClick || name == QLatin1String("mnuFileClose") ||
            name == QLatin1String("mnuFileExit"))
            continue;
        // The old handler is moved into the new one before the assignment replaces it. The name is
        // captured as a copy, so the handler does not depend on the table entry.
        item->onClick = [this, name, click = std::move(item->onClick)] {
            nameCommand(name);
            click();
        };
    }
}

void frmReportView::definitionCommand(void (ReportDefinition::*run)())
{
    // A ViewerError is caught right here and shown in the window's failure box, however the
    // command was started.
    reported([&] { (definition_.get()->*run)(); });
}

// The bars are children of central_ and not toolbars of the main window, so Qt does not dock or
// place them; the window's Resize does. The handlers of the ui::ToolBar bars name their command
// first and then pass the button's key to the part concerned.
void frmReportView::createToolbars()
{
    tbStandardToolbar_ = new ui::ToolBar(central_);
    tbStandardToolbar_->setObjectName(QStringLiteral("tbStandardToolbar"));
    tbStandardToolbar_->setImageList(&ToolbarImageList_);
    // The two controls are items of the toolbar, laid out with its buttons: where the toolbar
    // has no room for them, its overflow menu offers them as it offers the buttons.
    btnGoTo_ = new QPushButton(QStringLiteral("GoTo"));
    btnGoTo_->setObjectName(QStringLiteral("btnGoTo"));
    btnGoTo_->setToolTip(QStringLiteral("Goto page..."));
    onClicked(btnGoTo_, this, [this] { btnGoTo_Click(); });
    cbIndexMode_ = new QComboBox;
    cbIndexMode_->setObjectName(QStringLiteral("cbIndexMode"));
    cbIndexMode_->setToolTip(QStringLiteral("Index Filter"));
    // activated is sent for a choice of the user only, so filling the list or setting its entry
    // from code does not run the command.
    QObject::connect(cbIndexMode_, &QComboBox::activated, this,
                     guarded(this, [this] { cbIndexMode_Click(); }));
    for (const ButtonSpec& spec : kStandardButtons) {
        const QString key = QString::fromLatin1(spec.key);
        // The order of the tests matters: "Goto" is a placeholder too, so it has to be caught by
        // its key before the general placeholder branch, which adds the mode list.
        if (spec.style == ui::ButtonStyle::Separator)
            tbStandardToolbar_->addSeparator(key);
        else if (key == QLatin1String("Goto"))
            tbStandardToolbar_->addControl(key, *btnGoTo_, btnGoTo_->toolTip(), 600);
        else if (spec.style == ui::ButtonStyle::Placeholder)
            tbStandardToolbar_->addControl(key, *cbIndexMode_, cbIndexMode_->toolTip(), 2500);
        else
            tbStandardToolbar_->addButton(key, key, QString::fromLatin1(spec.tip), spec.style);
    }
    tbStandardToolbar_->onButtonClick = [this](ui::ToolButton& button) {
        RunCommand([&] {
            // buttonName builds the same name here as in registerCommands, so that after a lost
            // connection the very button that was clicked can be switched off.
            nameCommand(buttonName(toolbars::Standard, button.key()));
            tbStandardToolbar_ButtonClick(button.key());
        });
    };

    tbBrowseToolbar_ = new ui::ToolBar(central_);
    tbBrowseToolbar_->setObjectName(QStringLiteral("tbBrowseToolbar"));
    tbBrowseToolbar_->setImageList(&ToolbarImageList_);
    tbBrowseToolbar_->addButton(QStringLiteral("Clear"), QStringLiteral("Clear"),
                                QStringLiteral("Clear Filter"));
    tbBrowseToolbar_->addButton(QStringLiteral("Apply"), QStringLiteral("Apply"),
                                QStringLiteral("Apply Filter"));
    tbBrowseToolbar_->onButtonClick = [this](ui::ToolButton& button) {
        RunCommand([&] {
            nameCommand(buttonName(toolbars::Browse, button.key()));
            filters_->tbBrowseToolbar_ButtonClick(button.key());
        });
    };
    // One slot for each place in edtIndexField_, numbered from 0 in the object names and from 1 in
    // the text for the user: the first is "picIndexField(0)" and "Index field 1".
    for (std::size_t i = 0; i < edtIndexField_.size(); ++i) {
        auto* frame = new QWidget(tbBrowseToolbar_);
        frame->setObjectName(QStringLiteral("picIndexField(%1)").arg(i));
        // A slot is as wide as its label and box: the toolbar's room left over goes past
        // the last slot, not between a label and its box.
        frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, px(50), 0);
        row->setSpacing(px(20));
        lblIndexField_[i] = new QLabel(frame);
        lblIndexField_[i]->setObjectName(QStringLiteral("lblIndexField(%1)").arg(i));
        edtIndexField_[i] = new QLineEdit(frame);
        edtIndexField_[i]->setObjectName(QStringLiteral("edtIndexField(%1)").arg(i));
        edtIndexField_[i]->setFixedWidth(px(1500));
        // textChanged is sent for changes made by code as well as for typing, so filling a box
        // from a filter also runs edtIndexField_Change.
        QObject::connect(edtIndexField_[i], &QLineEdit::textChanged, this,
                         guarded(this, [this] { filters_->edtIndexField_Change(); }));
        QObject::connect(edtIndexField_[i], &QLineEdit::returnPressed, this,
                         guarded(this, [this] { filters_->edtIndexField_Enter(); }));
        row->addWidget(lblIndexField_[i]);
        row->addWidget(edtIndexField_[i]);
        // A narrow window has no room for every slot. The toolbar cannot wrap onto a second
        // row, and a bar of the window's own that wrapped would move the viewer at each
        // resize; so, as the standard bar's mode list and Go To and the export bar's lists
        // are, a slot out of room is offered by the bar's overflow menu, there as its label
        // and a box that edits this one.
        picIndexField_[i] = tbBrowseToolbar_
                                ->addControl(frame->objectName(), *frame,
                                             QStringLiteral("Index field %1").arg(i + 1))
                                .action();
        // What is kept is the toolbar item's action, and the slot is shown and hidden through it,
        // not through the frame. All slots start hidden; setIndexFieldSlotVisible brings them up.
        picIndexField_[i]->setVisible(false);
    }

    tbFindToolbar_ = new ui::ToolBar(central_);
    tbFindToolbar_->setObjectName(QStringLiteral("tbFindToolbar"));
    tbFindToolbar_->setImageList(&ToolbarImageList_);
    tbFindToolbar_->addButton(QStringLiteral("Find"), QStringLiteral("Find"),
                              QStringLiteral("Find (Ctrl-F)"));
    tbFindToolbar_->addButton(QStringLiteral("FindNext"), QStringLiteral("FindNext"),
                              QStringLiteral("Find Next (F3)"));
    tbFindToolbar_->addButton(QStringLiteral("FindPrev"), QStringLiteral("FindPrev"),
                              QStringLiteral("Find Previous (Shift-F3)"));
    tbFindToolbar_->onButtonClick = [this](ui::ToolButton& button) {
        RunCommand([&] {
            nameCommand(buttonName(toolbars::Find, button.key()));
            finding_->tbFindToolbar_ButtonClick(button.key());
        });
    };
    edtFindText_ = new QLineEdit(tbFindToolbar_);
    edtFindText_->setObjectName(QStringLiteral("edtFindText"));
    edtFindText_->setToolTip(QStringLiteral("Find Text"));
    QObject::connect(edtFindText_, &QLineEdit::returnPressed, this,
                     guarded(this, [this] { finding_->QuickFind(); }));
    tbFindToolbar_->addWidget(edtFindText_);

    // A plain widget with push buttons, not a ui::ToolBar: it has no onButtonClick and no button
    // keys. Its buttons are therefore connected one by one here and registered apart from the
    // others in registerCommands.
    tbDefinitionToolbar_ = new QWidget(central_);
    tbDefinitionToolbar_->setObjectName(QStringLiteral("tbDefinitionToolbar"));
    auto* definitionRow = new QHBoxLayout(tbDefinitionToolbar_);
    definitionRow->setContentsMargins(2, 2, 2, 2);
    for (const auto& [name, caption, toolTip] : kDefinitionButtons) {
        auto* button = new QPushButton(QString::fromLatin1(caption), tbDefinitionToolbar_);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(QString::fromLatin1(toolTip));
        // A click leaves the keyboard focus where it was, so working with these buttons does not
        // take it from the viewer or a text box.
        button->setFocusPolicy(Qt::NoFocus);
        definitionRow->addWidget(button);
        // The command is found by comparing names. The member pointer is copied into the handler,
        // which then runs the same command as the menu item.
        for (const DefinitionCommand& command : kDefinitionCommands)
            if (QLatin1String(command.button) == QLatin1String(name))
                onClicked(button, this, [this, run = command.run] { definitionCommand(run); });
    }
    // Takes up the spare width, so the buttons stay together at the left.
    definitionRow->addStretch();

    tbExportToolbar_ = new ui::ToolBar(central_);
    tbExportToolbar_->setObjectName(QStringLiteral("tbExportToolbar"));
    tbExportToolbar_->setImageList(&ToolbarImageList_);
    cbExportMode_ = new DropDownCombo(tbExportToolbar_);
    cbExportMode_->setObjectName(QStringLiteral("cbExportMode"));
    cbExportMode_->setFixedWidth(px(2500));
    // Runs as the list is about to open, through RunCommand, so that a failure while the entries
    // are fetched is shown like that of any other command.
    cbExportMode_->onDropDown = [this] {
        RunCommand([this] { export_->cbExportMode_DropDown(); });
    };
    QObject::connect(cbExportMode_, &QComboBox::activated, this,
                     guarded(this, [this] { export_->cbExportMode_Click(); }));
    cbExportFields_ = new DropDownCombo(tbExportToolbar_);
    cbExportFields_->setObjectName(QStringLiteral("cbExportFields"));
    cbExportFields_->setFixedWidth(px(2500));
    cbExportFields_->onDropDown = [this] {
        RunCommand([this] { export_->cbExportFields_DropDown(); });
    };
    QObject::connect(cbExportFields_, &QComboBox::activated, this,
                     guarded(this, [this] { export_->cbExportFields_Click(); }));
    // A "|" gives a separator, "Template" and "Field" give a caption with its list, and everything
    // else gives a button whose key is also its picture's name.
    for (const auto& [key, tip] : kExportButtons) {
        const QString k = QString::fromLatin1(key);
        if (k == QLatin1String("|")) {
            tbExportToolbar_->addSeparator();
        } else if (k == QLatin1String("Template") || k == QLatin1String("Field")) {
            // The caption and its list are one item: where the toolbar has no room for them,
            // its overflow offers the list's entries, fetched as its drop-down fetches them.
            DropDownCombo* list = k == QLatin1String("Template") ? cbExportMode_ : cbExportFields_;
            auto* item = new QWidget(tbExportToolbar_);
            auto* row = new QHBoxLayout(item);
            row->setContentsMargins(0, 0, 0, 0);
            auto* caption = new QLabel(QString::fromLatin1(tip), item);
            caption->setObjectName(k == QLatin1String("Template")
                                       ? QStringLiteral("lblExportTemplate")
                                       : QStringLiteral("lblExportField"));
            row->addWidget(caption);
            row->addWidget(list);
            // The caption without its last character names the item in the overflow: "Export
            // Template:" becomes "Export Template". The handler holds the list's pointer by value,
            // since the loop's variables are gone when it is called.
            tbExportToolbar_->addControl(k, *item, QString::fromLatin1(tip).chopped(1), 0, [list] {
                if (list->onDropDown) list->onDropDown();
            });
        } else {
            tbExportToolbar_->addButton(k, k, QString::fromLatin1(tip));
        }
    }
    tbExportToolbar_->onButtonClick = [this](ui::ToolButton& button) {
        RunCommand([&] {
            nameCommand(buttonName(toolbars::Export, button.key()));
            export_->tbExportToolbar_ButtonClick(button.key());
        });
    };
    // Top-aligned bars take turns as they are shown and hidden.
    for (QWidget* bar :
         std::initializer_list<QWidget*>{tbStandardToolbar_, tbBrowseToolbar_, tbFindToolbar_,
                                         tbDefinitionToolbar_, tbExportToolbar_})
        bar->installEventFilter(this);
}

// Leaves viewerArea_ set in either case, to the viewer's own widget or to a label with the error,
// so the code that places the window's contents has a widget to work with.
void frmReportView::createViewer()
{
    QString error;
    // The handlers are matched to the fields of Events by position, so their order must follow
    // that struct. The two equal entries are for the header and the footer, the empty braces leave
    // one event without a handler, and the last handler is the only one that is not wrapped in
    // guarded.
    viewer_ = std::make_unique<Viewer>(
        // The viewer raises its events from its own input handling as well as inside the
        // window's commands: an error of a handler is shown there, once, and goes no further.
        Viewer::Events{
            guarded(this, [this] { QvLens1_PageChanging(); }),
            guarded(this, [this](std::int32_t page) { QvLens1_PageChanged(page); }),
            guarded(this, [this](std::int32_t row,
                                 std::int32_t column) { QvLens1_CursorMoved(row, column); }),
            guarded(this, [this] { QvLens1_RightClick(); }),
            guarded(this, [this] { export_->QvLens1_HeaderOrFooterChanged(); }),
            guarded(this, [this] { export_->QvLens1_HeaderOrFooterChanged(); }),
            guarded(this, [this] { definition_->DblClick(); }),
            {},
            [this] { navigation_->walkLost(); }},
        error);
    viewerArea_ = viewer_->widget();
    if (!viewerArea_) {
        // Without the control the window still opens and says why it shows nothing.
        auto* missing = new QLabel(error, central_);
        missing->setAlignment(Qt::AlignCenter);
        missing->setWordWrap(true);
        viewerArea_ = missing;
    }
    viewerArea_->setObjectName(QStringLiteral("QvLens1"));
    viewerArea_->setParent(central_);
    // Qt hides a widget when it is given a new parent, so it has to be shown again explicitly.
    viewerArea_->setVisible(true);
}

// Panels are addressed by their keys later on. "AnnotList" starts hidden and is the one panel that
// answers a click; clicks on the others are passed over.
void frmReportView::createStatusBar()
{
    sbStatusBar_ = new ui::StatusBar(central_);
    sbStatusBar_->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar_->addPanel(QStringLiteral("Status"), ui::PanelStyle::Text, 1440)
        .setText(QStringLiteral("Ready"));
    sbStatusBar_
        ->addPanel(QStringLiteral("AnnotList"), ui::PanelStyle::Text, 1440,
                   QStringLiteral("Show All Annotations"))
        .setVisible(false);
    sbStatusBar_->addPanel(QStringLiteral("Page"), ui::PanelStyle::Text, 2000,
                           QStringLiteral("Page Number"));
    sbStatusBar_->addPanel(QStringLiteral("RowColumn"), ui::PanelStyle::Text, 2000,
                           QStringLiteral("Row/Column"));
    sbStatusBar_->addPanel(QStringLiteral("Annotation"), ui::PanelStyle::Text, 1440,
                           QStringLiteral("Annotation Status"));
    sbStatusBar_->addPanel(QStringLiteral("Time"), ui::PanelStyle::Time, 1200,
                           QStringLiteral("Time"));
    // Showing or hiding the status bar changes the room left for the viewer, so eventFilter has to
    // hear of it.
    sbStatusBar_->installEventFilter(this);
    sbStatusBar_->onPanelClick = [this](ui::StatusPanel& panel) {
        if (panel.key() == QLatin1String("AnnotList"))
            RunCommand([this] { notes_->ShowNoteList(); });
    };
}

// Gives gate_ a name for each command and a function that enables or disables its control. Those
// functions hold plain pointers, so the controls must stay alive as long as the gate may call
// them.
void frmReportView::registerCommands()
{
    for (const ReportViewMenuItem& entry : reportViewMenuItems()) {
        ui::MenuItem* item = &menu(entry.name);
        gate_.add(
            entry.name, [item](bool on) { item->setEnabled(on); }, entry.hasClick);
    }
    const auto addButtons = [this](ui::ToolBar& bar, const QString& toolbar) {
        // The bar counts its buttons from 1, so the loop runs up to and including count().
        for (int i = 1; i <= bar.count(); ++i) {
            ui::ToolButton* button = &bar.button(i);
            // Separators have nothing to enable. The controls put in as placeholders are not
            // buttons either; the GoTo button and the lists are registered further down under
            // their own names.
            if (button->key().isEmpty() || button->style() == ui::ButtonStyle::Separator ||
                button->style() == ui::ButtonStyle::Placeholder)
                continue;
            gate_.add(
                buttonName(toolbar, button->key()), [button](bool on) { button->setEnabled(on); },
                true);
        }
    };
    addButtons(*tbStandardToolbar_, toolbars::Standard);
    addButtons(*tbBrowseToolbar_, toolbars::Browse);
    addButtons(*tbFindToolbar_, toolbars::Find);
    addButtons(*tbExportToolbar_, toolbars::Export);
    // The value handed over is ignored on purpose: showGoToButton asks the gate itself, so it can
    // be called at other times too and gives the same result.
    gate_.add(
        QStringLiteral("btnGoTo"), [this](bool) { showGoToButton(); }, true);
    gate_.add(
        QStringLiteral("cbIndexMode"), [this](bool on) { cbIndexMode_->setEnabled(on); }, true);
    gate_.add(
        QStringLiteral("cbExportMode"), [this](bool on) { cbExportMode_->setEnabled(on); }, true);
    gate_.add(
        QStringLiteral("cbExportFields"), [this](bool on) { cbExportFields_->setEnabled(on); },
        true);
    for (const DefinitionButton& entry : kDefinitionButtons) {
        QPushButton* button = &definitionButton(QString::fromLatin1(entry.name));
        gate_.add(
            QString::fromLatin1(entry.name), [button](bool on) { button->setEnabled(on); }, true);
    }
}

// The name must be one from kDefinitionButtons, as the caller gets a reference and has no way to
// be told that there is no such button. The buttons are direct children of the bar, so a search
// one level deep finds them.
QPushButton& frmReportView::definitionButton(const QString& name) const
{
    return *tbDefinitionToolbar_->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

ClipboardGuard& frmReportView::ClipboardTimer() const
{
    return copying_->guard();
}

void frmReportView::setRequest(const OpenVersionRequest& request)
{
    Server_ = request.server;
    IndexNumber_ = request.indexNumber;
    SearchCriteria_ = request.searchCriteria;
    OpenIndex_ = request.openIndex;
    // Page numbers start at 1, and -1 stands for no page asked for: 5 stays 5, while 0 or a
    // negative number becomes -1.
    PageNo_ = request.pageNumber > 0 ? request.pageNumber : -1;
    // Clamped as a 64-bit number before the cast, so a size too large for 32 bits becomes the
    // largest one instead of wrapping round: 3000000000 gives 2147483647, and -1 gives 0.
    VersionSize_ = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(request.versionSize, 0, std::numeric_limits<std::int32_t>::max()));
}

void frmReportView::setViewAnnotations(bool on)
{
    notes_->setViewAnnotations(on);
}

bool frmReportView::loaded() const
{
    return loading_->loaded();
}

bool frmReportView::unloaded() const
{
    return closing_->unloaded();
}

// Worked out anew at each call from the server and the version held at that moment, so a
// connection lost since the last call shows in the answer. Do not keep the result across steps
// that may lose it.
CallRoute frmReportView::route() const
{
    return reportRoute(Server_.get(), Report_);
}

// For questions and notices, not for failures. Inside a command the box is counted in plainBoxes_,
// which lets RunCommand tell it from a failure box; a failure shown through here would therefore
// not lead to commands being withheld.
int frmReportView::ask(const QString& text, int style, const QString& title)
{
    if (commandDepth_ > 0) ++plainBoxes_;
    const NestedWait wait(*this);
    return ui::MsgBox(text, style, title, this);
}

// The overloads differ in how much the caller knows about the failure. Each adds the state of the
// connection taken from route() and ends in showFailure, which decides whether the box appears at
// all.
void frmReportView::reportFailure(const QString& first, std::int32_t style, const QString& title)
{
    showFailure(failureBox(first, route(), style, title));
}

void frmReportView::reportFailure(const QString& first, const QString& said, std::int32_t style,
                                  const QString& title)
{
    showFailure(failureBox(first, said, route(), style, title));
}

void frmReportView::reportFailure(const QString& first, const ServerResult& result,
                                  std::int32_t style, const QString& title)
{
    showFailure(failureBox(first, result, route(), style, title));
}

void frmReportView::reportFailure(const ui::MessageBoxRequest& box)
{
    // Goes through the FailureParts overload, so that a box built elsewhere also gets the
    // connection's state added.
    reportFailure(failureSaying(box));
}

void frmReportView::reportFailure(const FailureParts& failure)
{
    showFailure(failureRequest(withConnectionState(failure, route())));
}

void frmReportView::showFailure(const ui::MessageBoxRequest& box)
{
    // While the window opens, and within one command, every step after the connection was
    // lost, and every step of a window whose viewer control could not be made, fails for that
    // one reason: the first failure box says so, and the steps after it add no box of their
    // own.
    const bool oneCause = routeLost(route()) || !QvLens1().exists();
    // Outside an opening and outside a command each failure gets its box. Within one, if three
    // steps fail over the same lost connection, the first sets causeShown_ and shows its box, and
    // the other two return silently.
    if ((openingStep_ || commandDepth_ > 0) && oneCause) {
        if (causeShown_) return;
        // Set before the box is shown, because events are still handled while it is open, and a
        // failure reported then must already find the flag.
        causeShown_ = true;
    }
    const NestedWait wait(*this);
    (void)ui::MsgBox(box.text, box.style, box.title, this);
}

// The outermost call does the bookkeeping: it starts the counts afresh, runs the command and then
// decides whether commands must be withheld. Inside, reported takes a ViewerError and leaves other
// exceptions to runCommand.
void frmReportView::RunCommand(const std::function<void()>& command)
{
    // A command started while another is running, such as a resize caused by it, counts as part of
    // it. It leaves the box count, the command name and causeShown_ alone, which belong to the
    // outer one.
    if (commandDepth_ > 0) {
        runCommand(this, [&] { reported(command); });
        return;
    }
    // The opening is one action with what the window does of itself until its first
    // activation (resizing, activating); a command the user gives meanwhile is an action of
    // its own.
    if (!openingStep_ && !(loading_->opening() && windowEvent_)) causeShown_ = false;
    ++commandDepth_;
    plainBoxes_ = 0;
    // Counts all boxes of the command, questions included. One question and one failure give 2
    // against a plainBoxes_ of 1, so there was a failure; a question alone gives 1 against 1, and
    // nothing is withheld.
    const int shown = boxesShown([&] { runCommand(this, [&] { reported(command); }); });
    --commandDepth_;
    // A command that failed on a lost connection would only fail again for the same reason:
    // it stops offering itself, with every other command that needs that connection, once the
    // box has told the user why. Its questions and notices report no failure.
    if (shown > plainBoxes_ && routeLost(route())) withholdCommandsOfLoss();
    // Otherwise a later command that gives no name, such as a resize, could switch off the command
    // named before it.
    commandName_.clear();
}

// The logon and the version can have separate connections, so each command is judged by
// offeredOver on both. With only one of them lost, the commands that can do without it stay
// enabled.
void frmReportView::withholdCommandsOfLoss()
{
    const CallRoute over = route();
    const bool logonLost = connectionLost(over.logon);
    const bool versionLost = connectionLost(over.version);
    for (const QString& name : gate_.names())
        if (!offeredOver(name, logonLost, versionLost)) setCommandEnabled(name, false);
    // The command that has just failed is switched off in any case, even if offeredOver would
    // still offer it.
    if (!commandName_.isEmpty()) setCommandEnabled(commandName_, false);
}

// For commands that the window's own events start, not the user. While windowEvent_ is set and the
// window is still opening, RunCommand keeps causeShown_, so these steps add no second box for the
// same cause.
void frmReportView::windowCommand(const std::function<void()>& command)
{
    // Only the call that set the flag clears it. If an activation leads to a resize, the inner
    // call finds the flag set and leaves it for the outer one.
    const bool outer = !windowEvent_;
    windowEvent_ = true;
    RunCommand(command);
    if (outer) windowEvent_ = false;
}

void frmReportView::nameCommand(const QString& name)
{
    // The depth is 1 while the outermost command runs, so a command nested in it cannot replace
    // its name. Called outside RunCommand, this does nothing.
    if (commandDepth_ == 1) commandName_ = name;
}

void frmReportView::reported(const std::function<void()>& step)
{
    try {
        step();
    } catch (const ViewerError& error) {
        // After the window has been unloaded the error is dropped, as there is no longer a window
        // in use to show it over. Exceptions of other types pass through to the caller.
        if (!unloaded()) tell(error);
    }
}

void frmReportView::tell(const ViewerError& error)
{
    reportFailure(failureOf(error, route()));
}

// Loads the window first if need be, so false means that the load failed and the title was left
// unchanged.
bool frmReportView::setCaption(const QString& caption)
{
    if (!loaded() && !load()) return false;
    setWindowTitle(caption);
    return true;
}

// Callers should use this and not Qt's show(), which would bring up the window without loading it.
// On false the window has not been shown.
bool frmReportView::Show()
{
    if (!loaded() && !load()) return false;
    show();
    return true;
}

std::int32_t frmReportView::windowStateCode() const
{
    // Minimized is tested first because Qt keeps both states for a maximized window that is then
    // minimized; such a window counts as minimized.
    if (isMinimized()) return kStateMinimized;
    if (isMaximized()) return kStateMaximized;
    return kStateNormal;
}

void frmReportView::showGoToButton()
{
    btnGoTo_->setEnabled(gate_.enabled(QStringLiteral("btnGoTo")));
}

void frmReportView::setIndexFieldSlotVisible(std::size_t index, bool visible)
{
    // at() throws for an index past the last slot, so a wrong index does not touch other memory.
    picIndexField_.at(index)->setVisible(visible);
}

bool frmReportView::indexFieldSlotVisible(std::size_t index) const
{
    // Asks the action, so the answer is the slot's own setting.
    return picIndexField_.at(index)->isVisible();
}

// Runs the window's Resize when central_ changes size or when one of the bars is shown or hidden.
// The event is only observed: it is passed on to the base class and still reaches its widget.
bool frmReportView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filters are installed while the window is being built, before the viewer and the status
    // bar exist; events that come that early are passed over. ShowToParent and HideToParent report
    // a bar's own change, not the showing or hiding of the whole window.
    if (viewerArea_ && sbStatusBar_ &&
        ((watched == central_ && type == QEvent::Resize) ||
         (watched != central_ && (type == QEvent::ShowToParent || type == QEvent::HideToParent))))
        windowCommand([this] { viewOptions_->Resize(); });
    return QMainWindow::eventFilter(watched, event);
}

bool frmReportView::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Qt has dealt with the event before this runs. Each activation comes here, not just the
        // first, but none counts before the load or after the unloading.
        if (loaded() && !unloaded()) windowCommand([this] { Activate(); });
        break;
    default: break;
    }
    return handled;
}

void frmReportView::closeEvent(QCloseEvent* event)
{
    // An error while the closing stores the window's work (the profile, a template, a page
    // note) is shown and keeps the window open with that work, as a save that reports its
    // failure does: closing would lose what the user just asked to keep, and the next close
    // tries again.
    if (guarded(this, [this] { return unloaded() || Unload(); })()) {
        event->accept();
        return;
    }
    event->ignore();
}

// The events, each handled by its part.

void frmReportView::Activate()
{
    // Read before the call below, which may change it. The first activation still belongs to the
    // opening, so openingStep_ is set around it and its failures share the one box for a common
    // cause; later activations are actions of their own.
    const bool first = !state().Activated;
    if (first) openingStep_ = true;
    loading_->Activate();
    if (first) openingStep_ = false;
}

// causeShown_ is cleared before openingStep_ is set. While openingStep_ is set, RunCommand does
// not clear it again, so commands run by the load itself share its one box for a common cause.
bool frmReportView::load()
{
    causeShown_ = false;
    openingStep_ = true;
    const bool loaded = loading_->Load();
    openingStep_ = false;
    return loaded;
}

void frmReportView::KeyDown(ui::KeyCode& key, ui::ShiftState shift)
{
    // Navigation sees the key first. Copying gets the same variable afterwards, with whatever
    // change navigation has made to it.
    navigation_->KeyDown(key, shift);
    copying_->KeyDown(key, shift);
}

// False keeps the window open: closeEvent then ignores the close.
bool frmReportView::Unload()
{
    return closing_->Unload();
}

void frmReportView::cbIndexMode_Click()
{
    filters_->cbIndexMode_Click();
}

// The failures of other steps are passed over, as the window's index commands do.
// An error of these commands is shown as every command's is, whichever way they are run.
void frmReportView::btnGoTo_Click()
{
    // Run by the GoTo button and also by the menu item "mnuEditBrowse", so a change here affects
    // both.
    filters_->btnGoTo_Click();
}

void frmReportView::mnuEditIndexFilter_Click()
{
    (void)filters_->EditIndexFilters();
}

void frmReportView::mnuEditGotoFirst_Click()
{
    navigation_->mnuEditGotoFirst_Click();
}

void frmReportView::mnuEditGotoPrev_Click()
{
    navigation_->mnuEditGotoPrev_Click();
}

void frmReportView::mnuEditGotoNext_Click()
{
    navigation_->mnuEditGotoNext_Click();
}

void frmReportView::mnuEditGotoLast_Click()
{
    navigation_->mnuEditGotoLast_Click();
}

void frmReportView::mnuEditGotoPage_Click()
{
    // Shared by the Edit menu's item and by "mnuPUGotoPage".
    navigation_->mnuEditGotoPage_Click();
}

void frmReportView::tbStandardToolbar_ButtonClick(const QString& key)
{
    navigation_->tbStandardToolbar_ButtonClick(key);
}

void frmReportView::QvLens1_PageChanging()
{
    notes_->PageChanging();
}

void frmReportView::QvLens1_PageChanged(std::int32_t pageNumber)
{
    // Only this second page event carries a number and goes to navigation; QvLens1_PageChanging,
    // which has none, goes to the notes.
    navigation_->PageChanged(pageNumber);
}

void frmReportView::QvLens1_RightClick()
{
    // With a defined profile the right click belongs to the definition commands, otherwise to the
    // export ones; just one of the two parts gets it.
    if (definedProfile())
        definition_->RightClick();
    else
        export_->QvLens1_RightClick();
}

void frmReportView::QvLens1_CursorMoved(std::int32_t row, std::int32_t column)
{
    navigation_->CursorMoved(row, column);
}

} // namespace desk

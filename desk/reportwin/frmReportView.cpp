#include "desk/reportwin/frmReportView.h"

#include "desk/logon/AutomationText.h"
#include "desk/logon/Registry.h"
#include "desk/reportwin/ClipboardGuard.h"
#include "desk/reportwin/Viewer.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace desk {

namespace {

const QString kStandard = QStringLiteral("Standard");
const QString kBrowse = QStringLiteral("Browse");
const QString kFind = QStringLiteral("Find");
const QString kExport = QStringLiteral("Export");
const QString kPageNumber = QStringLiteral("Page Number");

int px(double twips)
{
    return ui::twipsToPixels(twips);
}

QString textOfBstr(const com::Bstr& text)
{
    return fromBstr(text);
}

// The standard toolbar, left to right: key, tooltip, kind.
struct ButtonSpec {
    const char* key;
    const char* tip;
    ui::ButtonStyle style;
};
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

constexpr const char* kExportButtons[] = {
    "NewExportTemplate", "EditExportTemplate", "SaveExportTemplate", "RunExport", "Reset",
    "EditExportField",   "NewExportField",     "NewExportTestField"};

// The definition toolbar's command buttons: name and caption.
constexpr std::pair<const char*, const char*> kDefinitionButtons[] = {
    {"btnArchive", "Archive"},      {"btnIdentifiers", "Identify"}, {"btnInfoFields", "Info"},
    {"btnHeaderFooter", "H/F"},     {"btnIndexes", "Index"},        {"btnFormOverlay", "Overlay"},
    {"btnAddReportID", "ID"},       {"btnAddInfo1", "Info 1"},      {"btnAddInfo2", "Info 2"},
    {"btnAddIndexField", "InxFld"}, {"btnAddIndexTest", "InxTst"},  {"btnResizeForm", "Form"}};

// Menus: name and caption, with "+" before a top-level menu and "*" after the name of
// an item whose Click is part of the program.
struct MenuSpec {
    const char* name;
    const char* caption;
    const char* shortcut = nullptr;
};
const MenuSpec kMenus[] = {
    {"+mnuFile", "&File"},
    {"mnuFileClose*", "&Close"},
    {"mnuFileBar1", "-"},
    {"mnuFileSave", "&Save"},
    {"mnuFileSaveAs", "Save &As..."},
    {"mnuFileBar2", "-"},
    {"mnuFileProperties", "Propert&ies"},
    {"mnuFileBar3", "-"},
    {"mnuFilePrint", "&Print...", "Ctrl+P"},
    {"mnuFilePrintSetup", "Printer Set&up..."},
    {"mnuFileBar4", "-"},
    {"mnuFileExit", "E&xit Quivra"},
    {"+mnuEdit", "&Edit"},
    {"mnuEditCopy*", "&Copy", "Ctrl+C"},
    {"mnuEditAnnotationBar", "-"},
    {"mnuEditAnnotation", "&Edit Annotation"},
    {"mnuEditDeleteAnnotation", "&Delete Annotation"},
    {"mnuEditBar2", "-"},
    {"mnuEditGotoPage*", "&Go To Page"},
    {"mnuEditGotoAnnotation", "Go To &Annotation"},
    {"mnuEditGotoFirst*", "Go To &First"},
    {"mnuEditGotoNext*", "Go To &Next"},
    {"mnuEditGotoPrev*", "Go To &Prev"},
    {"mnuEditGotoLast*", "Go To &Last"},
    {"mnuEditBar3", "-"},
    {"mnuEditFind", "Find", "Ctrl+F"},
    {"mnuEditFindNext", "Find Next", "F3"},
    {"mnuEditFindPrevious", "Find Previous", "Shift+F3"},
    {"mnuEditBrowse", "&Browse Index Filter"},
    {"mnuEditIndexFilter", "Edit &Index Filters"},
    {"+mnuView", "&View"},
    {"mnuViewFont", "&Font"},
    {"mnuViewFitToPage", "Fit &To Page"},
    {"mnuViewBar1", "-"},
    {"mnuViewAnnotations", "&Annotations"},
    {"mnuViewOverlay", "Form &Overlay"},
    {"mnuViewReportFields", "&Report Fields"},
    {"mnuViewIndexFields", "&Index Fields"},
    {"mnuViewExportFields", "&Export Fields"},
    {"mnuViewBar2", "-"},
    {"mnuViewToolbar", "Standard &Toolbar"},
    {"mnuViewBrowseToolbar", "&Browse Toolbar"},
    {"mnuViewDefinitionToolbar", "&Definition Toolbar"},
    {"mnuViewExportToolbar", "E&xport Toolbar"},
    {"mnuViewStatusBar", "Status Bar"},
    {"mnuViewBar3", "-"},
    {"mnuViewResetSplitters", "Reset &Splitters"},
    {"+mnuDefinition", "&Definition"},
    {"mnuDefArchive", "&Archive Information..."},
    {"mnuDefReportID", "Re&port Identifiers..."},
    {"mnuDefInfoFields", "Report I&nformation..."},
    {"mnuDefHeaderFooter", "&Header/Footer..."},
    {"mnuDefIndexes", "&Indexes..."},
    {"mnuDefFormOverlay", "Form &Overlay..."},
    {"mnuDefBar1", "-"},
    {"mnuDefAddReportID", "Add Report &Identifier"},
    {"mnuDefAddInfo1", "Add Report Info Field &1"},
    {"mnuDefAddInfo2", "Add Report Info Field &2"},
    {"mnuDefAddIndexField", "Add Index &Field"},
    {"mnuDefAddIndexTest", "Add Index &Test"},
    {"mnuDefBar2", "-"},
    {"mnuDefResizeForm", "Re&size Form Overlay"},
    {"+mnuExport", "E&xport"},
    {"mnuExportNewTemplate", "New Template"},
    {"mnuExportEditTemplate", "Edit Template"},
    {"mnuExportSaveTemplate", "Save Template"},
    {"mnuExportResetTemplate", "Reset Template"},
    {"mnuExportBar1", "-"},
    {"mnuExportExportData", "Export Data"},
    {"mnuExportMaintain", "Maintain"},
    {">mnuExportMaintainUserList", "UserList"},
    {">mnuExportMaintainTemplates", "Templates"},
    {"+mnuHelp", "&Help"},
    {"mnuHelpContents", "&Contents"},
    {"mnuHelpSearch", "&Search For Help On..."},
    {"mnuHelpBar1", "-"},
    {"mnuHelpAbout", "&About Quivra..."},
    {"+mnuViewerPopup", "Viewer Popup"},
    {"mnuPUHorizSplit", "Horiz Split"},
    {"mnuPUVertSplit", "Vert Split"},
    {"mnuPUEditAnnotation", "Edit Annotation"},
    {"mnuPUGotoPage*", "Go To Page"},
    {"mnuPUSearch", "Search"},
    {"mnuIndexMode", "Index Filter"},
    {"+mnuPopupDef", "Popup Field Defininition"},
    {"mnuPopupDefAddReportID", "Add Report Identifier"},
    {"mnuPopupDefAddInfo1", "Add Report Info Field 1"},
    {"mnuPopupDefAddInfo2", "Add Report Info Field 2"},
    {"mnuPopupDefAddIndexField", "Add Index Field"},
    {"mnuPopupDefAddIndexTest", "Add Index Test"},
    {"+mnuPopupRptDef", "Popup Report Definition"},
    {"mnuPopupRptDefArchive", "Archive Information"},
    {"mnuPopupRptDefReportID", "Report Identifiers"},
    {"mnuPopupRptDefInfoFields", "Report Information"},
    {"mnuPopupRptDefHeaderFooter", "Header/Footer"},
    {"mnuPopupRptDefIndexes", "Indexes"},
    {"mnuPopupRptDefFormOverlay", "Form Overlay"},
    {"mnuPopupRptDefBar1", "-"},
    {"mnuPopupRptDefResizeForm", "Resize Form Overlay"},
    {"+mnuPopupExportDefinition", "Popup Export Definition"},
    {"mnuPopupExpDefNewField", "New Export Field"},
    {"mnuPopupExpDefNewTest", "New Export Test"},
};

constexpr const char* kPopupMenus[] = {"mnuViewerPopup", "mnuPopupDef", "mnuPopupRptDef",
                                       "mnuPopupExportDefinition"};

constexpr const char* kCheckItems[] = {
    "mnuViewAnnotations",   "mnuViewOverlay",  "mnuViewReportFields",  "mnuViewIndexFields",
    "mnuViewExportFields",  "mnuViewToolbar",  "mnuViewBrowseToolbar", "mnuViewDefinitionToolbar",
    "mnuViewExportToolbar", "mnuViewStatusBar"};

} // namespace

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
    setObjectName(QStringLiteral("frmReportView"));
    setWindowTitle(QStringLiteral("Report View"));
    setWindowIcon(ui::stockPicture(QStringLiteral("Version")));
    central_ = new QWidget(this);
    layout_ = new QVBoxLayout(central_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The window takes any size it is given (Cascade All, the stored size); toolbars too
    // wide for it are cut at its edge.
    layout_->setSizeConstraint(QLayout::SetNoConstraint);
    central_->setMinimumSize(1, 1);
    setCentralWidget(central_);
    createMenus();
    createToolbars();
    createViewer();
    createStatusBar();
    registerCommands();
    clipboardGuard_ = new ClipboardGuard(this);
    ui::KeyEventFilter::installPreview(this)->onKeyDown(
        [this](ui::KeyCode& key, ui::ShiftState shift) { KeyDown(key, shift); });
}

frmReportView::~frmReportView()
{
    // The viewer goes before the widgets it draws in, and takes the version with it.
    viewer_.reset();
}

ui::MenuItem& frmReportView::menu(const QString& name) const
{
    return menus_->item(name);
}

void frmReportView::createMenus()
{
    menus_ = std::make_unique<ui::Menus>(menuBar());
    ui::MenuItem* top = nullptr;
    ui::MenuItem* last = nullptr;
    for (const MenuSpec& spec : kMenus) {
        QString name = QString::fromLatin1(spec.name);
        const QString caption = QString::fromLatin1(spec.caption);
        name.remove(QLatin1Char('*'));
        if (name.startsWith(QLatin1Char('+'))) {
            top = &menus_->addTopLevel(name.mid(1), caption);
            continue;
        }
        const QKeySequence shortcut =
            spec.shortcut ? QKeySequence(QString::fromLatin1(spec.shortcut)) : QKeySequence();
        if (name.startsWith(QLatin1Char('>')))
            last->add(name.mid(1), caption, shortcut);
        else
            last = &top->add(name, caption, shortcut);
    }
    for (const char* popup : kPopupMenus)
        menu(QString::fromLatin1(popup)).setVisible(false);
    for (const char* item : kCheckItems)
        menu(QString::fromLatin1(item)).setChecked(true);

    menu(QStringLiteral("mnuFileClose")).onClick = [this] { close(); };
    menu(QStringLiteral("mnuEditCopy")).onClick = [this] { reported([&] { CopySelection(); }); };
    menu(QStringLiteral("mnuEditGotoPage")).onClick = [this] { mnuEditGotoPage_Click(); };
    menu(QStringLiteral("mnuPUGotoPage")).onClick = [this] { mnuEditGotoPage_Click(); };
    menu(QStringLiteral("mnuEditGotoFirst")).onClick = [this] { mnuEditGotoFirst_Click(); };
    menu(QStringLiteral("mnuEditGotoNext")).onClick = [this] { mnuEditGotoNext_Click(); };
    menu(QStringLiteral("mnuEditGotoPrev")).onClick = [this] { mnuEditGotoPrev_Click(); };
    menu(QStringLiteral("mnuEditGotoLast")).onClick = [this] { mnuEditGotoLast_Click(); };
}

void frmReportView::createToolbars()
{
    tbStandardToolbar_ = new ui::ToolBar(central_);
    tbStandardToolbar_->setObjectName(QStringLiteral("tbStandardToolbar"));
    tbStandardToolbar_->setImageList(&ToolbarImageList_);
    for (const ButtonSpec& spec : kStandardButtons) {
        const QString key = QString::fromLatin1(spec.key);
        if (spec.style == ui::ButtonStyle::Separator)
            tbStandardToolbar_->addSeparator(key);
        else if (spec.style == ui::ButtonStyle::Placeholder)
            tbStandardToolbar_->addPlaceholder(key, key == QLatin1String("Goto") ? 600 : 2500);
        else
            tbStandardToolbar_->addButton(key, key, QString::fromLatin1(spec.tip), spec.style);
    }
    tbStandardToolbar_->onButtonClick = [this](ui::ToolButton& button) {
        tbStandardToolbar_ButtonClick(button.key());
    };
    btnGoTo_ = new QPushButton(QStringLiteral("GoTo"), tbStandardToolbar_);
    btnGoTo_->setObjectName(QStringLiteral("btnGoTo"));
    btnGoTo_->setToolTip(QStringLiteral("Goto page..."));
    QObject::connect(btnGoTo_, &QPushButton::clicked, this, [this] {
        // In index mode the button opens the index value browse, which is not part of the
        // program yet.
        if (!state_.InIndexMode) mnuEditGotoPage_Click();
    });
    cbIndexMode_ = new QComboBox(tbStandardToolbar_);
    cbIndexMode_->setObjectName(QStringLiteral("cbIndexMode"));
    cbIndexMode_->setToolTip(QStringLiteral("Index Filter"));
    QObject::connect(cbIndexMode_, &QComboBox::activated, this, [this] { cbIndexMode_Click(); });
    layout_->addWidget(tbStandardToolbar_);

    tbBrowseToolbar_ = new ui::ToolBar(central_);
    tbBrowseToolbar_->setObjectName(QStringLiteral("tbBrowseToolbar"));
    tbBrowseToolbar_->setImageList(&ToolbarImageList_);
    tbBrowseToolbar_->addButton(QStringLiteral("Clear"), QStringLiteral("Clear"),
                                QStringLiteral("Clear Filter"));
    tbBrowseToolbar_->addButton(QStringLiteral("Apply"), QStringLiteral("Apply"),
                                QStringLiteral("Apply Filter"));
    for (int i = 0; i < 5; ++i) {
        auto* frame = new QWidget(tbBrowseToolbar_);
        frame->setObjectName(QStringLiteral("picIndexField(%1)").arg(i));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(2, 0, 2, 0);
        lblIndexField_[i] = new QLabel(frame);
        lblIndexField_[i]->setObjectName(QStringLiteral("lblIndexField(%1)").arg(i));
        edtIndexField_[i] = new QLineEdit(frame);
        edtIndexField_[i]->setObjectName(QStringLiteral("edtIndexField(%1)").arg(i));
        row->addWidget(lblIndexField_[i]);
        row->addWidget(edtIndexField_[i]);
        tbBrowseToolbar_->addWidget(frame);
        frame->hide();
    }
    layout_->addWidget(tbBrowseToolbar_);

    tbFindToolbar_ = new ui::ToolBar(central_);
    tbFindToolbar_->setObjectName(QStringLiteral("tbFindToolbar"));
    tbFindToolbar_->setImageList(&ToolbarImageList_);
    tbFindToolbar_->addButton(QStringLiteral("Find"), QStringLiteral("Find"),
                              QStringLiteral("Find"));
    tbFindToolbar_->addButton(QStringLiteral("FindNext"), QStringLiteral("FindNext"),
                              QStringLiteral("Find Next"));
    tbFindToolbar_->addButton(QStringLiteral("FindPrev"), QStringLiteral("FindPrev"),
                              QStringLiteral("Find Previous"));
    edtFindText_ = new QLineEdit(tbFindToolbar_);
    edtFindText_->setObjectName(QStringLiteral("edtFindText"));
    edtFindText_->setEnabled(false);
    tbFindToolbar_->addWidget(edtFindText_);
    layout_->addWidget(tbFindToolbar_);

    tbDefinitionToolbar_ = new QWidget(central_);
    tbDefinitionToolbar_->setObjectName(QStringLiteral("tbDefinitionToolbar"));
    auto* definitionRow = new QHBoxLayout(tbDefinitionToolbar_);
    definitionRow->setContentsMargins(2, 2, 2, 2);
    for (const auto& [name, caption] : kDefinitionButtons) {
        auto* button = new QPushButton(QString::fromLatin1(caption), tbDefinitionToolbar_);
        button->setObjectName(QString::fromLatin1(name));
        definitionRow->addWidget(button);
    }
    definitionRow->addStretch();
    layout_->addWidget(tbDefinitionToolbar_);

    tbExportToolbar_ = new ui::ToolBar(central_);
    tbExportToolbar_->setObjectName(QStringLiteral("tbExportToolbar"));
    tbExportToolbar_->setImageList(&ToolbarImageList_);
    tbExportToolbar_->addWidget(new QLabel(QStringLiteral("Export Template:"), tbExportToolbar_));
    cbExportMode_ = new QComboBox(tbExportToolbar_);
    cbExportMode_->setObjectName(QStringLiteral("cbExportMode"));
    cbExportMode_->setMinimumContentsLength(14);
    tbExportToolbar_->addWidget(cbExportMode_);
    tbExportToolbar_->addWidget(new QLabel(QStringLiteral("Field:"), tbExportToolbar_));
    cbExportFields_ = new QComboBox(tbExportToolbar_);
    cbExportFields_->setObjectName(QStringLiteral("cbExportFields"));
    cbExportFields_->setMinimumContentsLength(14);
    tbExportToolbar_->addWidget(cbExportFields_);
    for (const char* key : kExportButtons) {
        const QString k = QString::fromLatin1(key);
        tbExportToolbar_->addButton(k, k, k);
    }
    layout_->addWidget(tbExportToolbar_);
}

void frmReportView::createViewer()
{
    QString error;
    viewer_ = std::make_unique<Viewer>(
        Viewer::Events{
            [this] { QvLens1_PageChanging(); },
            [this](std::int32_t page) { QvLens1_PageChanged(page); },
            [this](std::int32_t row, std::int32_t column) { QvLens1_CursorMoved(row, column); }},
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
    layout_->addWidget(viewerArea_, 1);
}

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
    layout_->addWidget(sbStatusBar_);
}

void frmReportView::registerCommands()
{
    for (const MenuSpec& spec : kMenus) {
        QString name = QString::fromLatin1(spec.name);
        if (name.startsWith(QLatin1Char('+')) || QLatin1String(spec.caption) == QLatin1String("-"))
            continue;
        const bool built = name.endsWith(QLatin1Char('*'));
        name.remove(QLatin1Char('*')).remove(QLatin1Char('>'));
        ui::MenuItem* item = &menu(name);
        gate_.add(
            name, [item](bool on) { item->setEnabled(on); }, built);
    }
    const auto addButtons = [this](ui::ToolBar& bar, const QString& toolbar, auto isBuilt) {
        for (int i = 1; i <= bar.count(); ++i) {
            ui::ToolButton* button = &bar.button(i);
            if (button->key().isEmpty() || button->style() == ui::ButtonStyle::Separator ||
                button->style() == ui::ButtonStyle::Placeholder)
                continue;
            gate_.add(
                buttonName(toolbar, button->key()), [button](bool on) { button->setEnabled(on); },
                isBuilt(button->key()));
        }
    };
    addButtons(*tbStandardToolbar_, kStandard, [](const QString& key) {
        return key == QLatin1String("First") || key == QLatin1String("Previous") ||
               key == QLatin1String("Next") || key == QLatin1String("Last");
    });
    addButtons(*tbBrowseToolbar_, kBrowse, [](const QString&) { return false; });
    addButtons(*tbFindToolbar_, kFind, [](const QString&) { return false; });
    addButtons(*tbExportToolbar_, kExport, [](const QString&) { return false; });
    gate_.add(
        QStringLiteral("btnGoTo"), [this](bool on) { btnGoTo_->setEnabled(on); }, true);
    gate_.add(
        QStringLiteral("cbIndexMode"), [this](bool on) { cbIndexMode_->setEnabled(on); }, true);
    gate_.add(
        QStringLiteral("cbExportMode"), [this](bool on) { cbExportMode_->setEnabled(on); }, false);
    gate_.add(
        QStringLiteral("cbExportFields"), [this](bool on) { cbExportFields_->setEnabled(on); },
        false);
    for (const auto& [name, caption] : kDefinitionButtons) {
        QPushButton* button = &definitionButton(QString::fromLatin1(name));
        gate_.add(
            QString::fromLatin1(name), [button](bool on) { button->setEnabled(on); }, false);
    }
}

QPushButton& frmReportView::definitionButton(const QString& name) const
{
    return *tbDefinitionToolbar_->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

void frmReportView::setButtonEnabled(const QString& toolbar, const QString& key, bool enabled)
{
    gate_.setEnabled(buttonName(toolbar, key), enabled);
}

void frmReportView::setButtonTip(ui::ToolBar& bar, const QString& key, const QString& tip)
{
    bar.button(key).setToolTip(tip);
}

void frmReportView::setViewAnnotations(bool on)
{
    menu(QStringLiteral("mnuViewAnnotations")).setChecked(on);
    saveOnOffSetting(QStringLiteral("ViewAnnotations"), on);
}

int frmReportView::ask(const QString& text, int style, const QString& title)
{
    const NestedWait wait(*this);
    return ui::MsgBox(text, style, title, this);
}

void frmReportView::reported(const std::function<void()>& step)
{
    try {
        step();
    } catch (const ViewerError& error) {
        if (!unloaded_) ask(error.text, ui::vbOKOnly);
    }
}

bool frmReportView::setCaption(const QString& caption)
{
    if (!loaded_ && !Load()) return false;
    setWindowTitle(caption);
    return true;
}

bool frmReportView::Show()
{
    if (!loaded_ && !Load()) return false;
    show();
    return true;
}

std::int32_t frmReportView::windowStateCode() const
{
    if (isMinimized()) return kStateMinimized;
    if (isMaximized()) return kStateMaximized;
    return kStateNormal;
}

bool frmReportView::Load()
{
    loaded_ = true;
    // 1. A window without a server cannot show anything and goes at once.
    if (!Server_) {
        unloaded_ = true;
        deleteLater();
        return false;
    }
    // 2. Size and state.
    settings_ = ViewerSettings::read();
    resize(std::max(1, px(settings_.width)), std::max(1, px(settings_.height)));
    if (settings_.windowState == kStateMaximized)
        setWindowState(Qt::WindowMaximized);
    else if (settings_.windowState == kStateMinimized)
        setWindowState(Qt::WindowMinimized);
    // 3.
    reported([&] { LoadIndexDefs(); });
    FillIndexModeList();
    // 4. The View menu's checks.
    const std::pair<const char*, bool> checks[] = {
        {"mnuViewToolbar", settings_.standardToolbar},
        {"mnuViewBrowseToolbar", settings_.browseToolbar},
        {"mnuViewExportToolbar", settings_.exportToolbar},
        {"mnuViewDefinitionToolbar", settings_.definitionToolbar},
        {"mnuViewStatusBar", settings_.statusBar},
        {"mnuViewAnnotations", settings_.annotations},
        {"mnuViewOverlay", settings_.overlay},
        {"mnuViewReportFields", settings_.reportFields},
        {"mnuViewIndexFields", settings_.indexFields},
        {"mnuViewExportFields", settings_.exportFields}};
    for (const auto& [name, on] : checks)
        menu(QString::fromLatin1(name)).setChecked(on);
    tbStandardToolbar_->setVisible(menu(QStringLiteral("mnuViewToolbar")).checked());
    sbStatusBar_->setVisible(menu(QStringLiteral("mnuViewStatusBar")).checked());
    // 5.
    reported([&] {
        std::int32_t pdf = 0;
        if (Report_ && win::SUCCEEDED(Report_->ReportIsPDF(&pdf)) && pdf == 0)
            setButtonEnabled(kStandard, QStringLiteral("PDF Document"), false);
    });
    // 6.
    reported([&] { setUpMode(); });
    // 7.
    state_.FindMatchCase = state_.FindBackward = state_.FindColumnSearch = false;
    state_.FindStartColumn = state_.FindColumnLength = 0;
    // 8.
    tbBrowseToolbar_->setVisible(false);
    tbFindToolbar_->setVisible(menu(QStringLiteral("mnuViewBrowseToolbar")).checked());
    // 9.
    placeToolbarControls();
    // 10.
    if (!Report_) {
        state_.Activated = true;
        disableVersionCommands();
    } else {
        reported([&] { viewer_->setReportVersion(Report_.get()); });
        reported([&] { applyRights(); });
    }
    // 11.
    reported([&] {
        viewer_->setViewOverlay(menu(QStringLiteral("mnuViewOverlay")).checked());
        viewer_->setViewReportFields(menu(QStringLiteral("mnuViewReportFields")).checked());
        viewer_->setViewIndexFields(menu(QStringLiteral("mnuViewIndexFields")).checked());
        viewer_->setViewExportFields(menu(QStringLiteral("mnuViewExportFields")).checked());
    });
    // 12.
    reported([&] { UpdateOverlayCommands(); });
    // 13.
    reported([&] { viewer_->openReport(); });
    // 14.
    if (!ReportProfile_ && !settings_.font.isEmpty())
        reported([&] { viewer_->setFont(settings_.font, settings_.fontSize); });
    // 15.
    reported([&] {
        if (IndexNumber_ < 1) {
            cbIndexMode_->setCurrentIndex(0);
            cbIndexMode_Click();
            return;
        }
        cbIndexMode_->setCurrentIndex(-1);
        for (const auto& [name, definition] : state_.IndexDefs) {
            std::int32_t number = 0;
            if (win::SUCCEEDED(definition->get_IndexNumber(&number)) && number == IndexNumber_) {
                cbIndexMode_->setCurrentIndex(cbIndexMode_->findText(name, Qt::MatchExactly));
                cbIndexMode_Click();
                break;
            }
        }
    });
    // 16.
    if (!ReportProfile_) {
        menu(QStringLiteral("mnuViewExportFields")).setVisible(true);
        menu(QStringLiteral("mnuViewExportToolbar")).setVisible(true);
        tbExportToolbar_->setVisible(menu(QStringLiteral("mnuViewExportToolbar")).checked());
        state_.ExportTemplateName = QStringLiteral("None");
        cbExportMode_->clear();
        cbExportMode_->addItem(QStringLiteral("Entire Page"));
        cbExportMode_->setCurrentIndex(0);
        reported([&] { cbExportMode_Click(); });
        cbExportMode_->setProperty("Tag", QStringLiteral("Refresh"));
        state_.ExportFieldName.clear();
        cbExportFields_->setProperty("Tag", QStringLiteral("Refresh"));
        gate_.setEnabled(QStringLiteral("cbExportFields"), false);
        state_.ExportTemplateIsNew = state_.ExportTemplateChanged = false;
        setExportButtonsEnabled(false);
    } else {
        menu(QStringLiteral("mnuViewExportFields")).setVisible(false);
        menu(QStringLiteral("mnuViewExportToolbar")).setVisible(false);
        tbExportToolbar_->setVisible(false);
    }
    // 17. The setup directory reader says itself when the setting is wrong.
    (void)Registry::GetSetupFilesPath();
    const QString pdfViewer = Registry::GetPdfViewerPath();
    if (!pdfViewer.isEmpty() && !QFileInfo(pdfViewer).isFile())
        ask(QStringLiteral("Can't find program '") + pdfViewer +
                QStringLiteral("'\r\n\r\nWon't be able to view pdf files"),
            ui::vbOKOnly);
    // 18. The layout follows the toolbars' visibility by itself.
    // 19.
    if (!copyAllowed()) {
        clipboardGuard_->start();
        gate_.setEnabled(QStringLiteral("mnuEditCopy"), false);
    }
    return true;
}

void frmReportView::setExportButtonsEnabled(bool enabled)
{
    for (const char* key : {"EditExportTemplate", "SaveExportTemplate", "EditExportField",
                            "NewExportField", "NewExportTestField"})
        setButtonEnabled(kExport, QString::fromLatin1(key), enabled);
    gate_.setEnabled(QStringLiteral("mnuPopupExpDefNewField"), enabled);
    gate_.setEnabled(QStringLiteral("mnuPopupExpDefNewTest"), enabled);
}

void frmReportView::cbExportMode_Click()
{
    if (cbExportMode_->currentText() != QLatin1String("Entire Page") ||
        state_.ExportTemplateName != QLatin1String("None"))
        return;
    viewer_->clearExportTemplate();
    cbExportFields_->clear();
    state_.ExportFieldName.clear();
    state_.ExportTemplateName = QStringLiteral("None");
    gate_.setEnabled(QStringLiteral("mnuExportEditTemplate"), false);
    gate_.setEnabled(QStringLiteral("mnuExportSaveTemplate"), false);
    setExportButtonsEnabled(false);
    gate_.setEnabled(QStringLiteral("cbExportFields"), false);
    std::int32_t allowed = 0;
    if (Report_ && win::SUCCEEDED(Report_->IsExportTemplateAllowed(&allowed)) && allowed == 1) {
        gate_.setEnabled(QStringLiteral("cbExportMode"), true);
        gate_.setEnabled(QStringLiteral("cbExportFields"), true);
    }
}

void frmReportView::setUpMode()
{
    const auto hide = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            menu(QString::fromLatin1(name)).setVisible(false);
    };
    if (!ReportProfile_) {
        for (const char* name : {"mnuViewReportFields", "mnuViewIndexFields"}) {
            menu(QString::fromLatin1(name)).setChecked(false);
            menu(QString::fromLatin1(name)).setVisible(false);
        }
        hide({"mnuFileSave", "mnuFileSaveAs", "mnuFileBar2", "mnuDefinition",
              "mnuViewDefinitionToolbar"});
        tbDefinitionToolbar_->setVisible(false);
        menu(QStringLiteral("mnuExport")).setVisible(true);
        return;
    }
    com::Bstr name;
    if (win::FAILED(ReportProfile_->get_PcRptName(name.out())))
        throw ViewerError(lastErrorDescription());
    // Compared exactly, case included.
    if (fromBstr(name) == QLatin1String("UNDEF")) {
        for (const char* item : {"mnuViewOverlay", "mnuViewReportFields", "mnuViewIndexFields",
                                 "mnuViewExportFields"}) {
            gate_.setEnabled(QString::fromLatin1(item), false);
            menu(QString::fromLatin1(item)).setChecked(false);
        }
        hide({"mnuDefReportID", "mnuDefInfoFields", "mnuDefHeaderFooter", "mnuDefIndexes",
              "mnuDefBar1", "mnuDefAddReportID", "mnuDefAddInfo1", "mnuDefAddInfo2",
              "mnuDefAddIndexField", "mnuDefAddIndexTest", "mnuDefResizeForm",
              "mnuPopupRptDefInfoFields", "mnuPopupRptDefHeaderFooter", "mnuPopupRptDefIndexes",
              "mnuPopupRptDefReportID"});
        for (const char* button :
             {"btnIdentifiers", "btnInfoFields", "btnHeaderFooter", "btnIndexes", "btnFormOverlay",
              "btnAddReportID", "btnAddInfo1", "btnAddInfo2", "btnAddIndexField", "btnAddIndexTest",
              "btnResizeForm"})
            definitionButton(QString::fromLatin1(button)).setVisible(false);
    }
    for (const char* item : {"mnuDefinition", "mnuFileSave", "mnuFileSaveAs", "mnuFileBar2"})
        menu(QString::fromLatin1(item)).setVisible(true);
    hide({"mnuEditAnnotationBar", "mnuEditAnnotation", "mnuEditDeleteAnnotation",
          "mnuEditGotoAnnotation", "mnuEditBrowse", "mnuEditIndexFilter", "mnuExport"});
    for (const char* item : {"mnuViewAnnotations", "mnuViewBrowseToolbar"}) {
        menu(QString::fromLatin1(item)).setVisible(false);
        menu(QString::fromLatin1(item)).setChecked(false);
    }
    for (const char* key :
         {"RunExport", "Annotation", "Annotation Sep", "Index Filters", "Index Filter Sep"})
        tbStandardToolbar_->button(QString::fromLatin1(key)).setVisible(false);
    tbDefinitionToolbar_->setVisible(menu(QStringLiteral("mnuViewDefinitionToolbar")).checked());
    viewer_->setReportProfile(ReportProfile_.get());
    state_.ProfileName = fromBstr(name);
}

void frmReportView::disableVersionCommands()
{
    for (const char* key : {"Email", "Print", "RunExport", "Annotation", "Find", "Font",
                            "FitToPage", "First", "Previous", "Next", "Last", "PDF Document"})
        setButtonEnabled(kStandard, QString::fromLatin1(key), false);
    gate_.setEnabled(QStringLiteral("btnGoTo"), false);
    for (const char* item :
         {"mnuFilePrint", "mnuFilePrintSetup", "mnuEditGotoFirst", "mnuEditGotoPrev",
          "mnuEditGotoPage", "mnuEditGotoNext", "mnuEditGotoLast", "mnuEditFind", "mnuEditFindNext",
          "mnuEditFindPrevious", "mnuViewFont", "mnuViewFitToPage"})
        gate_.setEnabled(QString::fromLatin1(item), false);
}

void frmReportView::applyRights()
{
    using Right = com::HRESULT (qvlink::IReportVersion::*)(std::int32_t*);
    // Only a right the version denies changes anything.
    const auto denied = [this](Right right) {
        std::int32_t allowed = 1;
        if (win::FAILED((Report_.get()->*right)(&allowed)))
            throw ViewerError(lastErrorDescription());
        return allowed == 0;
    };
    const auto disableButton = [this](ui::ToolBar& bar, const QString& toolbar, const char* key,
                                      const char* tip) {
        if (tip) setButtonTip(bar, QString::fromLatin1(key), QString::fromLatin1(tip));
        setButtonEnabled(toolbar, QString::fromLatin1(key), false);
    };
    const auto disable = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            gate_.setEnabled(QString::fromLatin1(name), false);
    };
    if (denied(&qvlink::IReportVersion::IsEmailAllowed))
        disableButton(*tbStandardToolbar_, kStandard, "Email", "Send As Email Disabled");
    if (denied(&qvlink::IReportVersion::IsPrintAllowed)) {
        disableButton(*tbStandardToolbar_, kStandard, "Print", "Print Report Page(s) Disabled");
        disable({"mnuFilePrint", "mnuFilePrintSetup"});
    }
    if (denied(&qvlink::IReportVersion::IsExportAllowed)) {
        disableButton(*tbStandardToolbar_, kStandard, "RunExport", "Run Export Disabled");
        disable({"mnuExportExportData"});
        disableButton(*tbExportToolbar_, kExport, "RunExport", "Run Export Disabled");
    }
    if (denied(&qvlink::IReportVersion::IsExportTemplateAllowed)) {
        disableButton(*tbExportToolbar_, kExport, "NewExportTemplate",
                      "New Export Template Disabled");
        disableButton(*tbExportToolbar_, kExport, "Reset", nullptr);
        disable({"mnuExportNewTemplate", "mnuExportMaintain", "mnuExportResetTemplate",
                 "cbExportMode", "mnuViewExportFields"});
    }
    if (denied(&qvlink::IReportVersion::IsViewAnnotationsAllowed)) {
        disable({"mnuViewAnnotations", "mnuEditGotoAnnotation"});
        menu(QStringLiteral("mnuViewAnnotations")).setChecked(false);
    }
    if (denied(&qvlink::IReportVersion::IsUpdateAnnotationsAllowed)) {
        disableButton(*tbStandardToolbar_, kStandard, "Annotation",
                      "Add a Note to Current Page Disabled");
        disable({"mnuEditAnnotation"});
    }
    if (denied(&qvlink::IReportVersion::IsDeleteAnnotationsAllowed))
        disable({"mnuEditDeleteAnnotation"});
    if (denied(&qvlink::IReportVersion::IsOverlayAllowed)) {
        menu(QStringLiteral("mnuViewOverlay")).setChecked(false);
        disable({"mnuViewOverlay"});
    }
}

void frmReportView::LoadIndexDefs()
{
    state_.IndexDefs.clear();
    if (ReportProfile_ || !Report_) return;
    com::Variant definition;
    std::int32_t istat = -1;
    for (com::HRESULT hr = Report_->GetFirstIndexDef(&definition, &istat);
         win::SUCCEEDED(hr) && istat >= 0; hr = Report_->GetNextIndexDef(&definition, &istat)) {
        com::ComPtr<qvlink::IIndexDef> index;
        if (definition.vt == com::VT_DISPATCH && definition.pdispVal)
            (void)definition.pdispVal->QueryInterface(com::uuidof<qvlink::IIndexDef>(),
                                                      index.outVoid());
        com::Bstr name;
        if (index && win::SUCCEEDED(index->get_Name(name.out()))) {
            const QString key = textOfBstr(name);
            const bool known = std::any_of(state_.IndexDefs.begin(), state_.IndexDefs.end(),
                                           [&](const auto& entry) { return entry.first == key; });
            if (!known) state_.IndexDefs.emplace_back(key, index);
        }
        definition.clear();
        istat = -1;
    }
}

void frmReportView::FillIndexModeList()
{
    cbIndexMode_->clear();
    cbIndexMode_->addItem(kPageNumber);
    for (const auto& entry : state_.IndexDefs)
        cbIndexMode_->addItem(entry.first);
    for (const QString& filter : state_.IndexFilters)
        cbIndexMode_->addItem(filter);
    const bool any = !state_.IndexDefs.empty() || !state_.IndexFilters.empty();
    gate_.setEnabled(QStringLiteral("cbIndexMode"), any);
    setButtonEnabled(kStandard, QStringLiteral("Index Filters"), any);
    gate_.setEnabled(QStringLiteral("mnuEditIndexFilter"), any);
    if (!any) gate_.setEnabled(QStringLiteral("mnuEditBrowse"), false);
}

void frmReportView::UpdateOverlayCommands()
{
    bool overlay = false;
    const char* resize[] = {"mnuDefResizeForm", "mnuPopupRptDefResizeForm", "btnResizeForm"};
    if (ReportProfile_) {
        com::Bstr path;
        if (win::FAILED(ReportProfile_->get_FormOverlay(path.out())))
            throw ViewerError(lastErrorDescription());
        overlay = path.length() > 0;
        const bool shown = overlay && viewer_->viewOverlay();
        for (const char* name : resize)
            gate_.setEnabled(QString::fromLatin1(name), shown);
    } else if (Report_) {
        com::Bstr path;
        std::int32_t allowed = 0;
        if (win::FAILED(Report_->get_FormOverlay(path.out())) ||
            win::FAILED(Report_->IsOverlayAllowed(&allowed)))
            throw ViewerError(lastErrorDescription());
        overlay = path.length() > 0 && allowed != 0;
        for (const char* name : resize)
            gate_.setEnabled(QString::fromLatin1(name), false);
    }
    gate_.setEnabled(QStringLiteral("mnuViewOverlay"), overlay);
    if (!overlay) menu(QStringLiteral("mnuViewOverlay")).setChecked(false);
}

void frmReportView::placeToolbarControls()
{
    const ui::ToolButton& gotoSlot = tbStandardToolbar_->button(QStringLiteral("Goto"));
    btnGoTo_->setGeometry(px(gotoSlot.left()), px(gotoSlot.top()), px(gotoSlot.width()),
                          std::max(btnGoTo_->sizeHint().height(), px(gotoSlot.height())));
    const ui::ToolButton& modeSlot = tbStandardToolbar_->button(QStringLiteral("Index Mode"));
    cbIndexMode_->setGeometry(px(modeSlot.left()), px(modeSlot.top()), px(modeSlot.width()),
                              cbIndexMode_->sizeHint().height());
}

bool frmReportView::copyAllowed() const
{
    std::int32_t allowed = 1;
    // A version that cannot say counts as forbidding it.
    return !Report_ ||
           (win::SUCCEEDED(Report_->IsCopyToClipboardAllowed(&allowed)) && allowed != 0);
}

} // namespace desk

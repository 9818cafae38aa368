#pragma once
// The report window: one report version shown in the viewer control QvLens1 (view mode),
// or a report profile being defined, over a sample version or none (definition mode).
// The opener sets the inputs, then the caption or Show loads the window. The window keys
// its place in the register of report windows by windowKey() and asks its opener to forget
// it when its closing goes ahead.
//
// The window builds its controls and wires them; the work is done by parts it owns, one a
// responsibility, each reaching the controls through the window:
//   ReportLoading     loading (the mode, the user's settings and rights) and activation
//   ReportNavigation  the page steps, Go To Page, the page keys and the page and caret panels
//   ReportFilters     the index modes: the version's index definitions, the mode list,
//                     switching modes, the filter a window is opened with, the index value
//                     browse (List) and the index filter dialog
//   ReportCopying     copying the selection, and the clipboard guard where copying is denied
//   ReportClosing     the closing's questions and when the window may go
//   ReportNotes       whether the version and the page have notes; View > Annotations, the
//                     page-note window frmAnnotation, the note commands, the note list and
//                     Go To Annotation
//   ReportExport      the export toolbar and menu, the template mode and its field list,
//                     fields defined on the selection, the template commands, Export Data
//   ReportDefinition  the mode's set-up, the definition commands and pop-ups, the form
//                     overlay, saving the profile and its unsaved changes
//   ReportFinding     the Text Search dialog, the find toolbar, Find Next and Find Previous
//   ReportViewOptions the layout, the View menu's toggles, font and splitters, Help, Exit and
//                     File > Properties
//   ReportPrinting    File > Print and the Print button: the Print dialog, then the viewer
//   ReportPdf         a PDF version in the external reader (first activation, PDF Document)
//   ReportEmail       Send As Email: the pages mailed as one attachment
// A command family that belongs to none of these gets a part of its own beside them.
//
// Handlers are public and named for their controls, so tests drive the window without
// showing it. Menu items without a handler (see CommandGate) stay disabled.
#include "desk/common/DropDownCombo.h"
#include "desk/reportwin/CommandGate.h"
#include "desk/reportwin/ReportViewState.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/ReportOpeners.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyCodes.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QAction;
class QLineEdit;
class QPushButton;

namespace ui {
class Menus;
class MenuItem;
class StatusBar;
class ToolBar;
} // namespace ui

namespace desk {

class ClipboardGuard;
class clsServer;
class ReportClosing;
class ReportCopying;
class ReportDefinition;
class ReportExport;
class ReportFilters;
class ReportFinding;
class ReportLoading;
class ReportNavigation;
class ReportNotes;
class ReportEmail;
class ReportPdf;
class ReportPrinting;
class ReportViewOptions;
class Viewer;
struct ViewerError;

// The toolbars by the names their buttons' commands begin with.
namespace toolbars {
inline const QString Standard = QStringLiteral("Standard");
inline const QString Browse = QStringLiteral("Browse");
inline const QString Find = QStringLiteral("Find");
inline const QString Export = QStringLiteral("Export");
} // namespace toolbars

class frmReportView : public QMainWindow {
public:
    frmReportView();
    ~frmReportView() override;

    // Inputs; each only stores its value (ViewAnnotations also the check and setting).
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    void setReport(const ReportVersionHandle& report) { Report_ = report; }
    void setReportProfile(const ReportProfileHandle& profile) { ReportProfile_ = profile; }
    // The inputs of a version another window opens, taken from its request at once: the
    // server, index number, search criteria, whether the index filter dialog comes first,
    // the page (none: the first) and the size.
    void setRequest(const OpenVersionRequest& request);
    void setPageNo(std::int32_t page) { PageNo_ = page; }
    void setIndexNumber(std::int32_t number) { IndexNumber_ = number; }
    void setViewAnnotations(bool on);

    const std::shared_ptr<clsServer>& Server() const { return Server_; }
    // The version, its profile and the request's criteria as the gateway takes them: the
    // window's parts and dialogs call the server through desk/server.
    [[nodiscard]] const ReportVersionHandle& reportVersion() const { return Report_; }
    [[nodiscard]] const ReportProfileHandle& definedProfile() const { return ReportProfile_; }
    [[nodiscard]] const SearchCriteriaCollectionHandle& requestCriteria() const
    {
        return SearchCriteria_;
    }
    // The size of the request, kept in 32 bits: from 2 GiB on, the largest they hold.
    std::int32_t VersionSize() const { return VersionSize_; }
    std::int32_t PageNo() const { return PageNo_; }
    std::int32_t IndexNumber() const { return IndexNumber_; }
    bool OpenIndex() const { return OpenIndex_; }

    // Loads the window first when it is not loaded yet. False when loading unloaded it
    // (no server): the opener then shows nothing.
    bool setCaption(const QString& caption);
    bool Show();
    [[nodiscard]] bool loaded() const;
    [[nodiscard]] bool unloaded() const;

    // Run by the opener's register: the window's close went ahead.
    std::function<void(frmReportView&)> onClosed;

    // Events of the window and its controls.
    void Activate();
    void KeyDown(ui::KeyCode& key, ui::ShiftState shift);
    // The closing's own steps; true when it goes ahead.
    bool Unload();
    void cbIndexMode_Click();
    // The Go To button ("List" in index mode) and Edit > Browse Index Filter.
    void btnGoTo_Click();
    // Edit > Edit Index Filters and the "Index Filters" button.
    void mnuEditIndexFilter_Click();
    void mnuEditGotoFirst_Click();
    void mnuEditGotoPrev_Click();
    void mnuEditGotoNext_Click();
    void mnuEditGotoLast_Click();
    void mnuEditGotoPage_Click();
    void tbStandardToolbar_ButtonClick(const QString& key);
    void QvLens1_PageChanging();
    void QvLens1_PageChanged(std::int32_t pageNumber);
    void QvLens1_CursorMoved(std::int32_t row, std::int32_t column);
    // The definition pop-ups in definition mode, the export pop-up in view mode.
    void QvLens1_RightClick();
    // Fills a bridge file for the version shown and saves it: its name, or "" when none was
    // written. A version whose record the server does not give closes the window after its
    // box. No command runs it: it is there for a program that takes the version over.
    [[nodiscard]] QString WriteBridgeFile(const QString& pdfName);

    // The parts.
    ReportLoading& loading() const { return *loading_; }
    ReportNavigation& navigation() const { return *navigation_; }
    ReportFilters& filters() const { return *filters_; }
    ReportCopying& copying() const { return *copying_; }
    ReportClosing& closing() const { return *closing_; }
    ReportNotes& notes() const { return *notes_; }
    ReportExport& reportExport() const { return *export_; }
    ReportDefinition& definition() const { return *definition_; }
    ReportFinding& finding() const { return *finding_; }
    ReportViewOptions& viewOptions() const { return *viewOptions_; }
    ReportPrinting& printing() const { return *printing_; }
    ReportPdf& pdf() const { return *pdf_; }
    ReportEmail& email() const { return *email_; }

    // What the procedures set, whether or not the command has a handler.
    [[nodiscard]] bool commandEnabled(const QString& name) const { return gate_.enabled(name); }
    // Every command of the window, as the gate knows it.
    [[nodiscard]] std::vector<QString> commandNames() const { return gate_.names(); }
    void setCommandEnabled(const QString& name, bool enabled) { gate_.setEnabled(name, enabled); }
    // Toolbar buttons are named "<toolbar>.<key>": "Standard.Print", "Export.Reset".
    static QString buttonName(const QString& toolbar, const QString& key)
    {
        return toolbar + QLatin1Char('.') + key;
    }
    void setButtonEnabled(const QString& toolbar, const QString& key, bool enabled)
    {
        gate_.setEnabled(buttonName(toolbar, key), enabled);
    }
    // A question or a notice over the window, a nested wait of its own, shown as given.
    int ask(const QString& text, int style, const QString& title = QString());
    // A failure's box, built by the failure presenter over the window's route: what could not
    // be done, what the call said or its result adds, and a lost connection. While the window
    // opens, and within one command, the first failure box over a lost connection reports
    // the loss and later ones are not shown: every step after the loss failed for that one reason.
    void reportFailure(const QString& first, std::int32_t style = ui::vbCritical,
                       const QString& title = QString());
    void reportFailure(const QString& first, const QString& said,
                       std::int32_t style = ui::vbCritical, const QString& title = QString());
    void reportFailure(const QString& first, const ServerResult& result,
                       std::int32_t style = ui::vbCritical, const QString& title = QString());
    // A failure's box built elsewhere (the record store's, the PDF opening's), shown with the
    // connections' state as the others are.
    // A box that says what could not be done and nothing more.
    void reportFailure(const ui::MessageBoxRequest& box);
    void reportFailure(const FailureParts& failure);
    // Runs a command of a menu, a toolbar or a key: an error it lets out is shown in a box
    // and the window goes on. The command is one user action: a lost connection is reported
    // by its first box alone, and a command that failed so stops offering itself.
    void RunCommand(const std::function<void()>& command);
    // Runs a step; a viewer or automation failure is shown with its description, and the
    // step ends there.
    void reported(const std::function<void()>& step);
    // The box of a step's failure, built by the failure presenter over the window's route.
    void tell(const ViewerError& error);
    // The connections the window's commands go over: the logon's and the version's.
    [[nodiscard]] CallRoute route() const;
    // After a command failed on a lost connection: it stops offering itself, and so does every
    // command that needs that connection (see CommandConnections).
    void withholdCommandsOfLoss();
    // The Go To button follows its command's state in both modes.
    void showGoToButton();

    ReportViewState& state() { return state_; }
    Viewer& QvLens1() const { return *viewer_; }
    ui::Menus& menus() const { return *menus_; }
    ui::MenuItem& menu(const QString& name) const;
    ui::ToolBar& tbStandardToolbar() const { return *tbStandardToolbar_; }
    ui::ToolBar& tbBrowseToolbar() const { return *tbBrowseToolbar_; }
    ui::ToolBar& tbFindToolbar() const { return *tbFindToolbar_; }
    QWidget& tbDefinitionToolbar() const { return *tbDefinitionToolbar_; }
    ui::ToolBar& tbExportToolbar() const { return *tbExportToolbar_; }
    ui::StatusBar& sbStatusBar() const { return *sbStatusBar_; }
    QComboBox& cbIndexMode() const { return *cbIndexMode_; }
    DropDownCombo& cbExportMode() const { return *cbExportMode_; }
    DropDownCombo& cbExportFields() const { return *cbExportFields_; }
    QPushButton& btnGoTo() const { return *btnGoTo_; }
    // The browse toolbar's field slots, 0 to 4: a caption and a value box each.
    QLineEdit& edtIndexField(std::size_t index) const { return *edtIndexField_.at(index); }
    QLabel& lblIndexField(std::size_t index) const { return *lblIndexField_.at(index); }
    void setIndexFieldSlotVisible(std::size_t index, bool visible);
    [[nodiscard]] bool indexFieldSlotVisible(std::size_t index) const;
    QLineEdit& edtFindText() const { return *edtFindText_; }
    // The window's inner area, and the viewer's place in it.
    QWidget& clientArea() const { return *central_; }
    QWidget& viewerArea() const { return *viewerArea_; }
    QPushButton& definitionButton(const QString& name) const;
    ClipboardGuard& ClipboardTimer() const;
    // The window's state as the settings store it (kStateNormal, kStateMinimized,
    // kStateMaximized).
    [[nodiscard]] std::int32_t windowStateCode() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void createToolbars();
    void createStatusBar();
    void createViewer();
    void registerCommands();
    // Names the command the user began, for it to stop offering itself should it fail on a
    // lost connection.
    void nameCommand(const QString& name);
    // Shows a failure's box built over the window's route, once per action after a loss.
    void showFailure(const ui::MessageBoxRequest& box);
    // Runs a definition command, reporting what the viewer raises.
    void definitionCommand(void (ReportDefinition::*run)());

    std::shared_ptr<clsServer> Server_;
    ReportVersionHandle Report_;
    ReportProfileHandle ReportProfile_;
    SearchCriteriaCollectionHandle SearchCriteria_;
    std::int32_t VersionSize_ = 0;
    std::int32_t PageNo_ = -1;
    bool OpenIndex_ = false;
    std::int32_t IndexNumber_ = 0;

    ReportViewState state_;
    CommandGate gate_;
    ui::ImageList ToolbarImageList_;
    std::unique_ptr<ui::Menus> menus_;
    std::unique_ptr<Viewer> viewer_;
    QWidget* central_ = nullptr;
    ui::ToolBar* tbStandardToolbar_ = nullptr;
    ui::ToolBar* tbBrowseToolbar_ = nullptr;
    ui::ToolBar* tbFindToolbar_ = nullptr;
    QWidget* tbDefinitionToolbar_ = nullptr;
    ui::ToolBar* tbExportToolbar_ = nullptr;
    ui::StatusBar* sbStatusBar_ = nullptr;
    QComboBox* cbIndexMode_ = nullptr;
    DropDownCombo* cbExportMode_ = nullptr;
    DropDownCombo* cbExportFields_ = nullptr;
    QPushButton* btnGoTo_ = nullptr;
    QLineEdit* edtFindText_ = nullptr;
    std::array<QLineEdit*, 5> edtIndexField_{};
    std::array<QLabel*, 5> lblIndexField_{};
    std::array<QAction*, 5> picIndexField_{};
    QWidget* viewerArea_ = nullptr;

    // Runs a command the window gives itself on an event (a resize, an activation).
    void windowCommand(const std::function<void()>& command);
    // Loads the window as its opening's first step.
    [[nodiscard]] bool load();

    std::unique_ptr<ReportLoading> loading_;
    // A failure box has said, while the window opened or in the command running, what makes
    // every step fail: that the connection is lost, or that the viewer control is missing.
    bool causeShown_ = false;
    // The command running is one the window runs of itself on an event (not the user's).
    bool windowEvent_ = false;
    // The window is loading, or running its first activation: the opening, one action.
    bool openingStep_ = false;
    // Questions and notices shown in the commands running: they report no failure.
    int plainBoxes_ = 0;
    // Commands running, nested in one another's boxes; the menu command that began them.
    int commandDepth_ = 0;
    QString commandName_;
    std::unique_ptr<ReportNavigation> navigation_;
    std::unique_ptr<ReportFilters> filters_;
    std::unique_ptr<ReportCopying> copying_;
    std::unique_ptr<ReportClosing> closing_;
    std::unique_ptr<ReportNotes> notes_;
    std::unique_ptr<ReportExport> export_;
    std::unique_ptr<ReportDefinition> definition_;
    std::unique_ptr<ReportFinding> finding_;
    std::unique_ptr<ReportViewOptions> viewOptions_;
    std::unique_ptr<ReportPrinting> printing_;
    std::unique_ptr<ReportPdf> pdf_;
    std::unique_ptr<ReportEmail> email_;
};

} // namespace desk

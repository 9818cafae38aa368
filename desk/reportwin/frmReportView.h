#pragma once
// The report window: one report version shown in the viewer control QvLens1 (view mode),
// or a report profile being defined, over a sample version or none (definition mode).
// The opener sets the inputs, then the caption or Show loads the window; load fixes the
// mode, reads the user's settings and applies the user's rights on the version. The first
// activation shows the first or requested page. The window keys its place in the
// register of report windows by windowKey() and asks its opener to forget it when its
// closing goes ahead.
//
// Handlers are public and named for their controls, so tests drive the window without
// showing it. Commands whose handlers are not part of the program yet stay disabled.
#include "desk/reportwin/CommandGate.h"
#include "desk/reportwin/ReportViewState.h"
#include "desk/reportwin/ViewerSettings.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyCodes.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ui {
class Menus;
class MenuItem;
class StatusBar;
class ToolBar;
} // namespace ui

namespace desk {

class ClipboardGuard;
class clsServer;
class Viewer;

class frmReportView : public QMainWindow {
public:
    frmReportView();
    ~frmReportView() override;

    // Inputs; each only stores its value (ViewAnnotations also the check and setting).
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    void setReport(com::ComPtr<qvlink::IReportVersion> report) { Report_ = std::move(report); }
    void setReportProfile(com::ComPtr<qvlink::IReportProfile> profile)
    {
        ReportProfile_ = std::move(profile);
    }
    void setVersionSize(std::int32_t size) { VersionSize_ = size; }
    void setPageNo(std::int32_t page) { PageNo_ = page; }
    void setOpenIndex(bool open) { OpenIndex_ = open; }
    void setIndexNumber(std::int32_t number) { IndexNumber_ = number; }
    void setSearchCriteria(com::ComPtr<qvlink::ISearchCriteriaCollection> criteria)
    {
        SearchCriteria_ = std::move(criteria);
    }
    void setViewAnnotations(bool on);

    const std::shared_ptr<clsServer>& Server() const { return Server_; }
    qvlink::IReportVersion* Report() const { return Report_.get(); }
    qvlink::IReportProfile* ReportProfile() const { return ReportProfile_.get(); }
    std::int32_t VersionSize() const { return VersionSize_; }
    std::int32_t PageNo() const { return PageNo_; }

    // Loads the window first when it is not loaded yet. False when loading unloaded it
    // (no server): the opener then shows nothing.
    bool setCaption(const QString& caption);
    bool Show();
    [[nodiscard]] bool loaded() const { return loaded_; }
    [[nodiscard]] bool unloaded() const { return unloaded_; }

    // Run by the opener's register: the window's close went ahead.
    std::function<void(frmReportView&)> onClosed;

    // Events of the window.
    void Activate();
    void KeyDown(ui::KeyCode& key, ui::ShiftState shift);
    // The closing's own steps; true when it goes ahead.
    bool Unload();

    // Procedures of the window.
    void LoadIndexDefs();
    void FillIndexModeList();
    void UpdateOverlayCommands();
    void CopySelection();
    bool SetIndexMode(const QString& name);
    void cbIndexMode_Click();

    // Navigation.
    void SetNavigationButtons(bool first, bool previous, bool next, bool last);
    void mnuEditGotoFirst_Click();
    void mnuEditGotoPrev_Click();
    void mnuEditGotoNext_Click();
    void mnuEditGotoLast_Click();
    void mnuEditGotoPage_Click();
    void tbStandardToolbar_ButtonClick(const QString& key);
    void QvLens1_PageChanging();
    void QvLens1_PageChanged(std::int32_t pageNumber);
    void QvLens1_CursorMoved(std::int32_t row, std::int32_t column);

    // What the procedures set, whether or not the command is built yet.
    [[nodiscard]] bool commandEnabled(const QString& name) const { return gate_.enabled(name); }
    // Toolbar buttons are named "<toolbar>.<key>": "Standard.Print", "Export.Reset".
    static QString buttonName(const QString& toolbar, const QString& key)
    {
        return toolbar + QLatin1Char('.') + key;
    }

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
    QComboBox& cbExportMode() const { return *cbExportMode_; }
    QComboBox& cbExportFields() const { return *cbExportFields_; }
    QPushButton& btnGoTo() const { return *btnGoTo_; }
    QPushButton& definitionButton(const QString& name) const;
    ClipboardGuard& ClipboardTimer() const { return *clipboardGuard_; }
    // The window's state as the settings store it: 0 normal, 1 minimised, 2 maximised.
    [[nodiscard]] std::int32_t windowStateCode() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class NestedWait;

    void createMenus();
    void createToolbars();
    void createStatusBar();
    void createViewer();
    void registerCommands();
    bool Load();
    void setUpMode();
    void disableVersionCommands();
    void applyRights();
    void firstActivation();
    void placeToolbarControls();
    void cbExportMode_Click();
    void setExportButtonsEnabled(bool enabled);
    // Runs a step; a viewer or automation failure is shown with its description, and the
    // step ends there.
    void reported(const std::function<void()>& step);
    int ask(const QString& text, int style, const QString& title = QString());
    void setButtonEnabled(const QString& toolbar, const QString& key, bool enabled);
    void setButtonTip(ui::ToolBar& bar, const QString& key, const QString& tip);
    [[nodiscard]] bool copyAllowed() const;

    std::shared_ptr<clsServer> Server_;
    com::ComPtr<qvlink::IReportVersion> Report_;
    com::ComPtr<qvlink::IReportProfile> ReportProfile_;
    com::ComPtr<qvlink::ISearchCriteriaCollection> SearchCriteria_;
    std::int32_t VersionSize_ = 0;
    std::int32_t PageNo_ = -1;
    bool OpenIndex_ = false;
    std::int32_t IndexNumber_ = 0;

    ReportViewState state_;
    ViewerSettings settings_;
    CommandGate gate_;
    ui::ImageList ToolbarImageList_;
    std::unique_ptr<ui::Menus> menus_;
    std::unique_ptr<Viewer> viewer_;
    QWidget* central_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    ui::ToolBar* tbStandardToolbar_ = nullptr;
    ui::ToolBar* tbBrowseToolbar_ = nullptr;
    ui::ToolBar* tbFindToolbar_ = nullptr;
    QWidget* tbDefinitionToolbar_ = nullptr;
    ui::ToolBar* tbExportToolbar_ = nullptr;
    ui::StatusBar* sbStatusBar_ = nullptr;
    QComboBox* cbIndexMode_ = nullptr;
    QComboBox* cbExportMode_ = nullptr;
    QComboBox* cbExportFields_ = nullptr;
    QPushButton* btnGoTo_ = nullptr;
    QLineEdit* edtFindText_ = nullptr;
    std::array<QLineEdit*, 5> edtIndexField_{};
    std::array<QLabel*, 5> lblIndexField_{};
    QWidget* viewerArea_ = nullptr;
    ClipboardGuard* clipboardGuard_ = nullptr;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool closing_ = false;
    // Nested waits (modal boxes and dialogs) running in the window's own procedures: a
    // close that goes ahead meanwhile deletes the window only once the last one is over.
    int waits_ = 0;
    bool deletePending_ = false;
};

// Marks a nested wait of the window for its scope.
class NestedWait {
public:
    explicit NestedWait(frmReportView& window);
    ~NestedWait();
    NestedWait(const NestedWait&) = delete;
    NestedWait& operator=(const NestedWait&) = delete;
    // The window closed during the wait: the procedure must not go on.
    [[nodiscard]] bool windowClosed() const;

private:
    frmReportView& window_;
};

} // namespace desk

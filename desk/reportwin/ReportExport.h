#pragma once
// Exporting from the report window as far as the window offers it: the export toolbar and
// menu items of view mode, the template list with its "Entire Page" mode, the buttons a
// template enables, and a new or changed template the closing must ask about.
namespace desk {

class frmReportView;

class ReportExport {
public:
    explicit ReportExport(frmReportView& window) : window_(window) {}

    // At load: the export toolbar in view mode, set to no template; hidden in definition
    // mode.
    void setUp();
    void cbExportMode_Click();
    // A new or changed template is not saved yet.
    [[nodiscard]] bool templatePending() const;
    // Saves the template; false keeps the window open.
    [[nodiscard]] bool saveTemplate();

private:
    void setTemplateButtonsEnabled(bool enabled);

    frmReportView& window_;
};

} // namespace desk

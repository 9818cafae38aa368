#include "desk/reportwin/ReportExport.h"

#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>

namespace desk {

void ReportExport::setUp()
{
    frmReportView& w = window_;
    if (w.ReportProfile()) {
        w.menu(QStringLiteral("mnuViewExportFields")).setVisible(false);
        w.menu(QStringLiteral("mnuViewExportToolbar")).setVisible(false);
        w.tbExportToolbar().setVisible(false);
        return;
    }
    ReportViewState& state = w.state();
    w.menu(QStringLiteral("mnuViewExportFields")).setVisible(true);
    w.menu(QStringLiteral("mnuViewExportToolbar")).setVisible(true);
    w.tbExportToolbar().setVisible(w.menu(QStringLiteral("mnuViewExportToolbar")).checked());
    state.ExportTemplateName = QStringLiteral("None");
    w.cbExportMode().clear();
    w.cbExportMode().addItem(QStringLiteral("Entire Page"));
    w.cbExportMode().setCurrentIndex(0);
    w.reported([&] { cbExportMode_Click(); });
    w.cbExportMode().setProperty("Tag", QStringLiteral("Refresh"));
    state.ExportFieldName.clear();
    w.cbExportFields().setProperty("Tag", QStringLiteral("Refresh"));
    w.setCommandEnabled(QStringLiteral("cbExportFields"), false);
    state.ExportTemplateIsNew = state.ExportTemplateChanged = false;
    setTemplateButtonsEnabled(false);
}

void ReportExport::setTemplateButtonsEnabled(bool enabled)
{
    frmReportView& w = window_;
    for (const char* key : {"EditExportTemplate", "SaveExportTemplate", "EditExportField",
                            "NewExportField", "NewExportTestField"})
        w.setButtonEnabled(toolbars::Export, QString::fromLatin1(key), enabled);
    w.setCommandEnabled(QStringLiteral("mnuPopupExpDefNewField"), enabled);
    w.setCommandEnabled(QStringLiteral("mnuPopupExpDefNewTest"), enabled);
}

void ReportExport::cbExportMode_Click()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    if (w.cbExportMode().currentText() != QLatin1String("Entire Page") ||
        state.ExportTemplateName != QLatin1String("None"))
        return;
    w.QvLens1().clearExportTemplate();
    w.cbExportFields().clear();
    state.ExportFieldName.clear();
    state.ExportTemplateName = QStringLiteral("None");
    w.setCommandEnabled(QStringLiteral("mnuExportEditTemplate"), false);
    w.setCommandEnabled(QStringLiteral("mnuExportSaveTemplate"), false);
    setTemplateButtonsEnabled(false);
    w.setCommandEnabled(QStringLiteral("cbExportFields"), false);
    std::int32_t allowed = 0;
    qvlink::IReportVersion* report = w.Report();
    if (report && win::SUCCEEDED(report->IsExportTemplateAllowed(&allowed)) && allowed == 1) {
        w.setCommandEnabled(QStringLiteral("cbExportMode"), true);
        w.setCommandEnabled(QStringLiteral("cbExportFields"), true);
    }
}

bool ReportExport::templatePending() const
{
    const ReportViewState& state = window_.state();
    return state.ExportTemplateChanged || state.ExportTemplateIsNew;
}

bool ReportExport::saveTemplate()
{
    window_.ask(QStringLiteral("UpdateExportTemplate Failure"), ui::vbOKOnly,
                QStringLiteral("Error"));
    return false;
}

} // namespace desk

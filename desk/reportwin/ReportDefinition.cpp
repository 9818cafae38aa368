#include "desk/reportwin/ReportDefinition.h"

#include "desk/common/AutomationText.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBar.h"

#include <QPushButton>

namespace desk {

void ReportDefinition::setUpMode()
{
    frmReportView& w = window_;
    const auto hide = [&w](std::initializer_list<const char*> names) {
        for (const char* name : names)
            w.menu(QString::fromLatin1(name)).setVisible(false);
    };
    if (!w.ReportProfile()) {
        for (const char* name : {"mnuViewReportFields", "mnuViewIndexFields"}) {
            w.menu(QString::fromLatin1(name)).setChecked(false);
            w.menu(QString::fromLatin1(name)).setVisible(false);
        }
        hide({"mnuFileSave", "mnuFileSaveAs", "mnuFileBar2", "mnuDefinition",
              "mnuViewDefinitionToolbar"});
        w.tbDefinitionToolbar().setVisible(false);
        w.menu(QStringLiteral("mnuExport")).setVisible(true);
        return;
    }
    com::Bstr name;
    if (win::FAILED(w.ReportProfile()->get_PcRptName(name.out())))
        throw ViewerError(lastErrorDescription());
    // Compared exactly, case included.
    if (fromBstr(name) == QLatin1String("UNDEF")) {
        for (const char* item : {"mnuViewOverlay", "mnuViewReportFields", "mnuViewIndexFields",
                                 "mnuViewExportFields"}) {
            w.setCommandEnabled(QString::fromLatin1(item), false);
            w.menu(QString::fromLatin1(item)).setChecked(false);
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
            w.definitionButton(QString::fromLatin1(button)).setVisible(false);
    }
    for (const char* item : {"mnuDefinition", "mnuFileSave", "mnuFileSaveAs", "mnuFileBar2"})
        w.menu(QString::fromLatin1(item)).setVisible(true);
    hide({"mnuEditAnnotationBar", "mnuEditAnnotation", "mnuEditDeleteAnnotation",
          "mnuEditGotoAnnotation", "mnuEditBrowse", "mnuEditIndexFilter", "mnuExport"});
    for (const char* item : {"mnuViewAnnotations", "mnuViewBrowseToolbar"}) {
        w.menu(QString::fromLatin1(item)).setVisible(false);
        w.menu(QString::fromLatin1(item)).setChecked(false);
    }
    for (const char* key :
         {"RunExport", "Annotation", "Annotation Sep", "Index Filters", "Index Filter Sep"})
        w.tbStandardToolbar().button(QString::fromLatin1(key)).setVisible(false);
    w.tbDefinitionToolbar().setVisible(
        w.menu(QStringLiteral("mnuViewDefinitionToolbar")).checked());
    w.QvLens1().setReportProfile(w.ReportProfile());
    w.state().ProfileName = fromBstr(name);
}

void ReportDefinition::UpdateOverlayCommands()
{
    frmReportView& w = window_;
    bool overlay = false;
    const char* resize[] = {"mnuDefResizeForm", "mnuPopupRptDefResizeForm", "btnResizeForm"};
    if (w.ReportProfile()) {
        com::Bstr path;
        if (win::FAILED(w.ReportProfile()->get_FormOverlay(path.out())))
            throw ViewerError(lastErrorDescription());
        overlay = path.length() > 0;
        const bool shown = overlay && w.QvLens1().viewOverlay();
        for (const char* name : resize)
            w.setCommandEnabled(QString::fromLatin1(name), shown);
    } else if (w.Report()) {
        com::Bstr path;
        std::int32_t allowed = 0;
        if (win::FAILED(w.Report()->get_FormOverlay(path.out())) ||
            win::FAILED(w.Report()->IsOverlayAllowed(&allowed)))
            throw ViewerError(lastErrorDescription());
        overlay = path.length() > 0 && allowed != 0;
        for (const char* name : resize)
            w.setCommandEnabled(QString::fromLatin1(name), false);
    }
    w.setCommandEnabled(QStringLiteral("mnuViewOverlay"), overlay);
    if (!overlay) w.menu(QStringLiteral("mnuViewOverlay")).setChecked(false);
}

bool ReportDefinition::hasUnsavedChanges() const
{
    Viewer& viewer = window_.QvLens1();
    try {
        return viewer.exists() && viewer.definitionMode() && viewer.hasChanged();
    } catch (const ViewerError&) {
        return false;
    }
}

bool ReportDefinition::saveProfile()
{
    // Saving a profile belongs to the definition commands, not part of the program yet: the
    // changes cannot be kept, so the window stays open.
    window_.ask(QStringLiteral("Error Saving Report Profile"), ui::vbOKOnly);
    return false;
}

} // namespace desk

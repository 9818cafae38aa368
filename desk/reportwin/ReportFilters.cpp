#include "desk/reportwin/ReportFilters.h"

#include "desk/common/AutomationText.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace desk {

namespace {

const QString kPageNumber = QStringLiteral("Page Number");

using IndexDefs = decltype(ReportViewState::IndexDefs);

// The index definition of a number, or the end.
IndexDefs::const_iterator indexOfNumber(const IndexDefs& definitions, std::int32_t wanted)
{
    return std::find_if(definitions.begin(), definitions.end(), [&](const auto& entry) {
        std::int32_t number = 0;
        return win::SUCCEEDED(entry.second->get_IndexNumber(&number)) && number == wanted;
    });
}

} // namespace

void ReportFilters::LoadIndexDefs()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    state.IndexDefs.clear();
    if (w.ReportProfile() || !w.Report()) return;
    com::Variant definition;
    std::int32_t istat = -1;
    for (com::HRESULT hr = w.Report()->GetFirstIndexDef(&definition, &istat);
         win::SUCCEEDED(hr) && istat >= 0; hr = w.Report()->GetNextIndexDef(&definition, &istat)) {
        com::ComPtr<qvlink::IIndexDef> index;
        if (definition.vt == com::VT_DISPATCH && definition.pdispVal)
            (void)definition.pdispVal->QueryInterface(com::uuidof<qvlink::IIndexDef>(),
                                                      index.outVoid());
        com::Bstr name;
        if (index && win::SUCCEEDED(index->get_Name(name.out()))) {
            const QString key = fromBstr(name);
            const bool known = std::any_of(state.IndexDefs.begin(), state.IndexDefs.end(),
                                           [&](const auto& entry) { return entry.first == key; });
            if (!known) state.IndexDefs.emplace_back(key, index);
        }
        definition.clear();
        istat = -1;
    }
}

void ReportFilters::FillIndexModeList()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    w.cbIndexMode().clear();
    w.cbIndexMode().addItem(kPageNumber);
    for (const auto& entry : state.IndexDefs)
        w.cbIndexMode().addItem(entry.first);
    for (const QString& filter : state.IndexFilters)
        w.cbIndexMode().addItem(filter);
    const bool any = !state.IndexDefs.empty() || !state.IndexFilters.empty();
    w.setCommandEnabled(QStringLiteral("cbIndexMode"), any);
    w.setButtonEnabled(toolbars::Standard, QStringLiteral("Index Filters"), any);
    w.setCommandEnabled(QStringLiteral("mnuEditIndexFilter"), any);
    if (!any) w.setCommandEnabled(QStringLiteral("mnuEditBrowse"), false);
}

void ReportFilters::chooseOpeningMode()
{
    frmReportView& w = window_;
    QComboBox& modes = w.cbIndexMode();
    if (w.IndexNumber() < 1) {
        modes.setCurrentIndex(0);
        cbIndexMode_Click();
        return;
    }
    modes.setCurrentIndex(-1);
    const IndexDefs& definitions = w.state().IndexDefs;
    const auto found = indexOfNumber(definitions, w.IndexNumber());
    if (found == definitions.end()) return;
    modes.setCurrentIndex(modes.findText(found->first, Qt::MatchExactly));
    cbIndexMode_Click();
}

bool ReportFilters::applyOpeningFilter()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    const auto found = indexOfNumber(state.IndexDefs, w.IndexNumber());
    if (found == state.IndexDefs.end()) {
        w.ask(QStringLiteral("Error opening Index"), ui::vbOKOnly + ui::vbExclamation);
        return !w.unloaded();
    }
    const com::ComPtr<qvlink::ISearchCriteriaCollection>& criteria = w.SearchCriteria();
    if (!SetIndexMode(found->first) || !criteria) return true;
    std::int32_t count = 0;
    (void)criteria->get_Count(&count);
    // The browse toolbar has five boxes; later criteria still apply, unseen.
    for (std::int32_t i = 1; i <= std::min(count, 5); ++i) {
        com::Variant item;
        if (win::FAILED(criteria->get_Item(i, &item)) || item.vt != com::VT_DISPATCH ||
            !item.pdispVal)
            continue;
        com::ComPtr<qvlink::ISearchFldCriteria> criterion;
        (void)item.pdispVal->QueryInterface(com::uuidof<qvlink::ISearchFldCriteria>(),
                                            criterion.outVoid());
        com::Bstr value;
        if (criterion && win::SUCCEEDED(criterion->get_IndexValue(value.out())))
            w.edtIndexField(static_cast<std::size_t>(i - 1)).setText(fromBstr(value));
    }
    w.setButtonEnabled(toolbars::Browse, QStringLiteral("Apply"), false);
    if (w.QvLens1().indexSearch(criteria.get()) != 0) {
        w.ask(QStringLiteral("Error opening Index Filter"), ui::vbOKOnly + ui::vbCritical);
        if (w.unloaded()) return false;
    }
    state.IndexCriteria = criteria;
    return true;
}

void ReportFilters::cbIndexMode_Click()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    const QString chosen = w.cbIndexMode().currentText();
    if (chosen == state.CurrentIndexMode) return;
    std::int32_t remembered = -1;
    if (chosen == kPageNumber) remembered = w.QvLens1().pageNumber();
    if (!SetIndexMode(chosen)) return;
    // Without a version there is no page to show, and the stepping commands stay off.
    if (!w.Report()) return;
    if (remembered > 0) {
        (void)w.QvLens1().goToPage(remembered);
        return;
    }
    w.QvLens1().firstPage();
    w.navigation().SetNavigationButtons(false, false, true, true);
    state.LastPageMark = 0;
}

bool ReportFilters::SetIndexMode(const QString& name)
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    if (name == state.CurrentIndexMode) return true;
    state.CurrentIndexMode = name;
    state.IndexCriteria.reset();
    if (name == kPageNumber) {
        (void)w.QvLens1().openIndex(0);
        w.btnGoTo().setText(QStringLiteral("GoTo"));
        w.btnGoTo().setToolTip(QStringLiteral("GoTo Page"));
        state.InIndexMode = false;
        w.setCommandEnabled(QStringLiteral("mnuEditBrowse"), false);
        w.tbBrowseToolbar().setVisible(false);
        w.tbFindToolbar().setVisible(w.menu(QStringLiteral("mnuViewBrowseToolbar")).checked());
    } else {
        w.tbFindToolbar().setVisible(false);
        const auto found = std::find_if(state.IndexDefs.begin(), state.IndexDefs.end(),
                                        [&](const auto& e) { return e.first == name; });
        // Named filters come with the filter dialog, which is not part of the program yet.
        if (found == state.IndexDefs.end()) return false;
        std::int32_t number = 0;
        (void)found->second->get_IndexNumber(&number);
        if (w.QvLens1().openIndex(number) != 0) {
            w.ask(QStringLiteral("Error opening index"), ui::vbOKOnly);
            return false;
        }
        w.btnGoTo().setText(QStringLiteral("List"));
        w.btnGoTo().setToolTip(QStringLiteral("Show Browse List"));
        state.InIndexMode = true;
        w.setCommandEnabled(QStringLiteral("mnuEditBrowse"), true);
    }
    w.setButtonEnabled(toolbars::Browse, QStringLiteral("Apply"), false);
    w.setButtonEnabled(toolbars::Browse, QStringLiteral("Clear"), false);
    return true;
}

} // namespace desk

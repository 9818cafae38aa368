#include "desk/reportwin/ReportFinding.h"

#include "desk/common/LongAction.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportRoute.h"

#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/reportwin/frmTextSearch.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

namespace desk {

void ReportFinding::choosePageNumbers()
{
    QComboBox& modes = window_.cbIndexMode();
    if (modes.count() == 0) return;
    modes.setCurrentIndex(0);
    window_.filters().cbIndexMode_Click();
}

void ReportFinding::reportMiss(bool found)
{
    if (found) return;
    // A search on a connection that has gone found nothing because it asked nothing.
    if (routeLost(versionRoute(window_.reportVersion())))
        window_.reportFailure(QStringLiteral("The text could not be searched."),
                              ui::vbOKOnly + ui::vbCritical);
    else
        window_.ask(QStringLiteral("Text not found."), ui::vbOKOnly + ui::vbInformation);
}

bool ReportFinding::searched(const std::function<bool()>& search)
{
    // A search past the page shown is one request the server answers once it has gone
    // through the pages, which may take long: the windows stay alive meanwhile. The library
    // gives no way to end that request part-way, so no Cancel is offered rather than one
    // that would do nothing. The miss's box comes after the runner is gone.
    const ReportNavigation::NoteCheckAfter noteAfter(window_);
    const LongAction searching(&window_, QStringLiteral("Searching the report"),
                               LongAction::Cancel::NotOffered);
    return search();
}

void ReportFinding::Find()
{
    frmReportView& w = window_;
    w.reported([&] {
        Viewer& viewer = w.QvLens1();
        ReportViewState& state = w.state();
        const auto dialog = std::make_unique<frmTextSearch>(&w);
        frmTextSearchLogic& search = dialog->logic();
        SelectedText selection;
        if (viewer.selectedText(selection)) {
            w.edtFindText().setText(selection.text);
            search.setStartColumn(selection.column);
            search.setColumnLength(selection.length);
        } else {
            search.setStartColumn(state.FindStartColumn);
            search.setColumnLength(state.FindColumnLength);
        }
        search.setSearchText(w.edtFindText().text());
        search.setMatchCase(state.FindMatchCase);
        search.setBackward(state.FindBackward);
        search.setColumnSearch(state.FindColumnSearch);
        dialog->Load();
        {
            const NestedWait wait(w);
            (void)ui::runModal(*dialog);
            if (wait.windowClosed()) return;
        }
        if (search.Ok()) {
            choosePageNumbers();
            w.edtFindText().setText(search.SearchText());
            state.FindMatchCase = search.MatchCase();
            state.FindBackward = search.Backward();
            state.FindColumnSearch = search.ColumnSearch();
            state.FindStartColumn = search.ColumnSearch() ? search.StartColumn() : 0;
            state.FindColumnLength = search.ColumnSearch() ? search.ColumnLength() : 0;
            reportMiss(searched([&] {
                return viewer.findFirst(search.SearchText(), state.FindMatchCase,
                                        !state.FindBackward, state.FindStartColumn,
                                        state.FindColumnLength);
            }));
        }
        viewer.setFocus();
    });
}

void ReportFinding::QuickFind()
{
    frmReportView& w = window_;
    const QString text = w.edtFindText().text();
    if (text.isEmpty()) {
        Find();
        return;
    }
    w.reported([&] {
        choosePageNumbers();
        ReportViewState& state = w.state();
        state.FindMatchCase = state.FindBackward = state.FindColumnSearch = false;
        state.FindStartColumn = state.FindColumnLength = 0;
        reportMiss(searched([&] { return w.QvLens1().findFirst(text, false, true, 0, 0); }));
        w.QvLens1().setFocus();
    });
}

void ReportFinding::FindNext()
{
    findAgain(true);
}

void ReportFinding::FindPrevious()
{
    findAgain(false);
}

// The viewer keeps the match case and columns of the last dialog search; the direction is
// the command's, whatever the dialog chose, and the index mode stays.
void ReportFinding::findAgain(bool forward)
{
    frmReportView& w = window_;
    const QString text = w.edtFindText().text();
    if (text.isEmpty()) {
        Find();
        return;
    }
    w.reported([&] {
        Viewer& viewer = w.QvLens1();
        reportMiss(
            searched([&] { return forward ? viewer.findNext(text) : viewer.findPrevious(text); }));
        viewer.setFocus();
    });
}

void ReportFinding::tbFindToolbar_ButtonClick(const QString& key)
{
    if (key == QLatin1String("Find"))
        Find();
    else if (key == QLatin1String("FindNext"))
        FindNext();
    else if (key == QLatin1String("FindPrev"))
        FindPrevious();
}

} // namespace desk

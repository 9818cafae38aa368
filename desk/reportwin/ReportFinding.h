#pragma once
// Finding text in the report window: the Text Search dialog with the options it remembers
// between searches, the quick find from the find toolbar's box, Find Next and Find
// Previous, and the find toolbar's buttons. The viewer does the searching; the window
// starts it and reports a miss.
#include <QString>

#include <functional>

namespace desk {

class frmReportView;

class ReportFinding {
public:
    explicit ReportFinding(frmReportView& window) : window_(window) {}

    // Edit > Find, the Find buttons, and the others when the find box is empty.
    void Find();
    // Enter in the find box.
    void QuickFind();
    void FindNext();
    void FindPrevious();
    void tbFindToolbar_ButtonClick(const QString& key);

private:
    // A search leaves index mode first, as choosing "Page Number" does.
    void choosePageNumbers();
    void reportMiss(bool found);
    // Runs a search of the viewer's, which may go on to other pages, under the runner.
    [[nodiscard]] bool searched(const std::function<bool()>& search);
    void findAgain(bool forward);

    frmReportView& window_;
};

} // namespace desk

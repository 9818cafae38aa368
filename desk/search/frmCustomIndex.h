#pragma once
// The custom index window: a search form that the server's script drives. The window lends
// the script its text boxes and labels (six of each, placed by the script in the fields
// area), the result list, the Search button, the server and the event arguments, and runs
// the script's procedures for its events; it sorts the list by the clicked column, opens a
// result row's version at its page, and mails and prints the selected rows. Its layout is
// frmCustomIndex.ui; the script and what rows mean are frmCustomIndexLogic.
#include "desk/search/frmCustomIndexLogic.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
struct ColumnHeader;
class ListView;
} // namespace ui

namespace Ui {
class frmCustomIndex;
}

namespace desk {

class frmCustomIndex : public QDialog {
public:
    // The elements of each control array.
    static constexpr int kElements = 6;

    explicit frmCustomIndex(QWidget* owner = nullptr);
    ~frmCustomIndex() override;

    frmCustomIndexLogic& logic() { return logic_; }

    // Loads the window: the caption, the elements, the script and its Form_Load. False when
    // the window unloaded itself after its box (no server, a script that cannot be added).
    [[nodiscard]] bool Load();

    void Form_Activate();
    void btnSearch_Click();
    void btnClear_Click();
    void lvIndexResults_ColumnClick(const ui::ColumnHeader& header);
    // Double-click and Enter: the focused row's version opens at its page.
    void lvIndexResults_DblClick();
    void EmailBtn_Click();
    void PrintBtn_Click();
    // Opens the version at the page in a new report window, without an owner.
    void OpenReportCustomIndex(const std::shared_ptr<clsServer>& server, const QString& reportName,
                               std::int32_t version, std::int32_t page);

    QLineEdit& Text1(int index) const { return *Text1_.at(static_cast<std::size_t>(index)); }
    QLabel& Label1(int index) const { return *Label1_.at(static_cast<std::size_t>(index)); }
    QWidget& fraFields() const;
    QPushButton& btnSearch() const;
    QPushButton& btnClear() const;
    ui::ListView& lvIndexResults() const;
    QPushButton& EmailBtn() const;
    QPushButton& PrintBtn() const;

protected:
    bool event(QEvent* event) override;
    // The fields area's least width: as far as its shown elements reach.
    void fitFieldsWidth();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window has no Cancel button: Esc does not hide it (its close box closes it).
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The selected result rows in list order, each naming its own page.
    [[nodiscard]] std::vector<CustomIndexRow> selectedRows() const;
    // The rows still name the versions they show; otherwise a box said why.
    [[nodiscard]] bool stillListed(const std::vector<CustomIndexRow>& rows,
                                   const std::function<void(const ResultRow&)>& unanswered);
    [[nodiscard]] bool selectedStillListed();
    void createElements();
    void placeDefault(int index);
    // Runs a procedure and shows the box it answers.
    void run(const QString& procedure);
    void showAnswer(const std::optional<ui::MessageBoxRequest>& box);
    // Runs a step of the script's and shows the box it answers, counted in running_.
    template <class Step> void guarded(Step&& step)
    {
        // Counted while it runs, however it ends (an error included).
        struct Running {
            int& count;
            ~Running() { --count; }
        } running{++running_};
        showAnswer(step());
    }

    std::unique_ptr<Ui::frmCustomIndex> ui_;
    frmCustomIndexLogic logic_;
    std::vector<QLineEdit*> Text1_;
    std::vector<QLabel*> Label1_;
    // Procedures under way: a box of the script's own must not run Form_Activate again.
    int running_ = 0;
};

} // namespace desk

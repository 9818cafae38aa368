#pragma once
// The report window's export pane as its tests drive it: the user's steps on the mode list,
// the toolbar's state and a selection on the first page, and the fake fields its templates
// are made of.
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"

#include <QComboBox>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace desk::test {

// A character field of level 1 at its place on a page line.
[[nodiscard]] std::shared_ptr<FakeFieldEntry> exportField(std::int32_t number, const char* name,
                                                          std::int32_t line = 0,
                                                          std::int32_t column = 0,
                                                          std::int32_t width = 4);

// Its steps are public: a table's cases drive them from outside the fixture.
class ExportPaneTest : public ReportWindowTest {
public:
    ReportExport& part() { return window_->reportExport(); }
    // The user drops the mode list down and picks the entry.
    void pick(const QString& name);
    [[nodiscard]] static QStringList entries(const QComboBox& combo);
    [[nodiscard]] bool exportButton(const char* key) const;
    // Selects the text through a find on page 1 shown anew, as the user's search leaves it
    // selected (a find goes on after its last hit on the page).
    void selectOnPage(const char* text);

    frmReportView* window_ = nullptr;
};

} // namespace desk::test

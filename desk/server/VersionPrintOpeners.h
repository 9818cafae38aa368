#pragma once
// Whole-version printing as the search windows drive it (installed by the report window
// family): the print options dialog, modal over its owner, and the status window that
// prints one opened version at a time. The caller opens each version, sets what of it is
// printed, hands it over and looks at CancelPrintJob before the next.
#include "desk/common/Opener.h"
#include "desk/server/Handles.h"
#include "desk/server/ReportVersionOpening.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace desk {

class clsServer;

struct PrintBatchOptions {
    bool Ok = false;
    bool FitToPage = false;
    bool SkipLastPage = false;
};

// The status window "Version Print Status" for one run; it goes with the object.
class VersionPrintStatus {
public:
    virtual ~VersionPrintStatus() = default;
    // Shown and drawn at once.
    virtual void setPrintStatus(const QString& text) = 0;
    // What of the next version is printed: the pages of an index that the criteria find
    // (index 0 for none), or one page (0 for the whole version).
    virtual void setIndexNum(std::int32_t index) = 0;
    virtual void setSearchCollection(SearchCriteriaCollectionHandle criteria) = 0;
    virtual void setPrintSpecificPage(std::int32_t page) = 0;
    // Prints the version before it returns (a PDF version is handed to the reader); false
    // when it was not printed (a failed print, no reader, a page that cannot be shown).
    [[nodiscard]] virtual bool setReport(const ReportVersionHandle& version) = 0;
    // What kept the last version handed over from print, as its failure said it ("" when
    // it was printed or nothing more is known than that it was not).
    [[nodiscard]] virtual QString whyNotPrinted() const = 0;
    [[nodiscard]] virtual bool CancelPrintJob() const = 0;
};

// Answers Ok false without a dialog while another run prints: the status window lets clicks
// in between pages, and one run at a time prints.
Opener<PrintBatchOptions(QWidget* owner)>& printBatchDialog();
// Shown modeless; null when it closed itself while loading.
Opener<std::unique_ptr<VersionPrintStatus>(const std::shared_ptr<clsServer>& server,
                                           const PrintBatchOptions& options)>&
printBatchStatusWindow();

// The box that ends a run in which versions were not printed, for the versions named
// "<report> <version>", each followed by what kept it from print where the status window
// knows it (see notPrintedEntry).
[[nodiscard]] QString notPrintedText(const QStringList& versions);
// The one box that ends a run: the cancel, when the user cancelled it, then the versions that
// were not printed; nothing when every version printed.
[[nodiscard]] std::optional<QString> versionRunEndText(const QStringList& notPrinted,
                                                       bool cancelled);
// "<report> <version>" for the version the status window did not print, with its reason.
[[nodiscard]] QString notPrintedEntry(const QString& report, std::int32_t version,
                                      const VersionPrintStatus& status);

// One run's account of the versions it hands to the status window: those not printed, and
// whether the user cancelled. Every run of versions keeps its account here, so that each
// ends with the same box.
class VersionRunAccount {
public:
    // Hands `version` (number `number` of `report`) to `status` to print. A version not
    // printed is noted unless the user cancelled it, which is no failure; false once the user
    // cancelled, which ends the run.
    [[nodiscard]] bool print(VersionPrintStatus& status, const ReportVersionHandle& version,
                             const QString& report, std::int32_t number);
    // A version that could not be opened: its failure is shown as it comes (`show` boxes it), the
    // version is passed over and named in the closing box, and the run goes on to the next;
    // false when the opening lost the connection, which ends the run, since every version
    // after it would fail alike and the loss is told once, by its own box.
    [[nodiscard]] bool notOpened(const OpenedReportVersion& opened, const QString& report,
                                 std::int32_t number, const std::function<void()>& show);
    // The box that ends the run over `owner` (see versionRunEndText); none when every version
    // printed.
    void tell(QWidget* owner) const;

private:
    QStringList notPrinted_;
    bool cancelled_ = false;
};

} // namespace desk

#pragma once
// Paging through a version stored as PDF in the reader the document opener starts: a large
// version goes to the reader a page at a time (each page's file replaces the last one's
// window), a smaller one whole. The strip frmReportPdfNav sets the inputs (the public
// members below), gives each action the reader window's top (its own height, so that the
// reader lies below it) and carries out what the action answers.
#include "desk/reportwin/basEnumWins.h"
#include "desk/server/Handles.h"
#include "desk/server/ReportOpeners.h"
#include "desk/server/ReportPdfCalls.h"
#include "desk/server/ReportVersionCalls.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace desk {

class clsServer;

// The reader window's top in the reader's screen pixels: the strip's height in twips over
// the screen's twips per pixel, rounded.
[[nodiscard]] std::int32_t readerWindowTop(double formHeightTwips, double twipsPerScreenPixel);

class frmReportPdfNavLogic {
public:
    // From this size on the version is shown a page at a time.
    static constexpr std::int32_t kPageModeSize = 1024 * 1024;

    using Step = PageStep;

    // What the strip does after an action.
    struct Shown {
        bool opened = false;                      // the reader has the file: the strip shows
        std::optional<ui::MessageBoxRequest> box; // the opener failed
    };

    // The inputs; all but ReportProfile are handed on by "Text" to a report window.
    std::shared_ptr<clsServer> Server;
    ReportProfileHandle ReportProfile; // kept, not used
    ReportVersionHandle Report;
    bool OpenIndex = false;
    std::int32_t VersionSize = 0;
    std::int32_t IndexNumber = 0;
    QString ReportCaption;
    SearchCriteriaCollectionHandle SearchCriteria;

    // Set by ShowPdf: whether the page buttons work.
    bool PageMode = false;

    // Each throws ViewerError when a call to the version fails.
    // The version's first page becomes current, then ShowPdf.
    Shown Load(std::int32_t readerTop);
    // Page mode from kPageModeSize on, else the whole version.
    Shown ShowPdf(std::int32_t readerTop);
    // Closes the window of the page shown before, then opens the current page's file.
    Shown ShowPdfPage(std::int32_t readerTop);
    Shown ShowPdfReport(std::int32_t readerTop);
    // Moves the current page, then ShowPdfPage. A move that failed answers its box; a page
    // that could not be given to the reader throws, and the version's current page is put
    // back to the one the reader shows.
    Shown Go(Step step, std::int32_t readerTop);

    // The step of a page button's key (compared without regard to case); none for others.
    [[nodiscard]] static std::optional<Step> stepOf(const QString& key);
    // The inputs a report window gets from "Text".
    [[nodiscard]] OpenVersionRequest textRequest() const;
    // Whether the reader window of the file opened last is still looked for.
    [[nodiscard]] bool placementPending() const;

private:
    Shown open(VersionPdf which, std::int32_t readerTop);
    // Moves the version's current page; the box of a step that failed, nothing when it moved
    // or met an end.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> move(Step step);
    // Whether a refused step of `step` met an end of the version from the page shown.
    [[nodiscard]] bool atAnEnd(Step step) const;
    // After a page that did not reach the reader: the version's current page made `shown`
    // again.
    void putBack(std::int32_t shown);
    // The number of the page the last step showed; 0 when it is not known.
    std::int32_t shownNumber_ = 0;
    // Whether the page of the action under way reached the reader.
    bool readerHasPage_ = false;

    std::unique_ptr<basEnumWins::ReaderWindowSearch> placement_;
};

} // namespace desk

#pragma once
// The report window's viewer control QvLens1, created from the registry, with its events
// bound to the window's handlers. A member that fails as a call throws ViewerError with
// the description the control left, so that a command ends with that message; without a
// control every member throws. As the export dialog's viewer it throws nothing: the export
// members answer no result for a failed call.
#include "desk/server/ExportOpeners.h"
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"
#include "desk/server/ViewerControlCalls.h"
#include "lens/QvLensTypes.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/EventSink.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

class QWidget;

namespace desk {

// A step's failure: what could not be done, and what the failed call said of itself beyond
// that. The window's box shows it through the failure presenter, which leaves the call's words
// out where the lost connection is the reason given.
struct ViewerError : std::runtime_error {
    explicit ViewerError(const QString& description)
        : std::runtime_error(description.toStdString()), text(description), first(description)
    {
    }
    // The failed call follows `sentence`, its words shown unless the lost connection explains
    // it.
    ViewerError(const QString& sentence, const ServerResult& result)
        : ViewerError(sentence, result.failure())
    {
    }
    ViewerError(const QString& sentence, const std::optional<ServerFailure>& call)
        : ViewerError(sentence, call ? call->said() : QString())
    {
        failure = call;
    }
    ViewerError(const QString& sentence, const QString& words)
        : std::runtime_error(joined(sentence, words).toStdString()), text(joined(sentence, words)),
          first(sentence), said(words)
    {
    }
    // The whole text, as a box over no connection shows it.
    QString text;
    QString first;
    QString said;
    // The call that failed, when the error is one's; `said` is then its words.
    std::optional<ServerFailure> failure;

private:
    static QString joined(const QString& sentence, const QString& words)
    {
        if (words.isEmpty()) return sentence;
        if (sentence.isEmpty()) return words;
        return sentence + QStringLiteral("\r\n\r\n") + words;
    }
};

// The error's failure as a box reports it: a failed call's words by its kind, words of a
// step's own after what could not be done.
[[nodiscard]] FailureParts failureOf(const ViewerError& error, CallRoute route);

class Viewer {
public:
    struct Events {
        std::function<void()> pageChanging;
        std::function<void(std::int32_t)> pageChanged;
        std::function<void(std::int32_t, std::int32_t)> cursorMoved;
        std::function<void()> rightClick;
        std::function<void()> headerChanged;
        std::function<void()> footerChanged;
        std::function<void()> dblClick;
        // Before each printed page, with its number.
        std::function<void(std::int32_t)> printingPage{};
        // A call that moves the version's page walk (a step, a search, printing or export)
        // failed: it may have left the walk on any page.
        std::function<void()> moveFailed{};
    };

    // Creates the control; when it cannot be, `error` says why and the viewer is empty.
    Viewer(Events events, QString& error);
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    [[nodiscard]] bool exists() const { return static_cast<bool>(control_); }
    // The control's widget, or null without a control.
    [[nodiscard]] QWidget* widget() const;

    void setReportVersion(com::IDispatch* version);
    void setReportVersion(const ReportVersionHandle& version);
    void setReportProfile(const ReportProfileHandle& profile);
    // The profile the viewer works on; nothing when it has none.
    [[nodiscard]] ReportProfileHandle reportProfile();
    void setHasChanged(bool changed);
    void setResizeOverlay(bool on);
    // Rebuilds the field frames from the profile and repaints.
    void refresh();
    void setOverlaySize(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void setViewOverlay(bool on);
    [[nodiscard]] bool viewOverlay();
    void setViewReportFields(bool on);
    void setViewIndexFields(bool on);
    void setViewExportFields(bool on);
    void openReport();
    // Takes the export template off the viewer.
    void clearExportTemplate();
    // The template the viewer has; nothing when it has none or cannot say.
    [[nodiscard]] ExportTemplateHandle exportTemplate();
    // Attaches the template (nothing detaches), which redraws its frames; a refusal is
    // passed over.
    void setExportTemplate(const ExportTemplateHandle& exportTemplate);
    // The viewer's result, with the call's failure when it failed without one.
    [[nodiscard]] ServerValue<std::int32_t> exportPage(const QString& file, bool overwrite,
                                                       const ExportTemplateHandle& exportTemplate);
    [[nodiscard]] ServerValue<std::int32_t>
    exportReport(const QString& file, bool overwrite, const QString& range,
                 std::int32_t indexNumber, const SearchCriteriaCollectionHandle& criteria,
                 const ExportTemplateHandle& exportTemplate, bool autoExport);
    void clearSelect();
    // Asks a print or export run going on to stop before its next page; it then answers
    // that it was cancelled. False when the control did not take it (none, or gone): the run
    // then goes on to its end as it would have.
    bool cancelPrinting();
    bool cancelExport();
    // The page a print or export run has reached, read while it waits: 0 when it cannot be
    // told, never a failure that would end the wait.
    [[nodiscard]] std::int32_t pageReached() noexcept;
    // The same as a runner's progress ("Page 12"; empty before a page).
    [[nodiscard]] QString pageProgress() noexcept;
    void setFont(const QString& name, const QString& size);
    [[nodiscard]] ViewerFont font();
    // A new font object with these values becomes the viewer's font.
    void setFont(const ViewerFont& font);
    void fitToPage();
    void resetSplitBars();

    [[nodiscard]] std::int32_t pageCount();
    [[nodiscard]] std::int32_t pageNumber();
    [[nodiscard]] std::int32_t indexIdNumber();
    std::int32_t firstPage();
    std::int32_t nextPage();
    std::int32_t prevPage();
    std::int32_t lastPage();
    std::int32_t goToPage(std::int32_t page);
    std::int32_t openIndex(std::int32_t index);
    std::int32_t indexSearch(com::IDispatch* criteria);
    std::int32_t indexSearch(const SearchCriteriaCollectionHandle& criteria);
    // Shows the index page of an index value's offset, under the criteria in force.
    std::int32_t goToIndexPage(std::int32_t offset);
    [[nodiscard]] QString annotation();
    // Keeps the text as the note of the page shown; throws when the server did not keep it.
    void setAnnotation(const QString& text);
    // False when the server kept the note.
    [[nodiscard]] bool deleteAnnotation();
    [[nodiscard]] bool definitionMode();
    [[nodiscard]] bool hasChanged();
    // False when nothing is selected.
    [[nodiscard]] bool selectedText(SelectedText& selection);
    // True on a hit, which the viewer shows selected.
    [[nodiscard]] bool findFirst(const QString& text, bool matchCase, bool down,
                                 std::int32_t startColumn, std::int32_t columnLength);
    [[nodiscard]] bool findNext(const QString& text);
    [[nodiscard]] bool findPrevious(const QString& text);
    // The viewer's status, 0 when printed; FileName empty for the printer.
    [[nodiscard]] std::int32_t printPage(std::int32_t dc, bool fitToPage, const QString& fileName);
    [[nodiscard]] std::int32_t printReport(std::int32_t dc, bool fitToPage, const QString& fileName,
                                           const QString& range, std::int32_t indexNumber,
                                           com::IDispatch* criteria);
    [[nodiscard]] std::int32_t printReport(std::int32_t dc, bool fitToPage, const QString& fileName,
                                           const QString& range, std::int32_t indexNumber,
                                           const SearchCriteriaCollectionHandle& criteria);
    // Focus to the control when it is shown and can take it.
    void setFocus();

private:
    lens::_DQvLens& control() const;
    // The value of a call that moves the walk; a failure is passed to moveFailed, then thrown.
    template <class T> T moved(ServerValue<T> read);
    void failedMove(const ServerResult& result);

    com::ComPtr<lens::_DQvLens> control_;
    com::ComPtr<ui::EventSink> sink_;
    com::DWORD cookie_ = 0;
    std::function<void()> moveFailed_;
};

} // namespace desk

#pragma once
// The report window's calls of the viewer control: each answers what the call brought back,
// which the window turns into its step's failure. The control answers through its HRESULT
// alone, so a value read is its word only when the call was answered. The objects it shows
// and works on are handed over as the control takes them (ReportLensObjects.h).
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"
#include "platform/com/ComPtr.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace com {
struct IDispatch;
} // namespace com

namespace lens {
struct _DQvLens;
} // namespace lens

namespace desk {

// The viewer's font as the font dialog shows it.
struct ViewerFont {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
};

struct SelectedText {
    QString text;
    std::int32_t row = 0, column = 0, length = 0;
    bool inDetailArea = false;
};

// The control made from the registry; none when it cannot be, and `error` then says why.
[[nodiscard]] com::ComPtr<lens::_DQvLens> createViewerControl(QString& error);

// The objects the control shows and works on; null for none.
[[nodiscard]] ServerResult showViewerVersion(lens::_DQvLens& control, com::IDispatch* version);
[[nodiscard]] ServerResult setViewerProfile(lens::_DQvLens& control, com::IDispatch* profile);
// The profile it holds: an empty handle when it holds none.
[[nodiscard]] ServerValue<ReportProfileHandle> viewerProfile(lens::_DQvLens& control);
[[nodiscard]] ServerResult setViewerExportTemplate(lens::_DQvLens& control,
                                                   com::IDispatch* exportTemplate);
// The template it holds: an empty handle when it holds none.
[[nodiscard]] ServerValue<ExportTemplateHandle> viewerExportTemplate(lens::_DQvLens& control);

// Its switches, each a property of the control.
enum class ViewerSwitch {
    HasChanged,
    ResizeOverlay,
    ViewOverlay,
    ViewReportFields,
    ViewIndexFields,
    ViewExportFields,
};
[[nodiscard]] ServerResult setViewerSwitch(lens::_DQvLens& control, ViewerSwitch which, bool on);
// What it says of itself.
enum class ViewerState { HasChanged, ViewOverlay, DefinitionMode };
[[nodiscard]] ServerValue<bool> viewerState(lens::_DQvLens& control, ViewerState which);
// Its numbers.
enum class ViewerNumber { PageCount, PageNumber, IndexIdNumber };
[[nodiscard]] ServerValue<std::int32_t> viewerNumber(lens::_DQvLens& control, ViewerNumber which);

// What it does without being given anything.
enum class ViewerAction {
    Refresh,
    ClearSelect,
    FitToPage,
    ResetSplitBars,
    CancelPrinting,
    CancelExport
};
[[nodiscard]] ServerResult runViewerAction(lens::_DQvLens& control, ViewerAction which);
[[nodiscard]] ServerResult setViewerOverlaySize(lens::_DQvLens& control, std::int32_t x,
                                                std::int32_t y, std::int32_t width,
                                                std::int32_t height);
// Whether it opened the version.
[[nodiscard]] ServerValue<bool> openViewerReport(lens::_DQvLens& control);

// The page moves, each with the status the control answers.
enum class ViewerPageMove { First, Next, Previous, Last };
[[nodiscard]] ServerValue<std::int32_t> moveViewerPage(lens::_DQvLens& control,
                                                       ViewerPageMove move);
[[nodiscard]] ServerValue<std::int32_t> goToViewerPage(lens::_DQvLens& control, std::int32_t page);
[[nodiscard]] ServerValue<std::int32_t> openViewerIndex(lens::_DQvLens& control,
                                                        std::int32_t index);
[[nodiscard]] ServerValue<std::int32_t> searchViewerIndex(lens::_DQvLens& control,
                                                          com::IDispatch* criteria);
[[nodiscard]] ServerValue<std::int32_t> goToViewerIndexPage(lens::_DQvLens& control,
                                                            std::int32_t offset);

// The note of the page shown.
[[nodiscard]] ServerValue<QString> viewerNote(lens::_DQvLens& control);
[[nodiscard]] ServerResult setViewerNote(lens::_DQvLens& control, const QString& text);
// Its deletion, a store: whether the control says it deleted the note.
[[nodiscard]] ServerValue<bool> deleteViewerNote(lens::_DQvLens& control);

// The selection, and whether there is one.
struct ViewerSelection {
    SelectedText selection;
    bool found = false;
};
[[nodiscard]] ServerValue<ViewerSelection> viewerSelection(lens::_DQvLens& control);
// Whether the text was found, which the control shows selected.
[[nodiscard]] ServerValue<bool> findFirstInViewer(lens::_DQvLens& control, const QString& text,
                                                  bool matchCase, bool down,
                                                  std::int32_t startColumn,
                                                  std::int32_t columnLength);
[[nodiscard]] ServerValue<bool> findNextInViewer(lens::_DQvLens& control, const QString& text);
[[nodiscard]] ServerValue<bool> findPreviousInViewer(lens::_DQvLens& control, const QString& text);

// Printing and export, with the control's own result.
[[nodiscard]] ServerValue<std::int32_t> printViewerPage(lens::_DQvLens& control, std::int32_t dc,
                                                        bool fitToPage, const QString& fileName);
[[nodiscard]] ServerValue<std::int32_t>
printViewerReport(lens::_DQvLens& control, std::int32_t dc, bool fitToPage, const QString& fileName,
                  const QString& range, std::int32_t indexNumber, com::IDispatch* criteria);
[[nodiscard]] ServerValue<std::int32_t> exportViewerPage(lens::_DQvLens& control,
                                                         const QString& file, bool overwrite,
                                                         com::IDispatch* exportTemplate);
[[nodiscard]] ServerValue<std::int32_t>
exportViewerReport(lens::_DQvLens& control, const QString& file, bool overwrite,
                   const QString& range, std::int32_t indexNumber, com::IDispatch* criteria,
                   com::IDispatch* exportTemplate, bool autoExport);

// The font: read whole (nothing when the control has no font object), or the first read of
// it that failed.
[[nodiscard]] ServerValue<std::optional<ViewerFont>> viewerFont(lens::_DQvLens& control);
// A new font object with these values becomes the control's font.
[[nodiscard]] ServerResult setViewerFont(lens::_DQvLens& control, const ViewerFont& font);
// The font's name and size set on the control's font object, the name first. The result is
// the read of the font object; answered, the change says what came of it.
enum class FontChangeOutcome { Changed, NoFont, NameRefused, SizeRefused };
struct FontChange {
    FontChangeOutcome outcome = FontChangeOutcome::Changed;
    // What the font object said when it refused the name.
    QString said;
};
// `sizeTaken` false: the size is no size a font has, and is not offered to the font.
[[nodiscard]] ServerValue<FontChange> changeViewerFont(lens::_DQvLens& control, const QString& name,
                                                       const QString& size, bool sizeTaken);

} // namespace desk

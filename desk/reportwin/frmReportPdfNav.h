#pragma once
// "View PDF Document": a toolbar strip across the top of the screen for paging through a
// version stored as PDF in the reader the document opener starts, which lies below it. Its
// page buttons work when the version is large enough to be shown a page at a time; "View
// as Text" opens the version in a report window instead and the strip goes. Closing the
// strip leaves the reader as it is. No window of the program opens it yet: whoever does
// sets the inputs through logic() and calls Load.
#include "desk/reportwin/frmReportPdfNavLogic.h"
#include "platform/ui/ImageList.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class frmReportPdfNav;
}

namespace ui {
class ToolBar;
}

namespace desk {

struct ViewerError;

class frmReportPdfNav : public QWidget {
public:
    frmReportPdfNav();
    ~frmReportPdfNav() override;

    frmReportPdfNavLogic& logic() { return logic_; }
    // The version's first page (or the whole version) to the reader; the strip shows itself
    // once the reader has the file. A failed call is shown in the strip's failure box.
    void Load();
    // The keys compared without regard to case; a failed call is shown as Load shows it, and
    // the reader keeps the page it shows. Once the version's connection is lost the page
    // buttons stop offering themselves.
    void Toolbar1_ButtonClick(const QString& key);
    // Where the reader window's top goes, in the screen's pixels: just below the strip.
    [[nodiscard]] std::int32_t readerTop() const;

    ui::ToolBar& Toolbar1() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void carryOut(const frmReportPdfNavLogic::Shown& shown);
    void showPdf(const frmReportPdfNavLogic::Shown& shown);
    void viewAsText();
    // The failure's box, built by the failure presenter over the version's connection.
    void tell(const ViewerError& error);
    void stopIfLost();

    ui::ImageList PdfToolBarImageList_;
    std::unique_ptr<Ui::frmReportPdfNav> ui_;
    frmReportPdfNavLogic logic_;
};

} // namespace desk

#pragma once
// Print List: the list pane printed as a plain fixed-pitch listing on the program's printer
// (ui::currentPrinter()): a framed page with a title, the server and user, the date and
// time, the tree path being listed and a page number, then one line for each row in
// columns of fixed character widths. Which rows and columns print follows the kind of the
// current selection. Nothing here reaches a server: what prints is on the screen.
#include <QString>

#include <cstdint>
#include <vector>

namespace ui {
class Printer;
}

namespace desk {

class frmReportSelMain;

class PrintList {
public:
    // One column of a row: its source (0 the row's text, n its sub-item n), its width in
    // characters, its alignment, whether the source is trimmed first, and its x in units
    // of the width of "X".
    struct Column {
        int source = 0;
        int width = 0;
        bool rightAligned = false;
        bool trimmed = false;
        int x = 1;
    };
    struct Layout {
        bool selectedOnly = false;
        std::vector<Column> columns; // none: the kind prints no titles and no rows
        std::vector<int> separators; // x of each vertical line, in units of w
    };

    explicit PrintList(frmReportSelMain& window) : window_(window) {}

    // The File menu's Print List and the toolbar's Print button: the printer setup dialog,
    // then the job. Cancel prints nothing.
    void Run();

    [[nodiscard]] static Layout LayoutOf(const QString& kind);
    // A text fitted to a column: cut to its width, or padded with spaces on the side away
    // from its alignment.
    [[nodiscard]] static QString Fit(const QString& text, const Column& column);

private:
    struct Metrics {
        double w = 0; // the width of "X", whole twips
        double h = 0; // its height, also the line height
        double W = 0; // the frame's right edge
        double H = 0; // its bottom edge
    };
    [[nodiscard]] static Metrics measure(const ui::Printer& printer);
    void PrintListHeader(ui::Printer& printer, const Layout& layout);
    [[nodiscard]] QString listingPath() const;
    [[nodiscard]] QString columnTitle(int source) const;

    frmReportSelMain& window_;
};

} // namespace desk

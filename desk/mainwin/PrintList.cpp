#include "desk/mainwin/PrintList.h"

#include "desk/common/LocalDateTime.h"
#include "desk/common/PrintJobEnd.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TreeView.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace desk {

namespace {

struct KindLayout {
    std::vector<const QString*> kinds;
    PrintList::Layout layout;
};

const std::vector<KindLayout>& layouts()
{
    using Column = PrintList::Column;
    const Column name8{0, 8, false, false, 1};
    const Column description20{1, 20, false, true, 11};
    static const std::vector<KindLayout> table{
        {{&kinds::Network}, {false, {{0, 20, false, false, 1}}, {}}},
        {{&kinds::Server, &kinds::ReportGroups, &kinds::MasterIndexTree, &kinds::CustomIndexTree,
          &kinds::ImportProfileTree},
         {false, {{0, 17, false, false, 1}}, {}}},
        {{&kinds::AllReports, &kinds::Group, &kinds::UserTree},
         {false, {name8, description20}, {10}}},
        {{&kinds::User}, {true, {name8, description20}, {10}}},
        {{&kinds::Report, &kinds::Version},
         {false,
          {{0, 19, false, true, 1},
           {1, 12, false, true, 22},
           {2, 12, false, true, 36},
           {3, 10, true, false, 50},
           {4, 10, true, false, 62}},
          {21, 35, 49, 61}}},
        {{&kinds::MasterIndex, &kinds::CustomIndex, &kinds::ImportProfile},
         {true, {{0, 14, false, false, 1}}, {}}},
    };
    return table;
}

// Leading and trailing spaces only, as the listing's trimmed columns want.
QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

// Whole twips, halves to even (the current rounding mode's nearest).
double wholeTwips(double twips)
{
    return std::nearbyint(twips);
}

} // namespace

PrintList::Layout PrintList::LayoutOf(const QString& kind)
{
    for (const KindLayout& entry : layouts())
        for (const QString* k : entry.kinds)
            if (kinds::same(kind, *k)) return entry.layout;
    return {};
}

// A column holds a character, also one of two UTF-16 units (an emoji): widths count
// characters, and a cut never parts such a pair.
QString PrintList::Fit(const QString& text, const Column& column)
{
    const QString source = column.trimmed ? trimSpaces(text) : text;
    qsizetype characters = 0;
    qsizetype at = 0;
    while (at < source.size() && characters < column.width) {
        at += source[at].isHighSurrogate() && at + 1 < source.size() &&
                      source[at + 1].isLowSurrogate()
                  ? 2
                  : 1;
        ++characters;
    }
    if (at < source.size() || characters == column.width) return source.left(at);
    const QString padding(column.width - characters, u' ');
    return column.rightAligned ? padding + source : source + padding;
}

PrintList::Metrics PrintList::measure(const ui::Printer& printer)
{
    Metrics m;
    m.w = wholeTwips(printer.textWidth(QStringLiteral("X")));
    m.h = wholeTwips(printer.textHeight(QStringLiteral("X")));
    m.W = wholeTwips(printer.scaleWidth() - 100);
    m.H = wholeTwips(printer.scaleHeight() - 100);
    return m;
}

QString PrintList::listingPath() const
{
    // The caption's path without its first element, the root's text.
    QString path;
    for (const ui::TreeNode* node = window_.state().mCurrentNode; node && node->parentNode();
         node = node->parentNode())
        path = path.isEmpty() ? node->text() : node->text() + u'\\' + path;
    return path;
}

QString PrintList::columnTitle(int source) const
{
    const ui::ListView& list = window_.List();
    return source + 1 <= list.columnCount() ? list.column(source + 1).text : QString();
}

void PrintList::PrintListHeader(ui::Printer& printer, const Layout& layout)
{
    const Metrics m = measure(printer);
    const double w = m.w;
    const double h = m.h;
    (void)printer.box(50, 50, m.W, m.H);
    for (const double y : {2 * h, 5 * h, 7 * h, m.H - 2 * h})
        (void)printer.line(50, y, m.W, y);

    const auto printAt = [&printer](double x, double y, const QString& text) {
        printer.setCurrentX(x);
        printer.setCurrentY(y);
        (void)printer.print(text);
    };
    printAt((m.W - 31 * w) / 2, 0.5 * h, QStringLiteral("Quivra"));
    if (const auto& server = window_.state().mCurrentServer)
        printAt(w, 2.5 * h,
                QStringLiteral("Server: ") + server->Name() + QStringLiteral("  Userid: ") +
                    server->userID());
    // The date ends a character inside the frame, however long the locale writes it.
    const QString date =
        QStringLiteral("Date: ") + dateAndLongTime(QLocale::system(), QDateTime::currentDateTime());
    printAt(m.W - w - wholeTwips(printer.textWidth(date)), 2.5 * h, date);
    printAt(w, 3.5 * h, QStringLiteral("Listing from: ") + listingPath());
    printAt((m.W - 6 * w) / 2, m.H - 1.5 * h,
            QStringLiteral("Page ") + QString::number(printer.page()));

    for (const int x : layout.separators)
        (void)printer.line(x * w, 5 * h, x * w, m.H - 2 * h);
    for (const Column& column : layout.columns) {
        // Titles are fitted like their columns but never trimmed.
        Column title = column;
        title.trimmed = false;
        printAt(column.x * w, 5.5 * h, Fit(columnTitle(column.source), title));
    }
    printer.setCurrentX(0);
    printer.setCurrentY(7.5 * h);
}

void PrintList::Run()
{
    ui::CommonDialog dialog(&window_);
    // The setup form of the dialog without the print-to-file box; what the user chooses
    // becomes the program's current printer, which this and later jobs print on. The
    // desktop's default printer is left alone: there is no portable one to set.
    dialog.PrinterDefault = true;
    dialog.Flags = ui::cdlPDPrintSetup | ui::cdlPDHidePrintToFile;
    if (!dialog.ShowPrinter()) return;

    ui::Printer& printer = ui::currentPrinter();
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontSize(12);
    // A job that cannot start at all is said once; the drawing steps after it go on when
    // one of them fails.
    if (!startPrintJob(printer, QStringLiteral("the list"), &window_)) return;
    const QString kind = window_.CurrentSelectionKind();
    const Layout layout = LayoutOf(kind);
    PrintListHeader(printer, layout);

    const Metrics m = measure(printer);
    const double firstRow = printer.currentY();
    double rowPosition = firstRow;
    const double rows = m.h > 0 ? std::nearbyint((printer.scaleHeight() - 50) / m.h - 11) : 0;
    const auto limit = static_cast<std::int16_t>(std::clamp<double>(
        rows, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));

    std::vector<const ui::ListItem*> printed;
    const ui::ListView& list = window_.List();
    if (!layout.columns.empty())
        for (int i = 1; i <= list.count(); ++i)
            if (!layout.selectedOnly || list.item(i)->selected()) printed.push_back(list.item(i));

    const auto source = [&list](const ui::ListItem& row, int n) {
        if (n == 0) return row.text();
        return n + 1 <= list.columnCount() ? row.subItem(n) : QString();
    };
    std::int16_t rowCount = 0;
    for (std::size_t k = 0; k < printed.size(); ++k) {
        const ui::ListItem& row = *printed[k];
        for (std::size_t c = 0; c < layout.columns.size(); ++c) {
            const Column& column = layout.columns[c];
            printer.setCurrentX(column.x * m.w);
            // The first column prints on the line below the previous row.
            if (c > 0) printer.setCurrentY(rowPosition);
            (void)printer.print(Fit(source(row, column.source), column));
        }
        ++rowCount;
        if (layout.columns.size() >= 2) rowPosition += m.h;
        // A new page only for a row still to print: a list that fills its page exactly
        // ends there, and so does one whose remaining rows are not selected.
        if (rowCount > limit && k + 1 < printed.size()) {
            (void)printer.newPage();
            PrintListHeader(printer, layout);
            rowCount = 0;
            rowPosition = firstRow;
        }
    }
    // The document is only handed over here: a printer that refuses it, or a PDF file that
    // cannot be put in place, prints nothing, which the user must hear of.
    (void)endPrintJob(printer, QStringLiteral("the list"), &window_);
}

} // namespace desk

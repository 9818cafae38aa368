/*
 * Prints text, lines and boxes at positions in twips, through a device context over a QPrinter.
 * The selected device decides dc_, on which everything is measured and drawn: the printer's own
 * deviceDc_, or a context registered with addPrintDevice. The first drawing call opens the
 * document through ensurePage, newPage moves to the next sheet, and endDoc or killDoc closes it. A
 * change of device drops an open document and rebuilds the font, whose size in pixels depends on
 * the resolution. currentPrinter creates the shared Printer on first use.
 */
#include "platform/ui/Printer.h"

#include "platform/gdi/AnsiText.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Document.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/FontFamily.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/gdi/Text.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Twips.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <QApplication>
#include <QDir>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ui {

namespace {

struct PaperEntry {
    std::int16_t code;
    QPageSize::PageSizeId id;
};

// The device-mode paper numbers of the sizes a printer here can be asked for.
constexpr std::array<PaperEntry, 17> kPapers = {{
    {1, QPageSize::Letter},
    {3, QPageSize::Tabloid},
    {4, QPageSize::Ledger},
    {5, QPageSize::Legal},
    {6, QPageSize::Statement},
    {7, QPageSize::Executive},
    {8, QPageSize::A3},
    {9, QPageSize::A4},
    {11, QPageSize::A5},
    {12, QPageSize::JisB4},
    {13, QPageSize::JisB5},
    {14, QPageSize::Folio},
    {20, QPageSize::Comm10E},
    {27, QPageSize::DLE},
    {28, QPageSize::C5E},
    {66, QPageSize::A2},
    {70, QPageSize::A6},
}};

// Empty text still gives one empty line, and a line end at the very end adds one: "a\r\nb\n" gives
// "a", "b" and "".
QStringList splitLines(const QString& text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return normal.split(QLatin1Char('\n'));
}

// The context stays the caller's: it is drawn on here but not deleted.
struct AddedDevice {
    PrinterInfo info;
    gdi::HDC dc = 0;
};

std::vector<AddedDevice>& addedDevices()
{
    static std::vector<AddedDevice> devices;
    return devices;
}

// The pointer is good only until a device is added or removed.
const AddedDevice* addedDevice(const QString& name)
{
    for (const AddedDevice& device : addedDevices())
        if (device.info.deviceName == name) return &device;
    return nullptr;
}

// Whether the file printer is listed and can be selected by name. While it is false, a QPrinter in
// PDF format counts as no device.
bool g_pdfOffered = true;

PrinterInfo pdfFilePrinter()
{
    // As the print dialog describes it.
    return {pdfFilePrinterName(), QPrintDialog::tr("Write PDF file"),
            QPrintDialog::tr("Local file")};
}

} // namespace

QString pdfFilePrinterName()
{
    return QPrintDialog::tr("Print to File (PDF)");
}

// The user chooses, starting from the document's name in the home directory.
std::optional<QString> choosePdfFile(const QString& docName)
{
    // No value says that there is no file printer to choose for; an empty string, returned at the
    // end, says that the dialog gave no file.
    if (!g_pdfOffered) return std::nullopt;
    QString base = docName;
    // Characters that file names cannot hold on some systems become underscores: "Sales 3/4: all"
    // turns into "Sales 3_4_ all". A name that is blank after trimming becomes "print".
    base.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    base = base.trimmed();
    CommonDialog dialog(QApplication::activeModalWidget() != nullptr
                            ? QApplication::activeModalWidget()
                            : QApplication::activeWindow());
    dialog.DialogTitle = QStringLiteral("Save Print Output As");
    dialog.Filter = QStringLiteral("PDF Document (*.pdf)|*.pdf");
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.InitDir = QDir::homePath();
    dialog.FileName = (base.isEmpty() ? QStringLiteral("print") : base) + QStringLiteral(".pdf");
    dialog.Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly | cdlOFNPathMustExist;
    return dialog.ShowSave() ? dialog.FileName : QString();
}

std::vector<PrinterInfo> installedPrinters()
{
    std::vector<PrinterInfo> result;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        result.push_back({info.printerName(), info.makeAndModel(), info.location()});
    if (g_pdfOffered) result.push_back(pdfFilePrinter());
    for (const AddedDevice& device : addedDevices())
        result.push_back(device.info);
    return result;
}

Printer::Printer() : printer_(std::make_shared<QPrinter>(QPrinter::HighResolution))
{
    // This context has to exist before selectDefaultDevice runs, since drawOn(0) falls back to it
    // and selects the first font into it.
    deviceDc_ = gdi::createPrinterDC(printer_);
    dc_ = deviceDc_;
    gdi::setPrinterFileChooser(deviceDc_, choosePdfFile);
    selectDefaultDevice();
}

Printer::~Printer()
{
    // A document still open as the program ends is handed on; nobody is left to be told
    // that it was not taken.
    if (inDocument_) (void)endDoc();
    // The context goes first, as the font may still be selected in it.
    if (deviceDc_ != 0) gdi::DeleteDC(deviceDc_);
    if (font_ != 0) gdi::DeleteObject(font_);
}

std::optional<QString> Printer::deviceName() const
{
    // An added device hides the QPrinter, which keeps its earlier format and name meanwhile.
    if (!addedDevice_.isEmpty()) return addedDevice_;
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        if (g_pdfOffered) return pdfFilePrinterName();
        return std::nullopt;
    }
    if (printer_->printerName().isEmpty()) return std::nullopt;
    return printer_->printerName();
}

PrinterInfo Printer::deviceInfo() const
{
    // Without a device there is no value here, which equals no listed name, so the result is an
    // empty PrinterInfo.
    const std::optional<QString> name = deviceName();
    for (const PrinterInfo& info : installedPrinters())
        if (info.deviceName == name) return info;
    return {};
}

QString Printer::driverName() const
{
    return deviceInfo().driverName;
}

QString Printer::port() const
{
    return deviceInfo().port;
}

// Looks among the added devices first, then at the file printer, then at the system's printers. A
// refusal, during a document or for an unknown name, leaves the current device as it was.
bool Printer::selectDevice(const QString& name)
{
    if (inDocument_) return false;
    if (const AddedDevice* added = addedDevice(name)) {
        drawOn(added->dc);
        // Set after drawOn, which clears it.
        addedDevice_ = name;
        return true;
    }
    if (g_pdfOffered && name == pdfFilePrinterName()) {
        gdi::setPdfFilePrinter(*printer_, QString());
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull()) return false;
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(info.printerName());
    }
    drawOn(0); // the new device may have another resolution
    return true;
}

// Does not refuse during a document as selectDevice does: drawOn drops the open one.
void Printer::selectDefaultDevice()
{
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!system.isNull()) {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(system.printerName());
    } else {
        gdi::setPdfFilePrinter(*printer_, QString());
    }
    drawOn(0);
}

bool Printer::onPdfFormat() const
{
    return addedDevice_.isEmpty() && printer_->outputFormat() == QPrinter::PdfFormat;
}

Printer::Setup Printer::setup() const
{
    Setup s;
    s.deviceName = deviceName();
    // A file name belongs to the setup only when the QPrinter itself writes PDF, not while an
    // added device is selected.
    if (onPdfFormat()) s.chosenFile = printer_->outputFileName();
    s.copies = copies();
    s.duplex = duplex();
    s.orientation = orientation();
    s.paperSize = paperSize();
    return s;
}

void Printer::restore(const Setup& s)
{
    // The device comes first, and the chosen file after it, because selectDevice passes an empty
    // file name when it selects the file printer. The other settings follow as far as the device
    // takes them; refusals are not reported.
    if (s.deviceName && s.deviceName != deviceName()) (void)selectDevice(*s.deviceName);
    if (onPdfFormat()) gdi::setPdfFilePrinter(*printer_, s.chosenFile);
    (void)setCopies(s.copies);
    (void)setDuplex(s.duplex);
    (void)setOrientation(s.orientation);
    (void)setPaperSize(s.paperSize);
}

void Printer::setOutputFile(const QString& path)
{
    outputFile_ = path;
    // Goes to the printer's own context even while dc_ is an added device's, so it is there when
    // the printer is selected again.
    gdi::setPrinterOutputFile(deviceDc_, path);
}

std::int16_t Printer::orientation() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? vbPRORLandscape
                                                                          : vbPRORPortrait;
}

bool Printer::setOrientation(std::int16_t value)
{
    if (value != vbPRORPortrait && value != vbPRORLandscape) return false;
    return printer_->setPageOrientation(value == vbPRORLandscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
}

std::int16_t Printer::paperSize() const
{
    const QPageSize::PageSizeId id = printer_->pageLayout().pageSize().id();
    const auto it = std::find_if(kPapers.begin(), kPapers.end(),
                                 [id](const PaperEntry& entry) { return entry.id == id; });
    // A size without a number in the table reads back as vbPRPSUser, which setPaperSize does not
    // accept, as the table has no size for it.
    return it == kPapers.end() ? vbPRPSUser : it->code;
}

bool Printer::setPaperSize(std::int16_t value)
{
    const auto it = std::find_if(kPapers.begin(), kPapers.end(),
                                 [value](const PaperEntry& entry) { return entry.code == value; });
    // Only sizes in the table can be set: 9 finds A4, while 2 finds nothing and is refused before
    // the printer is asked.
    return it != kPapers.end() && printer_->setPageSize(QPageSize(it->id));
}

std::int16_t Printer::duplex() const
{
    switch (printer_->duplex()) {
    case QPrinter::DuplexLongSide:
    // Automatic duplex has no number of its own and reads as the long-side mode.
    case QPrinter::DuplexAuto: return vbPRDPVertical;
    case QPrinter::DuplexShortSide: return vbPRDPHorizontal;
    default: return vbPRDPSimplex;
    }
}

bool Printer::setDuplex(std::int16_t value)
{
    switch (value) {
    case vbPRDPSimplex: printer_->setDuplex(QPrinter::DuplexNone); break;
    case vbPRDPVertical: printer_->setDuplex(QPrinter::DuplexLongSide); break;
    case vbPRDPHorizontal: printer_->setDuplex(QPrinter::DuplexShortSide); break;
    default: return false;
    }
    return duplex() == value; // a device without that mode keeps its own: refused
}

std::int16_t Printer::copies() const
{
    return static_cast<std::int16_t>(printer_->copyCount());
}

bool Printer::setCopies(std::int16_t value)
{
    if (value < 1) return false;
    printer_->setCopyCount(value);
    return true;
}

void Printer::setFontName(const QString& name)
{
    // As a printer driver does, a face the printer lacks is replaced by one it has, and
    // the font then reads back as that face: callers learn that the font is missing.
    fontName_ = gdi::drawnFace(name);
    applyFont();
}

void Printer::setFontSize(double points)
{
    if (points <= 0) return;
    fontSize_ = points;
    applyFont();
}

void Printer::setFontBold(bool bold)
{
    // Bold is no separate state but a weight: turning it off sets the normal weight, whatever
    // weight was set before.
    setFontWeight(static_cast<std::int16_t>(bold ? gdi::FW_BOLD : gdi::FW_NORMAL));
}

void Printer::setFontItalic(bool italic)
{
    fontItalic_ = italic;
    applyFont();
}

void Printer::setFontUnderline(bool underline)
{
    fontUnderline_ = underline;
    applyFont();
}

void Printer::setFontWeight(std::int16_t weight)
{
    // Kept within 1 to 1000, because a weight of 0 in a LOGFONT asks for the default weight: 0
    // becomes 1 and 1200 becomes 1000.
    fontWeight_ = std::clamp<std::int16_t>(weight, 1, 1000);
    applyFont();
}

void Printer::drawOn(gdi::HDC dc)
{
    // Comes before dc_ changes, since an open document has to be aborted on the context it was
    // started on. The font comes last, since it is sized by the new context's resolution.
    killDoc();
    dc_ = dc != 0 ? dc : deviceDc_;
    addedDevice_.clear();
    applyFont();
}

int Printer::dpi() const
{
    // The device context's: the printer's resolution, or the one a test draws on.
    const int resolution = gdi::GetDeviceCaps(dc_, gdi::LOGPIXELSY);
    return resolution > 0 ? resolution : printer_->resolution();
}

int Printer::toPixels(double twips) const
{
    // An inch is 1440 twips, so 1440 twips at 600 dpi are 600 pixels and 720 are 300.
    return twipsToPixels(twips, dpi());
}

void Printer::applyFont()
{
    gdi::LOGFONT logFont = gdi::logFontForPoints(gdi::toAnsi(fontName_), fontSize_, dpi());
    logFont.lfWeight = fontWeight_;
    logFont.lfItalic = fontItalic_ ? 1 : 0;
    logFont.lfUnderline = fontUnderline_ ? 1 : 0;
    const gdi::HFONT font = gdi::CreateFontIndirect(logFont);
    // The new font is selected before the old one is deleted, so dc_ is not left with the old one.
    gdi::SelectObject(dc_, font);
    if (font_ != 0) gdi::DeleteObject(font_);
    font_ = font;
}

double Printer::scaleWidth() const
{
    // The width of the printable area, not of the sheet: 4800 pixels at 600 dpi are 8 inches, or
    // 11520 twips.
    return pixelsToTwips(gdi::GetDeviceCaps(dc_, gdi::HORZRES), dpi());
}

double Printer::scaleHeight() const
{
    return pixelsToTwips(gdi::GetDeviceCaps(dc_, gdi::VERTRES), dpi());
}

double Printer::textWidth(const QString& text) const
{
    int widest = 0;
    for (const QString& line : splitLines(text)) {
        gdi::SIZE size;
        // The widest line counts; a line that cannot be measured adds nothing.
        if (gdi::GetTextExtentPoint32W(dc_, line.toStdU16String(), size))
            widest = std::max<int>(widest, size.cx);
    }
    return pixelsToTwips(widest, dpi());
}

double Printer::textHeight(const QString& text) const
{
    gdi::TEXTMETRIC metrics;
    if (!gdi::GetTextMetrics(dc_, metrics)) return 0;
    const auto lines = static_cast<int>(splitLines(text).size());
    // Every line takes the font's height and the gap below it. With 100 + 20 pixels, three lines
    // take 360, which at 600 dpi are 864 twips.
    return pixelsToTwips((metrics.tmHeight + metrics.tmExternalLeading) * lines, dpi());
}

bool Printer::ensurePage()
{
    if (inDocument_) return true;
    const gdi::HDC dc = dc_;
    const QString name = docName_.isEmpty() ? appTitle() : docName_;
    if (gdi::StartDoc(dc, gdi::DOCINFO{gdi::toAnsi(name), std::string()}) <= 0) return false;
    if (gdi::StartPage(dc) <= 0) {
        // The document has already started, so it is aborted here; otherwise it would stay open
        // while inDocument_ is still false.
        gdi::AbortDoc(dc);
        return false;
    }
    inDocument_ = true;
    page_ = 1;
    cutShort_ = 0;
    return true;
}

bool Printer::startDoc()
{
    return ensurePage();
}

bool Printer::print(const QString& text)
{
    if (!ensurePage()) return false;
    // Empty text counts as one line, so this is the step from line to line.
    const double lineHeight = textHeight(QString());
    bool ok = true;
    for (const QString& line : splitLines(text)) {
        // The call stands before ok, so the remaining lines are still drawn after one has failed.
        ok = gdi::TextOutW(dc_, toPixels(currentX_), toPixels(currentY_), line.toStdU16String()) &&
             ok;
        // Only the first line starts at the current x; the others start at the left edge, and the
        // position ends at the start of the line below. With x at 500, "a\nb" puts a at 500 and b
        // at 0.
        currentX_ = 0;
        currentY_ += lineHeight;
    }
    return ok;
}

bool Printer::line(double x1, double y1, double x2, double y2)
{
    if (!ensurePage()) return false;
    const bool ok = gdi::MoveToEx(dc_, toPixels(x1), toPixels(y1), nullptr) &&
                    gdi::LineTo(dc_, toPixels(x2), toPixels(y2));
    // The position moves to the line's end even when drawing failed; box does the same with its
    // second corner.
    currentX_ = x2;
    currentY_ = y2;
    return ok;
}

bool Printer::box(double x1, double y1, double x2, double y2)
{
    if (!ensurePage()) return false;
    // The corners may come in any order; Rectangle gets them as left, top, right and bottom.
    const int left = toPixels(std::min(x1, x2));
    const int top = toPixels(std::min(y1, y2));
    const int right = toPixels(std::max(x1, x2));
    const int bottom = toPixels(std::max(y1, y2));
    // An empty brush keeps what is already drawn inside the box; the former brush is put back
    // afterwards.
    const gdi::HGDIOBJ brush = gdi::SelectObject(dc_, gdi::GetStockObject(gdi::NULL_BRUSH));
    // The toolkit's box includes both corners.
    const bool ok = gdi::Rectangle(dc_, left, top, right + 1, bottom + 1);
    gdi::SelectObject(dc_, brush);
    currentX_ = x2;
    currentY_ = y2;
    return ok;
}

bool Printer::newPage()
{
    // With no document open this starts one, and the code below then moves on to page 2, leaving
    // the first sheet blank.
    if (!ensurePage()) return false;
    currentX_ = 0;
    currentY_ = 0;
    // After one sheet has failed to start, no further one is tried until endDoc or killDoc closes
    // the document.
    if (cutShort_ != 0) return false;
    if (gdi::EndPage(dc_) <= 0 || gdi::StartPage(dc_) <= 0) {
        // The error is saved for endDoc to report, since later calls may overwrite it. It must not
        // be 0, which here means that the document is whole.
        cutShort_ = win::GetLastError();
        if (cutShort_ == 0) cutShort_ = win::ERROR_WRITE_FAULT;
        return false;
    }
    ++page_;
    return true;
}

bool Printer::endDoc()
{
    currentX_ = 0;
    currentY_ = 0;
    if (!inDocument_) return true;
    // Cleared before the outcome is known, so the next drawing call starts a new document even if
    // this one fails.
    inDocument_ = false;
    page_ = 1;
    // A document cut short at a sheet that did not start is no printed document: what was
    // drawn before is dropped, not handed on as if it were the whole.
    if (const win::DWORD cut = std::exchange(cutShort_, 0); cut != 0) {
        (void)gdi::AbortDoc(dc_);
        // Set after AbortDoc, which could change it, so the caller sees why the sheet failed.
        win::SetLastError(cut);
        return false;
    }
    // Refused only when no page is open (a document nothing was drawn in); the document's
    // own end says whether it was printed.
    (void)gdi::EndPage(dc_);
    return gdi::EndDoc(dc_) > 0;
}

// Drops the open document and forgets a failed sheet. With none open it only resets the position
// and succeeds, so drawOn can call it at each change of device.
bool Printer::killDoc()
{
    currentX_ = 0;
    currentY_ = 0;
    if (!inDocument_) return true;
    inDocument_ = false;
    page_ = 1;
    cutShort_ = 0;
    return gdi::AbortDoc(dc_) > 0;
}

namespace {
std::unique_ptr<Printer> g_printer;
// The printer holds a QPrinter, which must go before the application object does.
void releasePrinter()
{
    g_printer.reset();
}
} // namespace

void addPrintDevice(const PrinterInfo& info, gdi::HDC dc)
{
    // A device of the same name is replaced. If it was the selected one, the printer goes to the
    // default device and the new one has to be selected again.
    removePrintDevice(info.deviceName);
    addedDevices().push_back({info, dc});
}

void removePrintDevice(const QString& deviceName)
{
    auto& devices = addedDevices();
    const auto gone = std::remove_if(devices.begin(), devices.end(), [&](const AddedDevice& d) {
        return d.info.deviceName == deviceName;
    });
    if (gone == devices.end()) return;
    devices.erase(gone, devices.end());
    // The selected device is going away: selecting the default drops any open document, so the
    // printer stops drawing on the removed context.
    if (g_printer && g_printer->deviceName() == deviceName) g_printer->selectDefaultDevice();
}

void offerPdfFilePrinter(bool offered)
{
    g_pdfOffered = offered;
    // Withdrawing the file printer while it is selected leaves the printer without a name, so the
    // default is chosen anew: the system's default printer, if there is one.
    if (g_printer && g_printer->deviceName() == std::nullopt) g_printer->selectDefaultDevice();
}

Printer& currentPrinter()
{
    if (!g_printer) {
        g_printer = std::make_unique<Printer>();
        // Qt runs the routine when the application object is destroyed. A call after that would
        // create a new Printer.
        if (QCoreApplication::instance() != nullptr) qAddPostRoutine(releasePrinter);
    }
    return *g_printer;
}

} // namespace ui

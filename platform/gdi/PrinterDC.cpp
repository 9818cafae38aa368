#include "platform/gdi/PrinterDC.h"

#include "platform/gdi/AnsiText.h"
#include "platform/gdi/PagedContext.h"
#include "platform/gdi/PdfFileOutput.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "platform/win/ReplacedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <optional>

namespace gdi {

namespace {

bool fail(DWORD error)
{
    win::SetLastError(error);
    return false;
}

class PrinterContext final : public PagedContext {
public:
    PrinterContext(std::shared_ptr<QPrinter> printer, QString defaultOutput)
        : PagedContext(Type::Printer), printer_(std::move(printer)),
          defaultOutput_(std::move(defaultOutput))
    {
    }
    ~PrinterContext() override { abandonDocument(); }

    int dpiX() const override { return printer_->resolution(); }
    int dpiY() const override { return printer_->resolution(); }
    QSize areaPixels() const override
    {
        return printer_->pageLayout().paintRectPixels(printer_->resolution()).size();
    }
    QSize sheetPixels() const override
    {
        return printer_->pageLayout().fullRectPixels(printer_->resolution()).size();
    }
    QPoint areaOffset() const override
    {
        return printer_->pageLayout().paintRectPixels(printer_->resolution()).topLeft();
    }

    void setDefaultOutput(const QString& path) { defaultOutput_ = path; }
    void setChooser(PrinterFileChooser chooser) { chooser_ = std::move(chooser); }

    QPainter* beginPainting() override
    {
        return pageOpen() && painter_ && painter_->isActive() ? &*painter_ : nullptr;
    }

protected:
    bool openDocument(const std::string& docName, const std::string& output) override
    {
        const QString name = fromAnsi(docName);
        const QString target = output.empty() ? defaultOutput_ : fromAnsi(output);
        if (!target.isEmpty()) return openFile(target, name);
        if (printer_->outputFormat() == QPrinter::PdfFormat) return openChosenFile(name);
        if (printer_->outputFormat() != QPrinter::NativeFormat || !printer_->isValid() ||
            printer_->printerName().isEmpty())
            return fail(win::ERROR_INVALID_PRINTER_NAME);
        printer_->setDocName(name);
        device_ = printer_.get();
        return true;
    }

    bool openPage(bool firstPage) override
    {
        if (firstPage) {
            // Beginning the painter starts the job and its first page.
            painter_.emplace();
            if (!painter_->begin(device_)) {
                painter_.reset();
                return fail(win::ERROR_WRITE_FAULT);
            }
            return true;
        }
        return device_->newPage() ? true : fail(win::ERROR_WRITE_FAULT);
    }

    bool closeDocument(bool anyPage) override
    {
        bool ok = true;
        if (painter_) ok = painter_->end();
        painter_.reset();
        if (!filePrinter_) {
            device_ = nullptr;
            return ok || fail(win::ERROR_WRITE_FAULT);
        }
        filePrinter_.reset();
        device_ = nullptr;
        // The writes the PDF writer made and did not look at are looked at here: a document
        // cut short by a full disk is no document.
        const DWORD written = output_.finish();
        // A document without pages prints nothing, so it leaves no file either.
        if (!anyPage || !ok || written != 0) {
            file_.abandon();
            if (!anyPage) return true;
            return fail(written != 0 ? written : win::ERROR_WRITE_FAULT);
        }
        if (const DWORD error = file_.commit()) return fail(error);
        return true;
    }

    void discardDocument() override
    {
        if (painter_ && !filePrinter_) printer_->abort();
        if (painter_) painter_->end();
        painter_.reset();
        if (filePrinter_) {
            filePrinter_.reset();
            (void)output_.finish(); // the document is dropped whole
            file_.abandon();
        }
        device_ = nullptr;
    }

private:
    // The PDF-file printer's document. A file named in the print dialog was chosen for the
    // job that dialog was shown for; a later job must not overwrite it unasked.
    bool openChosenFile(const QString& docName)
    {
        std::optional<QString> file = printer_->outputFileName();
        setPdfFilePrinter(*printer_, QString());
        if (file->isEmpty()) file = chooser_ ? chooser_(docName) : std::nullopt;
        if (!file) return fail(win::ERROR_INVALID_PRINTER_NAME);
        if (file->isEmpty()) return fail(win::ERROR_CANCELLED);
        return openFile(*file, docName);
    }

    bool openFile(const QString& target, const QString& docName)
    {
        const QFileInfo info(target);
        if (!info.dir().exists()) return fail(win::ERROR_PATH_NOT_FOUND);
        // The rule of every file the user names: a pipe or device refused, an existing file
        // keeping its mode and hard links, nothing changed by a failed job.
        if (file_.open(QFile::encodeName(info.absoluteFilePath()).toStdString()) != 0) return false;
        if (const DWORD error = output_.start(file_.fd())) {
            file_.abandon();
            return fail(error);
        }

        // A file is one copy: the printer's copy count stays with the printer.
        filePrinter_ = std::make_unique<QPdfWriter>(&output_);
        filePrinter_->setResolution(printer_->resolution());
        (void)filePrinter_->setPageLayout(printer_->pageLayout());
        filePrinter_->setTitle(docName);
        filePrinter_->setCreator(QStringLiteral("Quivra"));
        device_ = filePrinter_.get();
        return true;
    }

    std::shared_ptr<QPrinter> printer_;
    QString defaultOutput_;
    PrinterFileChooser chooser_;
    QPagedPaintDevice* device_ = nullptr;
    win::ReplacedFile file_;
    // Before the writer, which writes to it until it goes.
    PdfFileOutput output_;
    std::unique_ptr<QPdfWriter> filePrinter_;
    std::optional<QPainter> painter_;
};

} // namespace

HDC createPrinterDC(std::shared_ptr<QPrinter> printer)
{
    if (!printer) return 0;
    return HandleTable::instance().add(
        std::make_shared<PrinterContext>(std::move(printer), QString()));
}

BOOL setPrinterOutputFile(HDC dc, const QString& path)
{
    const auto context = HandleTable::instance().get<PrinterContext>(dc);
    if (!context) return 0;
    context->setDefaultOutput(path);
    return 1;
}

BOOL setPrinterFileChooser(HDC dc, PrinterFileChooser chooser)
{
    const auto context = HandleTable::instance().get<PrinterContext>(dc);
    if (!context) return 0;
    context->setChooser(std::move(chooser));
    return 1;
}

void setPdfFilePrinter(QPrinter& printer, const QString& chosenFile)
{
    // Qt takes an empty file name for a return to the native format, which it makes when
    // the system has a printer: the PDF format is set again after it.
    printer.setOutputFileName(chosenFile);
    printer.setOutputFormat(QPrinter::PdfFormat);
}

QPageLayout defaultPdfPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

HDC createPdfDC(const QString& path, const QPageLayout& layout, int dpi)
{
    if (path.isEmpty() || dpi <= 0) return 0;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(dpi);
    printer->setPageLayout(layout);
    return HandleTable::instance().add(std::make_shared<PrinterContext>(std::move(printer), path));
}

} // namespace gdi

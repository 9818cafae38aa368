#include "platform/ui/CommonDialog.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Help.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Printer.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <optional>

namespace ui {

namespace {

bool has(std::int32_t flags, std::int32_t flag)
{
    return (flags & flag) == flag;
}

bool showFile(CommonDialogKind kind, CommonDialogData& data, QWidget* owner)
{
    QFileDialog dialog(owner, data.DialogTitle, data.InitDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = kind == CommonDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite,
                         !has(data.Flags, cdlOFNOverwritePrompt));
    if (has(data.Flags, cdlOFNAllowMultiselect) && !save)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else if (has(data.Flags, cdlOFNFileMustExist) && !save)
        dialog.setFileMode(QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = fileDialogFilters(data.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const qsizetype index = data.FilterIndex > 0 ? data.FilterIndex - 1 : 0;
        if (index < filters.size()) dialog.selectNameFilter(filters.at(index));
    }
    if (!data.DefaultExt.isEmpty()) dialog.setDefaultSuffix(data.DefaultExt);
    if (!data.FileName.isEmpty()) dialog.selectFile(data.FileName);

    if (runModal(dialog) != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return false;
    data.FileNames = files;
    data.FileName = files.first();
    data.FileTitle = QFileInfo(data.FileName).fileName();
    if (!filters.isEmpty())
        data.FilterIndex =
            static_cast<std::int32_t>(filters.indexOf(dialog.selectedNameFilter()) + 1);
    return true;
}

bool showPrinter(CommonDialogData& data, QWidget* owner)
{
    // Without PrinterDefault the choice stays in the dialog: work on a copy of the page
    // settings, not on the program's printer.
    QPrinter scratch(QPrinter::HighResolution);
    QPrinter& printer = data.PrinterDefault ? *currentPrinter().qprinter() : scratch;
    QPrintDialog dialog(&printer, owner);
    if (has(data.Flags, cdlPDPrintSetup)) {
        // The setup form chooses the printer and its page settings and prints nothing: it
        // says so, as the system's own setup dialog does, in place of "Print".
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
    }
    // The dialog lists the PDF-file printer under this option; it is a printer of its
    // own, not a box beside the printer, so the flags that hide or disable printing to a
    // file leave it listed: without a system printer it is the only one.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (!has(data.Flags, cdlPDPrintSetup)) {
        options |= QAbstractPrintDialog::PrintCollateCopies;
        if (!has(data.Flags, cdlPDNoPageNums)) options |= QAbstractPrintDialog::PrintPageRange;
        if (!has(data.Flags, cdlPDNoSelection)) options |= QAbstractPrintDialog::PrintSelection;
    }
    options |= QAbstractPrintDialog::PrintShowPageSize;
    dialog.setOptions(options);
    if (data.Max > 0) dialog.setMinMax(std::max<int>(1, data.Min), data.Max);
    // The dialog opens with the control's copies and pages; a cancel puts the printer's
    // own back, and the device too, which the dialog changes as soon as another is picked.
    const std::optional<Printer::Setup> own =
        data.PrinterDefault ? std::optional(currentPrinter().setup()) : std::nullopt;
    const int copies = printer.copyCount();
    const int fromPage = printer.fromPage();
    const int toPage = printer.toPage();
    if (data.FromPage > 0 && data.ToPage >= data.FromPage) {
        printer.setFromTo(data.FromPage, data.ToPage);
        if (has(data.Flags, cdlPDPageNums)) dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    printer.setCopyCount(std::max<int>(1, data.Copies));

    if (runModal(dialog) != QDialog::Accepted) {
        if (own) currentPrinter().restore(*own);
        printer.setCopyCount(copies);
        printer.setFromTo(fromPage, toPage);
        return false;
    }
    data.Copies = static_cast<std::int16_t>(printer.copyCount());
    data.Flags &= ~(cdlPDPageNums | cdlPDSelection);
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::PageRange:
        data.Flags |= cdlPDPageNums;
        data.FromPage = static_cast<std::int16_t>(printer.fromPage());
        data.ToPage = static_cast<std::int16_t>(printer.toPage());
        break;
    case QAbstractPrintDialog::Selection: data.Flags |= cdlPDSelection; break;
    default: break;
    }
    return true;
}

bool showFont(CommonDialogData& data, QWidget* owner)
{
    QFont initial(data.FontName);
    if (data.FontSize > 0) initial.setPointSizeF(data.FontSize);
    initial.setBold(data.FontBold);
    initial.setItalic(data.FontItalic);
    initial.setUnderline(data.FontUnderline);
    initial.setStrikeOut(data.FontStrikethru);
    // A face the font system maps by alias ("Courier New" to Liberation Mono) is no family
    // of the dialog's list, which would show another in its place: the dialog starts on the
    // face that is drawn, and a choice that keeps that face keeps the name it was given, so
    // that a size chosen alone changes the size alone.
    const QString drawn = data.FontName.isEmpty() ? QString() : QFontInfo(initial).family();
    if (!drawn.isEmpty()) initial.setFamilies({drawn});
    QFontDialog dialog(initial, owner);
    QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
    if (has(data.Flags, cdlCFFixedPitchOnly)) options |= QFontDialog::MonospacedFonts;
    dialog.setOptions(options);

    if (runModal(dialog) != QDialog::Accepted) return false;
    const QFont chosen = dialog.currentFont();
    if (drawn.isEmpty() || chosen.family().compare(drawn, Qt::CaseInsensitive) != 0)
        data.FontName = chosen.family();
    data.FontSize = chosen.pointSizeF();
    data.FontBold = chosen.weight() >= QFont::Bold;
    data.FontItalic = chosen.italic();
    data.FontUnderline = chosen.underline();
    data.FontStrikethru = chosen.strikeOut();
    return true;
}

bool showColor(CommonDialogData& data, QWidget* owner)
{
    QColorDialog dialog(
        has(data.Flags, cdlCCRGBInit) ? gdi::toQColor(data.Color) : QColor(Qt::black), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (runModal(dialog) != QDialog::Accepted) return false;
    data.Color = gdi::fromQColor(dialog.currentColor());
    return true;
}

class QtCommonDialogs final : public CommonDialogService {
public:
    bool show(CommonDialogKind kind, CommonDialogData& data, QWidget* owner) override
    {
        switch (kind) {
        case CommonDialogKind::Open:
        case CommonDialogKind::Save: return showFile(kind, data, owner);
        case CommonDialogKind::Printer: return showPrinter(data, owner);
        case CommonDialogKind::Font: return showFont(data, owner);
        case CommonDialogKind::Color: return showColor(data, owner);
        }
        return false;
    }
};

} // namespace

template <> ServiceSlot<CommonDialogService>& Service<CommonDialogService>::slot()
{
    static ServiceSlot<CommonDialogService> instance([]() -> std::shared_ptr<CommonDialogService> {
        return std::make_shared<QtCommonDialogs>();
    });
    return instance;
}

bool CommonDialog::show(CommonDialogKind kind)
{
    // The service works on a copy, so a cancelled or failing dialog changes nothing.
    CommonDialogData result = *this;
    const NormalPointer pointer;
    try {
        if (!CommonDialogService::current()->show(kind, result, owner_)) return false;
    } catch (...) {
        return false;
    }
    static_cast<CommonDialogData&>(*this) = result;
    return true;
}

void CommonDialog::ShowHelp()
{
    showHelp(HelpRequest{HelpFile, HelpCommand, HelpContext});
}

QStringList fileDialogFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString description = parts.at(i).trimmed();
        const QString suffix = QStringLiteral("(") + patterns + QLatin1Char(')');
        // A description that already shows its patterns keeps them once.
        result.append(description.endsWith(suffix) ? description
                                                   : description + QLatin1Char(' ') + suffix);
    }
    return result;
}

} // namespace ui

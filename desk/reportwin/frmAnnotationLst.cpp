/*
 * Shows a list of notes as text and prints the part that is in view. The window takes its place
 * and look from the note window's settings once, in the constructor, and does not write them back.
 * setText supplies both the kept text and the box. Printing works from the box's text blocks
 * between the top and bottom edge of the view, as one print job that is either finished or given
 * up.
 */
#include "desk/reportwin/frmAnnotationLst.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/common/PrintJobEnd.h"
#include "desk/reportwin/NoteLook.h"
#include "desk/reportwin/PrintDlg.h"
#include "desk/reportwin/ui_frmAnnotationLst.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/win/LastError.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace desk {

frmAnnotationLst::frmAnnotationLst(QWidget* reportWindow)
    : QMainWindow(reportWindow, Qt::Window), ui_(std::make_unique<Ui::frmAnnotationLst>())
{
    auto* central = new QWidget(this);
    ui_->setupUi(central);
    setCentralWidget(central);
    setWindowTitle(QStringLiteral("Annotation List"));
    menus_ = std::make_unique<ui::Menus>(menuBar());
    // Menu clicks run through runCommand, so the handlers need no guard of their own.
    menus_->dispatch = [this](const std::function<void()>& click) { runCommand(this, click); };
    ui::MenuItem& file = menus_->addTopLevel(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    file.add(QStringLiteral("mnuPrint"), QStringLiteral("&Print")).onClick = [this] {
        mnuPrint_Click();
    };
    file.add(QStringLiteral("mnuPrtSetup"), QStringLiteral("Printer Setup")).onClick = [this] {
        mnuPrtSetup_Click();
    };
    file.add(QStringLiteral("Hyphen1"), QStringLiteral("-"));
    // Close only hides the window; its text and place stay until it is shown again or destroyed.
    file.add(QStringLiteral("mnuClose"), QStringLiteral("&Close")).onClick = [this] { hide(); };

    applyDesignedNoteLook(*ui_->Text1);
    // Read after the designed look is set, so that the kept font and colours go over it. Settings
    // saved later do not reach a window that already exists.
    const NoteWindowSettings look = NoteWindowSettings::read();
    placeNoteWindow(*this, reportWindow, look);
    applyNoteLook(*ui_->Text1, look);
}

frmAnnotationLst::~frmAnnotationLst() = default;

bool frmAnnotationLst::event(QEvent* event)
{
    // The caption names the version: it is read whole in the title bar.
    if (event->type() == QEvent::WindowTitleChange)
        runCommand(this, [this] { widenToCaption(*this); });
    return QMainWindow::event(event);
}

void frmAnnotationLst::setText(const QString& text)
{
    // text_ keeps the CR LF form that Text() returns; only the copy for the box is changed to LF.
    text_ = text;
    QString lines = text;
    ui_->Text1->setPlainText(lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmAnnotationLst::mnuPrint_Click()
{
    ui::CommonDialog dialog(this);
    dialog.PrinterDefault = true;
    if (!dialog.ShowPrinter()) return;
    QPlainTextEdit& box = *ui_->Text1;
    // cursorForPosition takes viewport coordinates, so y = 0 is the top visible row and height - 1
    // the last one: 399 in a view 400 high. Whole blocks are taken, so a wrapped paragraph that is
    // only partly in view prints in full.
    const QTextBlock first = box.cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock last = box.cursorForPosition(QPoint(0, box.viewport()->height() - 1)).block();
    ui::Printer& printer = ui::currentPrinter();
    // From here on a job is open, and each way out must close it: killDoc after a failed line,
    // endPrintJob otherwise.
    if (!startPrintJob(printer, QStringLiteral("the notes"), this)) return;
    bool printed = true;
    for (QTextBlock block = first; block.isValid() && printed; block = block.next()) {
        printed = printer.print(block.text());
        // Tested after printing, so the last visible block is included and a view within a single
        // block prints exactly that one.
        if (block == last) break;
    }
    // A line that could not be drawn printed nothing whole: the document is given up with a
    // box that says so; a document that cannot be finished is reported by the job's end.
    if (!printed) {
        (void)printer.killDoc();
        ui::MsgBox(QStringLiteral("Unable to print the annotations, rc = ") +
                       QString::number(win::GetLastError()),
                   ui::vbOKOnly | ui::vbExclamation, QString(), this);
        return;
    }
    (void)endPrintJob(printer, QStringLiteral("the notes"), this);
}

void frmAnnotationLst::mnuPrtSetup_Click()
{
    (void)PrintDlg::PrinterSetup(this, ui::cdlPDPrintSetup);
}

QPlainTextEdit& frmAnnotationLst::Text1() const
{
    return *ui_->Text1;
}

ui::MenuItem& frmAnnotationLst::menu(const QString& name) const
{
    return menus_->item(name);
}

} // namespace desk

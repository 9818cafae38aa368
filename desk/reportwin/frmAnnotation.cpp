/*
 * Shows the note of one report page in a text box that takes no typing and lets the user put new
 * entries in front of it. The text lives in logic_ and the box only mirrors it: a change goes to
 * logic_ first and showText then displays the result. Saving, deleting and closing are handed to
 * the report window through callbacks, each tested before the call because it may be unset. look_
 * is read in the constructor, updated by the font and colour commands and written back in the
 * destructor.
 */
#include "desk/reportwin/frmAnnotation.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/common/PlainTextBox.h"
#include "desk/reportwin/NoteLook.h"
#include "desk/reportwin/frmAnnotationNew.h"
#include "desk/reportwin/ui_frmAnnotation.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace desk {

frmAnnotation::frmAnnotation(QWidget* reportWindow)
    : QMainWindow(reportWindow, Qt::Tool), ui_(std::make_unique<Ui::frmAnnotation>())
{
    auto* central = new QWidget(this);
    ui_->setupUi(central);
    setCentralWidget(central);
    setWindowTitle(QStringLiteral("Annotation"));
    // The designed look goes on first as the base; the user's kept look is laid over it further
    // down, once the settings have been read.
    applyDesignedNoteLook(*ui_->edtAnnotation);
    // The filter sees the box's events before the box does, which is how eventFilter refuses keys
    // and saves when the focus leaves.
    ui_->edtAnnotation->installEventFilter(this);
    onClicked(ui_->btnAddAnnotation, this, [this] { btnAddAnnotation_Click(); });

    menus_ = std::make_unique<ui::Menus>(menuBar());
    // Menu clicks go through runCommand, as the event handlers below do, so the handlers need no
    // guard of their own.
    menus_->dispatch = [this](const std::function<void()>& click) { runCommand(this, click); };
    ui::MenuItem& file = menus_->addTopLevel(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    file.add(QStringLiteral("mnuFileSave"), QStringLiteral("&Save")).onClick = [this] {
        // The callback is looked up at the click, not captured here, so the report window can
        // assign it after construction.
        if (onSave) onSave();
    };
    file.add(QStringLiteral("mnuFileDelete"), QStringLiteral("&Delete")).onClick = [this] {
        if (onDelete) onDelete();
    };
    file.add(QStringLiteral("mnuFileBar1"), QStringLiteral("-"));
    file.add(QStringLiteral("mnuFileClose"), QStringLiteral("&Close")).onClick = [this] {
        mnuFileClose_Click();
    };
    ui::MenuItem& edit = menus_->addTopLevel(QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    edit.add(QStringLiteral("mnuEditUndo"), QStringLiteral("&Undo"), QKeySequence::Undo).onClick =
        [this] { mnuEditUndo_Click(); };
    edit.add(QStringLiteral("mnuEditBar1"), QStringLiteral("-"));
    edit.add(QStringLiteral("mnuEditCopy"), QStringLiteral("&Copy"), QKeySequence::Copy).onClick =
        [this] { mnuEditCopy_Click(); };
    ui::MenuItem& view = menus_->addTopLevel(QStringLiteral("mnuView"), QStringLiteral("&View"));
    view.add(QStringLiteral("mnuViewAnnotations"), QStringLiteral("&Annotations")).onClick =
        [this] { mnuViewAnnotations_Click(); };
    view.add(QStringLiteral("mnuViewFont"), QStringLiteral("&Font")).onClick = [this] {
        mnuViewFont_Click();
    };
    view.add(QStringLiteral("mnuViewTextColor"), QStringLiteral("&Text Color")).onClick = [this] {
        mnuViewColor_Click(true);
    };
    view.add(QStringLiteral("mnuViewBackColor"), QStringLiteral("&Background Color")).onClick =
        [this] { mnuViewColor_Click(false); };
    menu(QStringLiteral("mnuViewAnnotations")).setChecked(true);

    // The place and look kept per user.
    look_ = NoteWindowSettings::read();
    // Needs look_ filled by the read above; reportWindow is the reference for a place that was not
    // kept.
    placeNoteWindow(*this, reportWindow, look_);
    applyNoteLook(*ui_->edtAnnotation, look_);
    logic_.setAddAllowed(true);
    // Sets the first geometry of box and button; after this resizeEvent keeps it up to date.
    layoutControls();
}

frmAnnotation::~frmAnnotation()
{
    // The unload keeps the place and look for the next window: the place of its frame, which
    // is where the next window's frame goes, and the size inside it, which is the size the
    // next window is given, so that the window comes back as it was left.
    const QPoint place = ui::outerFrame(*this).topLeft();
    // Only the geometry is collected here. Font and colours are already in look_, because the menu
    // commands store them as they are chosen.
    look_.left = ui::pixelsToTwips(place.x());
    look_.top = ui::pixelsToTwips(place.y());
    look_.width = ui::pixelsToTwips(width());
    look_.height = ui::pixelsToTwips(height());
    look_.save();
}

void frmAnnotation::setText(const QString& text)
{
    // Makes this text the one Undo returns to and clears the changed mark, so entries added before
    // this call can no longer be undone.
    logic_.setText(text);
    showText(text);
}

void frmAnnotation::showText(const QString& text)
{
    // replace() edits in place, so it works on a copy. The box gets plain LF line ends while
    // logic_ keeps the CR LF text, and for that reason the note is never read back from the box.
    QString lines = text;
    ui_->edtAnnotation->setPlainText(lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmAnnotation::setViewAnnotations(bool on)
{
    menu(QStringLiteral("mnuViewAnnotations")).setChecked(on);
}

// While the dialog runs, newNote_ lets takeOpenNewNote reach it. The outcome is judged by retNote,
// not by the dialog's result code: an empty one means cancelled, or already taken over by
// takeOpenNewNote, and the note stays as it was.
void frmAnnotation::btnAddAnnotation_Click()
{
    frmAnnotationNew dialog(this);
    dialog.setUser(logic_.userID());
    newNote_ = &dialog;
    (void)(runModal ? runModal(dialog) : ui::runModal(dialog));
    newNote_ = nullptr;
    if (dialog.retNote().isEmpty()) return;
    logic_.addEntry(dialog.retNote());
    showText(logic_.shownText());
    if (onNoteChanged) onNoteChanged(!logic_.shownText().isEmpty());
}

// Called while btnAddAnnotation_Click is still waiting in its modal run. Cancelling empties the
// dialog's retNote, so when that call resumes it adds nothing and the entry goes in only once. On
// a refusal the note is unchanged, yet the dialog has already ended. Without an open dialog, or
// with nothing typed, the answer is empty.
QString frmAnnotation::takeOpenNewNote()
{
    if (!newNote_) return {};
    frmAnnotationNew& dialog = *newNote_;
    const QString typed = typedText(dialog.edtAnnotation());
    // Ended as by Cancel: what was typed goes on from here, not from its Add.
    dialog.btnCancel_Click();
    if (typed.isEmpty()) return {};
    const NewNoteAnswer answer =
        addAnnotation(logic_.userID(), typed, QDateTime::currentDateTime());
    if (!answer.refusal.isEmpty()) return answer.refusal;
    logic_.addEntry(answer.retNote);
    showText(logic_.shownText());
    return {};
}

// Drops every entry added since the last setText in one step, not just the newest one.
void frmAnnotation::mnuEditUndo_Click()
{
    logic_.Undo();
    showText(logic_.shownText());
    if (onNoteChanged) onNoteChanged(!logic_.shownText().isEmpty());
}

void frmAnnotation::mnuEditCopy_Click()
{
    // Qt marks line breaks in selected text with U+2029 instead of a newline; they become CR LF
    // for the clipboard. With nothing selected the clipboard keeps what it had.
    const QString selected = ui_->edtAnnotation->textCursor().selectedText();
    if (selected.isEmpty()) return;
    QString text = selected;
    QGuiApplication::clipboard()->setText(
        text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")));
}

void frmAnnotation::mnuViewAnnotations_Click()
{
    ui::MenuItem& item = menu(QStringLiteral("mnuViewAnnotations"));
    // The check mark is flipped first, so the callback receives the new state. setViewAnnotations
    // sets the mark without calling back.
    item.setChecked(!item.checked());
    if (onViewAnnotations) onViewAnnotations(item.checked());
}

void frmAnnotation::mnuViewFont_Click()
{
    ui::CommonDialog dialog(this);
    const QFont current = ui_->edtAnnotation->font();
    // The dialog starts from the font the box has now. Cancelling leaves both the box and look_
    // untouched.
    dialog.FontName = current.family();
    dialog.FontBold = current.bold();
    dialog.FontItalic = current.italic();
    dialog.FontSize = current.pointSizeF();
    dialog.Flags = ui::cdlCFBoth;
    if (!dialog.ShowFont()) return;
    QFont font(dialog.FontName);
    font.setBold(dialog.FontBold);
    font.setItalic(dialog.FontItalic);
    // A font whose size was set in pixels reports a point size of -1, and setPointSizeF needs a
    // positive value. look_ then takes the size from the font itself, so it keeps what the box
    // really uses.
    if (dialog.FontSize > 0) font.setPointSizeF(dialog.FontSize);
    ui_->edtAnnotation->setFont(font);
    look_.fontName = dialog.FontName;
    look_.fontSize = font.pointSizeF();
    look_.fontBold = dialog.FontBold;
    look_.fontItalic = dialog.FontItalic;
}

void frmAnnotation::mnuViewColor_Click(bool text)
{
    ui::CommonDialog dialog(this);
    // Text is the colour of the letters, Base the background of the box. The same role serves to
    // read the current colour and to set the new one.
    const QPalette::ColorRole role = text ? QPalette::Text : QPalette::Base;
    dialog.Color =
        static_cast<gdi::COLORREF>(colorRefOf(ui_->edtAnnotation->palette().color(role)));
    dialog.Flags = ui::cdlCCRGBInit;
    if (!dialog.ShowColor()) return;
    setNoteColor(*ui_->edtAnnotation, role, colorOf(dialog.Color));
    (text ? look_.textColor : look_.backColor) = static_cast<std::int64_t>(dialog.Color);
}

void frmAnnotation::mnuFileClose_Click()
{
    // Saving comes before hiding and before onClose, so the report window has the note by the time
    // it is told of the close.
    if (onSave) onSave();
    hide();
    if (onClose) onClose();
}

void frmAnnotation::Activate()
{
    // Only ever disables: allowing adds again later does not bring the button back.
    if (!logic_.AddAllowed()) ui_->btnAddAnnotation->setEnabled(false);
}

QPlainTextEdit& frmAnnotation::edtAnnotation() const
{
    return *ui_->edtAnnotation;
}

QPushButton& frmAnnotation::btnAddAnnotation() const
{
    return *ui_->btnAddAnnotation;
}

ui::MenuItem& frmAnnotation::menu(const QString& name) const
{
    return menus_->item(name);
}

bool frmAnnotation::event(QEvent* event)
{
    runCommand(this, [&] {
        // Both checks only add to the normal handling; the event still goes on to QMainWindow
        // below.
        if (event->type() == QEvent::WindowActivate) Activate();
        if (event->type() == QEvent::WindowDeactivate && onSave) onSave();
    });
    // The caption names the page shown: it is read whole in the title bar.
    if (event->type() == QEvent::WindowTitleChange)
        runCommand(this, [this] { widenToCaption(*this); });
    return QMainWindow::event(event);
}

bool frmAnnotation::eventFilter(QObject* watched, QEvent* event)
{
    // Esc has to be tested first, since the next test catches every other key press, including the
    // arrows. Returning true keeps the key from the box; FocusOut falls through, so the box still
    // handles it after the save.
    return guarded(this, [&]() -> bool {
        if (watched == ui_->edtAnnotation) {
            // Esc closes the window as File > Close does, keeping the note; it types nothing,
            // so it is no key the note text refuses.
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                mnuFileClose_Click();
                return true;
            }
            if (event->type() == QEvent::KeyPress) {
                (void)ui::MsgBox(frmAnnotationLogic::keyMessage(ui_->btnAddAnnotation->text()),
                                 ui::vbOKOnly);
                return true;
            }
            if (event->type() == QEvent::FocusOut && onSave) onSave();
        }
        return QMainWindow::eventFilter(watched, event);
    })();
}

void frmAnnotation::resizeEvent(QResizeEvent* event)
{
    runCommand(this, [&] {
        // The base class goes first so that the central widget has its new size when
        // layoutControls measures it.
        QMainWindow::resizeEvent(event);
        layoutControls();
    });
}

void frmAnnotation::layoutControls()
{
    // The box spans the full width from the top; noteLayout divides the height. The button keeps
    // its preferred size, 50 twips from the left edge.
    QWidget* area = centralWidget();
    QPushButton& button = *ui_->btnAddAnnotation;
    const int buttonHeight = button.sizeHint().height();
    const NoteLayout layout = noteLayout(area->height(), buttonHeight);
    ui_->edtAnnotation->setGeometry(0, 0, area->width(), layout.textHeight);
    button.setGeometry(ui::twipsToPixels(50), layout.buttonTop, button.sizeHint().width(),
                       buttonHeight);
}

void frmAnnotation::keyPressEvent(QKeyEvent* event)
{
    // Serves Esc when the focus is outside the note box, such as on the button; inside the box
    // eventFilter has already consumed it.
    if (event->key() != Qt::Key_Escape) return QMainWindow::keyPressEvent(event);
    runCommand(this, [this] { mnuFileClose_Click(); });
}

void frmAnnotation::closeEvent(QCloseEvent* event)
{
    runCommand(this, [&] {
        // The user's close hides the window; the report window's own closing unloads it.
        if (event->spontaneous()) {
            event->ignore();
            hide();
            if (onClose) onClose();
            return;
        }
        QMainWindow::closeEvent(event);
    });
}

} // namespace desk

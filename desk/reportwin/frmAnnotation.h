#pragma once
// The page-note window: a tool window of its report window that shows the note of the page
// shown, read-only, and adds entries in front of it through the new-note dialog. What it
// asks of the report window goes through its callbacks. A user's close hides it; it unloads
// with its report window and then keeps its place and look per user.
#include "desk/reportwin/frmAnnotationLogic.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QDialog;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class frmAnnotation;
}
namespace ui {
class Menus;
class MenuItem;
} // namespace ui

namespace desk {

class frmAnnotationNew;

class frmAnnotation : public QMainWindow {
public:
    // Reads its settings; a place not kept is 50 twips inside `reportWindow`'s.
    explicit frmAnnotation(QWidget* reportWindow);
    ~frmAnnotation() override;

    // The report window's handlers: SaveAnnotation, DeleteAnnotation, CloseAnnotationView and
    // its ViewAnnotations property.
    std::function<void()> onSave;
    std::function<void()> onDelete;
    std::function<void()> onClose;
    std::function<void(bool)> onViewAnnotations;
    // The user changed the note the box holds (an entry added, Undo): whether it holds a note.
    std::function<void(bool)> onNoteChanged;
    // Runs the new-note dialog modally; empty: the toolkit's modal run. The report window
    // counts it as one of its own waits, so that a close meanwhile leaves the window until
    // the dialog is over.
    std::function<int(QDialog&)> runModal;

    void setUserID(const QString& user) { logic_.setUserID(user); }
    void setAddAllowed(bool allowed) { logic_.setAddAllowed(allowed); }
    void setText(const QString& text);
    [[nodiscard]] QString Text() { return logic_.Text(); }
    // The text last given (setText), which the entries added are in front of.
    [[nodiscard]] const QString& givenText() const { return logic_.givenText(); }
    [[nodiscard]] bool Changed() const { return logic_.Changed(); }
    void setChanged(bool changed) { logic_.setChanged(changed); }
    void setViewAnnotations(bool on);

    void btnAddAnnotation_Click();
    // The report window closes while the new-note dialog is open: its text becomes an entry
    // in front of the note, as Add Annotation would make it, and the dialog ends. The box
    // that refuses the text (characters the code page lacks), or "" when nothing was refused.
    [[nodiscard]] QString takeOpenNewNote();
    void mnuEditUndo_Click();
    void mnuEditCopy_Click();
    void mnuViewAnnotations_Click();
    void mnuViewFont_Click();
    void mnuViewColor_Click(bool text);
    void mnuFileClose_Click();
    // The window's activation: a denied add stays disabled for the window's life.
    void Activate();

    QPlainTextEdit& edtAnnotation() const;
    QPushButton& btnAddAnnotation() const;
    ui::MenuItem& menu(const QString& name) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showText(const QString& text);
    void layoutControls();

    std::unique_ptr<Ui::frmAnnotation> ui_;
    std::unique_ptr<ui::Menus> menus_;
    frmAnnotationLogic logic_;
    NoteWindowSettings look_;
    QPointer<frmAnnotationNew> newNote_; // while the new-note dialog is open
};

} // namespace desk

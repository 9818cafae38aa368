#pragma once
// The note list window: the notes of every noted page of a version under banners, read-only,
// placed and styled as the note window keeps its settings (read, never written), and able
// to print what it shows.
#include <QMainWindow>

#include <memory>

class QPlainTextEdit;

namespace Ui {
class frmAnnotationLst;
}
namespace ui {
class Menus;
class MenuItem;
} // namespace ui

namespace desk {

class frmAnnotationLst : public QMainWindow {
public:
    explicit frmAnnotationLst(QWidget* reportWindow);
    ~frmAnnotationLst() override;

    // The text with CR LF line ends.
    void setText(const QString& text);
    [[nodiscard]] const QString& Text() const { return text_; }

    // Prints the lines the window shows, after the printer dialog.
    void mnuPrint_Click();
    void mnuPrtSetup_Click();

    QPlainTextEdit& Text1() const;
    ui::MenuItem& menu(const QString& name) const;

protected:
    bool event(QEvent* event) override;

private:
    std::unique_ptr<Ui::frmAnnotationLst> ui_;
    std::unique_ptr<ui::Menus> menus_;
    QString text_;
};

} // namespace desk

#pragma once
// Form Overlay over the profile being defined. Its layout is frmFormOverlay.ui, its rules
// frmFormOverlayLogic. The caller sets the profile on the logic, runs Load (false: the
// dialog closed while loading), shows it and reads Ok and the box. Esc does nothing: only
// Cancel and the close box leave without OK.
#include "desk/profiles/frmFormOverlayLogic.h"

#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class frmFormOverlay;
}

class QLabel;
class QLineEdit;
class QPushButton;

namespace desk {

class frmFormOverlay : public QDialog {
public:
    explicit frmFormOverlay(QWidget* owner = nullptr);
    ~frmFormOverlay() override;

    frmFormOverlayLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();
    void btnOK_Click();
    void btnBrowse_Click();

    QLineEdit& edtFormOverlay() const;
    QLineEdit& edtOverlay(frmFormOverlayLogic::Box box) const;
    QPushButton& btnReset() const;
    QPushButton& btnOK() const;
    QLabel& imgPicture() const;
    [[nodiscard]] bool fileBoxFocused() const { return fileFocus_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The picture, the number boxes and Reset as the logic has them.
    void refresh();

    std::unique_ptr<Ui::frmFormOverlay> ui_;
    frmFormOverlayLogic logic_;
    std::array<QLineEdit*, 4> boxes_{};
    bool fileFocus_ = false;
    bool refreshing_ = false;
};

} // namespace desk

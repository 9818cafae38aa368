#pragma once
// The About box: the program's name, version, legal notice and comment, and a button
// that starts the system information program.
#include <QDialog>

#include <memory>

namespace Ui {
class frmAbout;
}

namespace desk {

class frmAbout : public QDialog {
public:
    explicit frmAbout(QWidget* owner = nullptr);
    ~frmAbout() override;

    // Fills the labels; the constructor runs it, tests may run it again.
    void Load();
    void StartSysInfo();

private:
    std::unique_ptr<Ui::frmAbout> ui_;
};

} // namespace desk

/*
 * Builds the About box from its designer form and fills the labels from the texts LoadAboutTexts
 * finds for the program's version block. OK closes the box, and the other button runs
 * StartSysInfo, which shows a message when no program could be started.
 */
#include "desk/common/frmAbout.h"

#include "desk/common/AboutTexts.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/common/VersionBlock.h"
#include "platform/ui/MessageBox.h"

#include "desk/common/ui_frmAbout.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace desk {

frmAbout::frmAbout(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::frmAbout>())
{
    ui_->setupUi(this);
    keepCaptionWidth(*this);
    // Designer files take whole points only.
    for (auto [label, points] :
         {std::pair{ui_->lblTitle, 13.5}, std::pair{ui_->lblVersion, 9.75}}) {
        QFont font = label->font();
        font.setPointSizeF(points);
        label->setFont(font);
    }
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    connect(ui_->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    onClicked(ui_->cmdSysInfo, this, [this] { StartSysInfo(); });
    // Comes last because the labels exist only after setupUi. A missing setup folder setting shows
    // its message box from here, before the dialog is visible.
    Load();
}

// Defined here, where Ui::frmAbout is complete: the header only declares it, and unique_ptr cannot
// delete an incomplete type.
frmAbout::~frmAbout() = default;

void frmAbout::Load()
{
    const AboutTexts texts = LoadAboutTexts(ProgramVersion());
    ui_->lblTitle->setText(texts.Title);
    ui_->lblVersion->setText(texts.Version);
    ui_->lblDisclaimer->setText(texts.Disclaimer);
    ui_->lblDescription->setText(texts.Description);
}

void frmAbout::StartSysInfo()
{
    if (!StartSystemInformation())
        ui::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace desk

/*
 * Puts two read-only dialogs on screen with label texts worked out by their logic classes.
 * Construction builds the form and wires OK; Load runs the logic first and, unless that closed the
 * dialog, copies each text into the label whose object name is its key. The keys in the logic and
 * the label names in the layouts must therefore match exactly.
 */
#include "desk/profiles/PropertiesDialogs.h"

#include "desk/common/DesignWidth.h"

#include "desk/profiles/ui_frmReportProfileProp.h"
#include "desk/profiles/ui_frmVersionProp.h"
#include "platform/ui/ImageList.h"

#include <QLabel>

namespace desk {

namespace {

template <class Form> void setUp(QDialog* dialog, Form& form)
{
    form.setupUi(dialog);
    keepCaptionWidth(*dialog);
    // The call replaces all window flags, so the title bar and close button must be named along
    // with the fixed-size frame.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    QObject::connect(form.btnOK, &QPushButton::clicked, dialog, &QDialog::accept);
}

QLabel& labelOf(const QDialog& dialog, const QString& name)
{
    // The name must be that of a QLabel in the form, as the pointer found is dereferenced
    // directly.
    return *dialog.findChild<QLabel*>(name);
}

bool fill(QDialog& dialog, const DialogLoad& load, const LabelTexts& texts)
{
    if (!shownAfter(load, &dialog)) return false;
    for (const auto& [name, text] : texts)
        labelOf(dialog, name).setText(text);
    return true;
}

} // namespace

frmReportProfileProp::frmReportProfileProp(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmReportProfileProp>())
{
    setUp(this, *ui_);
    ui_->picProfile->setPixmap(ui::stockPicture(QStringLiteral("ReportProfile")).pixmap(32, 32));
}

frmReportProfileProp::~frmReportProfileProp() = default;

bool frmReportProfileProp::Load()
{
    const DialogLoad load = logic_.Load();
    return fill(*this, load, logic_.labels());
}

QLabel& frmReportProfileProp::label(const QString& name) const
{
    return labelOf(*this, name);
}

frmVersionProp::frmVersionProp(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmVersionProp>())
{
    setUp(this, *ui_);
}

frmVersionProp::~frmVersionProp() = default;

bool frmVersionProp::Load()
{
    const DialogLoad load = logic_.Load();
    return fill(*this, load, logic_.labels());
}

QLabel& frmVersionProp::label(const QString& name) const
{
    return labelOf(*this, name);
}

} // namespace desk

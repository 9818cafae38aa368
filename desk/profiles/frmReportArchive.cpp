/*
 * Moves the archive settings between the controls and the ArchiveForm held by the logic, which
 * decides what is enabled and what is refused. Load fills the controls once; after that a click on
 * a box or option that affects others goes through collect, one logic event and showForm. OK
 * collects a last time and accepts only when the logic refuses nothing, while reject first has the
 * logic give the profile back its loaded values.
 */
#include "desk/profiles/frmReportArchive.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/StoredText.h"
#include "desk/profiles/ui_frmReportArchive.h"
#include "desk/server/ReportProfileValues.h"

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 401;

} // namespace

frmReportArchive::frmReportArchive(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmReportArchive>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    installDescriptionBox(ui_->edtDescription);
    // What the profile's record holds.
    setReportProfileWidths(*this);
    // These five boxes hold counts. Their range is still judged by the logic on OK, which refuses
    // a typed 0, for instance.
    for (QLineEdit* box : {ui_->edtSeparationVersions, ui_->edtCachedVersions,
                           ui_->edtCachedIndexes, ui_->edtVersionsToKeep, ui_->edtDaysToKeep}) {
        installDigitBox(box);
        selectAllOnEntry(box);
    }
    // Listed here are the buttons whose state enables or disables other controls. chkCacheReport
    // affects none, so it has no event and its state is picked up by the next collect.
    const std::pair<QAbstractButton*, void (frmReportArchiveLogic::*)()> events[] = {
        {ui_->chkSeparateOnly, &frmReportArchiveLogic::chkSeparateOnly_Click},
        {ui_->chkLimitCachedVersions, &frmReportArchiveLogic::chkLimitCachedVersions_Click},
        {ui_->chkLimitCachedIndexes, &frmReportArchiveLogic::chkLimitCachedIndexes_Click},
        {ui_->chkAutoPurge, &frmReportArchiveLogic::chkAutoPurge_Click},
        {ui_->optPurgeByVersions, &frmReportArchiveLogic::optPurge_Click},
        {ui_->optPurgeByDays, &frmReportArchiveLogic::optPurge_Click}};
    // The pointer to member is copied into the lambda because the array is gone once the
    // constructor returns; the init-capture is needed because C++17 cannot capture a structured
    // binding by name.
    for (const auto& [button, event] : events)
        onClicked(button, this, [this, event = event] { clicked(event); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [] { showDefinitionHelp(kHelpContext); });
}

// Defaulted here, where the Ui class is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
frmReportArchive::~frmReportArchive() = default;

bool frmReportArchive::Load()
{
    if (!shownAfter(logic_.Load(), this)) return false;
    // The groups go in before showForm, which selects one by its index in this same list. Adding
    // items to an empty combo box selects the first, and showForm replaces that with the profile's
    // own group, or with -1 for none.
    ui_->cbArchiveGroup->addItems(logic_.form().groups);
    showForm(logic_.form());
    return true;
}

void frmReportArchive::collect()
{
    // Starts from the logic's copy because groups and enabled are not read from the controls; a
    // fresh ArchiveForm would lose both.
    ArchiveForm form = logic_.form();
    form.description = ui_->edtDescription->text();
    form.separateOnly = ui_->chkSeparateOnly->isChecked();
    // Counts stay text until OK, so a box left empty or half typed survives a click elsewhere
    // without being refused.
    form.separationVersions = ui_->edtSeparationVersions->text();
    // With nothing selected this is -1, which the logic refuses on OK as a missing group unless
    // only separation is chosen.
    form.group = ui_->cbArchiveGroup->currentIndex();
    form.limitCachedVersions = ui_->chkLimitCachedVersions->isChecked();
    form.cachedVersions = ui_->edtCachedVersions->text();
    form.limitCachedIndexes = ui_->chkLimitCachedIndexes->isChecked();
    form.cachedIndexes = ui_->edtCachedIndexes->text();
    form.cacheReport = ui_->chkCacheReport->isChecked();
    form.autoPurge = ui_->chkAutoPurge->isChecked();
    form.purgeByVersions = ui_->optPurgeByVersions->isChecked();
    // Must stay the opposite of purgeByVersions: optPurge_Click, readCounts and storedFrom take
    // "not by versions" as by days, while chkSeparateOnly_Click reads this flag itself.
    form.purgeByDays = ui_->optPurgeByDays->isChecked();
    form.versionsToKeep = ui_->edtVersionsToKeep->text();
    form.daysToKeep = ui_->edtDaysToKeep->text();
    logic_.setForm(form);
}

void frmReportArchive::showForm(const ArchiveForm& form)
{
    showWhole(*ui_->edtDescription, form.description);
    ui_->chkSeparateOnly->setChecked(form.separateOnly);
    ui_->edtSeparationVersions->setText(form.separationVersions);
    ui_->cbArchiveGroup->setCurrentIndex(form.group);
    ui_->chkLimitCachedVersions->setChecked(form.limitCachedVersions);
    ui_->edtCachedVersions->setText(form.cachedVersions);
    ui_->chkLimitCachedIndexes->setChecked(form.limitCachedIndexes);
    ui_->edtCachedIndexes->setText(form.cachedIndexes);
    ui_->chkCacheReport->setChecked(form.cacheReport);
    ui_->chkAutoPurge->setChecked(form.autoPurge);
    // Neither option is selected until one is chosen.
    ui_->optPurgeByVersions->setAutoExclusive(false);
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive set, so exclusivity
    // is off for both while their states are written.
    ui_->optPurgeByDays->setAutoExclusive(false);
    ui_->optPurgeByVersions->setChecked(form.purgeByVersions);
    ui_->optPurgeByDays->setChecked(form.purgeByDays);
    // Switched on again so that a click on one option clears the other.
    ui_->optPurgeByVersions->setAutoExclusive(true);
    ui_->optPurgeByDays->setAutoExclusive(true);
    ui_->edtVersionsToKeep->setText(form.versionsToKeep);
    ui_->edtDaysToKeep->setText(form.daysToKeep);
    const ArchiveForm::Enabled& e = form.enabled;
    ui_->edtSeparationVersions->setEnabled(e.separationVersions);
    // Disabling a frame also disables the widgets inside it, whatever their own flag says.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui_->cbArchiveGroup, ui_->frameReportCaching, ui_->frameAutoPurge})
        control->setEnabled(e.archive);
    ui_->edtCachedVersions->setEnabled(e.cachedVersions);
    ui_->edtCachedIndexes->setEnabled(e.cachedIndexes);
    ui_->optPurgeByVersions->setEnabled(e.purgeOptions);
    ui_->optPurgeByDays->setEnabled(e.purgeOptions);
    ui_->edtVersionsToKeep->setEnabled(e.versionsToKeep);
    ui_->edtDaysToKeep->setEnabled(e.daysToKeep);
}

void frmReportArchive::clicked(void (frmReportArchiveLogic::*event)())
{
    // Has to come first: the event works on the logic's form, and showForm then overwrites the
    // controls, so anything typed since the last collect would be lost. Ticking chkAutoPurge, for
    // example, stores autoPurge as true, the event enables the purge options, and showForm passes
    // that on to the two buttons.
    collect();
    (logic_.*event)();
    showForm(logic_.form());
}

void frmReportArchive::reject()
{
    // Qt also calls reject for the Escape key. A failed restore is reported, but the dialog closes
    // all the same.
    if (const auto unrestored = logic_.Cancel()) showBox(*unrestored, this);
    QDialog::reject();
}

void frmReportArchive::btnOK_Click()
{
    // Checked before collect, so a description refused here does not reach the logic's form.
    if (refuseUnstorableText({ui_->edtDescription}, this)) return;
    collect();
    // A refusal is either a count or group that did not pass, before anything is written, or a
    // failed write, after which some values may already be in the profile. The dialog stays open
    // in both cases, so the user can retry or cancel.
    if (const auto refused = logic_.OK()) {
        showBox(refused->box, this);
        using Box = frmReportArchiveLogic::Box;
        QWidget* focus = nullptr;
        // Covers each Box that readCounts and OK return, so focus is set below. A new Box value
        // needs its own case, or the null pointer would be dereferenced.
        switch (refused->focus) {
        case Box::SeparationVersions: focus = ui_->edtSeparationVersions; break;
        case Box::ArchiveGroup: focus = ui_->cbArchiveGroup; break;
        case Box::CachedVersions: focus = ui_->edtCachedVersions; break;
        case Box::CachedIndexes: focus = ui_->edtCachedIndexes; break;
        case Box::VersionsToKeep: focus = ui_->edtVersionsToKeep; break;
        case Box::DaysToKeep: focus = ui_->edtDaysToKeep; break;
        }
        focus->setFocus();
        return;
    }
    // Reached only after the logic has marked the settings as confirmed, which makes a later
    // Cancel leave the profile alone.
    accept();
}

// This and the accessors below return widgets that belong to the dialog, so the references must
// not outlive it.
QLineEdit& frmReportArchive::edtDescription() const
{
    return *ui_->edtDescription;
}
QCheckBox& frmReportArchive::chkSeparateOnly() const
{
    return *ui_->chkSeparateOnly;
}
QLineEdit& frmReportArchive::edtSeparationVersions() const
{
    return *ui_->edtSeparationVersions;
}
QComboBox& frmReportArchive::cbArchiveGroup() const
{
    return *ui_->cbArchiveGroup;
}
QCheckBox& frmReportArchive::chkLimitCachedVersions() const
{
    return *ui_->chkLimitCachedVersions;
}
QLineEdit& frmReportArchive::edtCachedVersions() const
{
    return *ui_->edtCachedVersions;
}
QCheckBox& frmReportArchive::chkCacheReport() const
{
    return *ui_->chkCacheReport;
}
QCheckBox& frmReportArchive::chkAutoPurge() const
{
    return *ui_->chkAutoPurge;
}
QLineEdit& frmReportArchive::edtVersionsToKeep() const
{
    return *ui_->edtVersionsToKeep;
}
QLineEdit& frmReportArchive::edtDaysToKeep() const
{
    return *ui_->edtDaysToKeep;
}
QPushButton& frmReportArchive::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk

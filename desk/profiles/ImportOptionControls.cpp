/*
 * Turns the option buttons into optional enum values and back, and puts a set of states onto the
 * carriage and LRECL controls. An empty optional stands for a group with nothing selected, both
 * when reading and when selecting. Both select methods map the value to one button and leave the
 * switching to selectOnly, and apply goes through selectCarriage for its carriage option. The
 * button pointers start out null and are used unchecked, so they must all be set before any method
 * is called.
 */
#include "desk/profiles/ImportOptionControls.h"

#include "desk/common/CommandGuard.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <utility>

namespace desk {

namespace {

// Selects `chosen` among `buttons`, or none of them.
void selectOnly(std::initializer_list<QRadioButton*> buttons, QRadioButton* chosen)
{
    for (QRadioButton* button : buttons) {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so
        // setChecked(false) would do nothing and the group could not be cleared. Each button
        // therefore leaves the group while it is set and rejoins it afterwards.
        button->setAutoExclusive(false);
        button->setChecked(button == chosen);
        button->setAutoExclusive(true);
    }
}

} // namespace

std::optional<SourceOption> ImportOptionControls::source() const
{
    if (rbASCII->isChecked()) return SourceOption::ASCII;
    if (rbEBCDIC->isChecked()) return SourceOption::EBCDIC;
    if (rbPDF->isChecked()) return SourceOption::PdfDigital;
    if (rbPDF2->isChecked()) return SourceOption::PdfScanned;
    return std::nullopt;
}

std::optional<CarriageOption> ImportOptionControls::carriage() const
{
    if (rbPC->isChecked()) return CarriageOption::PC;
    if (rbANSI->isChecked()) return CarriageOption::ANSI;
    if (rbMachine->isChecked()) return CarriageOption::Machine;
    return std::nullopt;
}

void ImportOptionControls::selectSource(std::optional<SourceOption> source)
{
    // Stays null for an empty source; no button equals null, so selectOnly then unchecks all four.
    QRadioButton* chosen = nullptr;
    if (source) {
        switch (*source) {
        case SourceOption::ASCII: chosen = rbASCII; break;
        case SourceOption::EBCDIC: chosen = rbEBCDIC; break;
        case SourceOption::PdfDigital: chosen = rbPDF; break;
        case SourceOption::PdfScanned: chosen = rbPDF2; break;
        }
    }
    selectOnly({rbASCII, rbEBCDIC, rbPDF, rbPDF2}, chosen);
}

void ImportOptionControls::selectCarriage(std::optional<CarriageOption> carriage)
{
    QRadioButton* chosen = nullptr;
    if (carriage) {
        switch (*carriage) {
        case CarriageOption::PC: chosen = rbPC; break;
        case CarriageOption::ANSI: chosen = rbANSI; break;
        case CarriageOption::Machine: chosen = rbMachine; break;
        }
    }
    selectOnly({rbPC, rbANSI, rbMachine}, chosen);
}

void ImportOptionControls::apply(const OptionStates& states)
{
    rbPC->setEnabled(states.pcEnabled);
    rbANSI->setEnabled(states.ansiEnabled);
    rbMachine->setEnabled(states.machineEnabled);
    selectCarriage(states.selected);
    edtLRECL->setEnabled(states.lreclEnabled);
    lblLRECL->setEnabled(states.lreclEnabled);
    // An enabled box keeps the text it has.
    if (!states.lreclEnabled) edtLRECL->clear();
}

void ImportOptionControls::onSourcePicked(QObject* context,
                                          std::function<void(SourceOption)> picked)
{
    const std::array<std::pair<QRadioButton*, SourceOption>, 4> options{{
        {rbASCII, SourceOption::ASCII},
        {rbEBCDIC, SourceOption::EBCDIC},
        {rbPDF, SourceOption::PdfDigital},
        {rbPDF2, SourceOption::PdfScanned},
    }};
    // The handlers hang on clicked, which setChecked does not emit, so selectSource never runs
    // `picked`. The option is copied into each handler because the array is gone by the time of a
    // click.
    for (const auto& [button, source] : options)
        QObject::connect(button, &QRadioButton::clicked, context,
                         guarded(context, [picked, source = source] { picked(source); }));
}

} // namespace desk

#pragma once
// The source data and carriage control options of the import dialogs as one set of
// controls: the option buttons, the LRECL box and its label.
#include "desk/server/ImportOptions.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QObject;
class QRadioButton;

namespace desk {

struct ImportOptionControls {
    QRadioButton* rbASCII = nullptr;
    QRadioButton* rbEBCDIC = nullptr;
    QRadioButton* rbPDF = nullptr;
    QRadioButton* rbPDF2 = nullptr;
    QRadioButton* rbPC = nullptr;
    QRadioButton* rbANSI = nullptr;
    QRadioButton* rbMachine = nullptr;
    QLineEdit* edtLRECL = nullptr;
    QLabel* lblLRECL = nullptr;

    [[nodiscard]] std::optional<SourceOption> source() const;
    [[nodiscard]] std::optional<CarriageOption> carriage() const;
    // Nothing selects no option of the group.
    void selectSource(std::optional<SourceOption> source);
    void selectCarriage(std::optional<CarriageOption> carriage);
    // Enables the carriage controls and LRECL as the states say and selects their
    // carriage control; a disabled LRECL box is emptied.
    void apply(const OptionStates& states);
    // `picked` runs when the user clicks a source option.
    void onSourcePicked(QObject* context, std::function<void(SourceOption)> picked);
};

} // namespace desk

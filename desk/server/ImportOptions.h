#pragma once
// The options of an import, shared by the import profile dialog and Import File: what the
// file holds (source data) and its carriage control, with their one-character codes, the
// carriage controls each source offers, and the record length that EBCDIC data needs.
#include "desk/common/NumberBox.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace desk {

enum class SourceOption { ASCII, EBCDIC, PdfDigital, PdfScanned };
enum class CarriageOption { PC, ANSI, Machine };

// "2", "1", "5", "6" and "1", "3", "2".
[[nodiscard]] QString sourceCode(SourceOption source);
[[nodiscard]] QString carriageCode(CarriageOption carriage);
// The option of a stored code, read as a number ("02" is ASCII); nothing for another.
[[nodiscard]] std::optional<SourceOption> sourceOfCode(const QString& code);
[[nodiscard]] std::optional<CarriageOption> carriageOfCode(const QString& code);

// The controls after the user picked a source: which carriage controls are enabled, the
// one that becomes selected (nothing keeps the selection), and whether the LRECL box and
// its label are enabled (a disabled box is emptied).
struct OptionStates {
    bool pcEnabled = false;
    bool ansiEnabled = false;
    bool machineEnabled = false;
    std::optional<CarriageOption> selected{};
    bool lreclEnabled = false;
};
[[nodiscard]] OptionStates optionsForSource(SourceOption source);
// A carriage control the source does not offer is sent as PC ("1").
[[nodiscard]] CarriageOption carriageSent(SourceOption source, CarriageOption selected);

// The record length sent for the source: 0 but for EBCDIC, whose LRECL box gives its loaded
// length left as shown, or a typed value read whole from 1 to 32767; else the box that says why.
[[nodiscard]] std::variant<std::int32_t, ui::MessageBoxRequest>
recordLengthFor(SourceOption source, const NumberBox& box, const QString& lreclText);

// The dialog's rule on a stored combination of codes and record length, which a record merged
// from two administrators' changes must still keep: a carriage control the source offers
// (PC for a PDF), and a record length for EBCDIC data alone. A code outside the options is no
// choice of the dialog's (it writes nothing for its group) and breaks no rule.
[[nodiscard]] std::optional<QString> importOptionsRule(const QString& sourceCode,
                                                       const QString& carriageCode,
                                                       std::int32_t recordLength);

} // namespace desk

/*
 * Translates the source and carriage choices to and from their stored codes and applies one table
 * of what each source offers. That table, optionsForSource, serves both directions: carriageSent
 * corrects a selection with it, and importOptionsRule judges a stored combination by it.
 * recordLengthFor and importOptionsRule each spell out the range 1 to 32767, so a change to one
 * needs the other. The functions keep no state and can be called in any order.
 */
#include "desk/server/ImportOptions.h"

#include "desk/server/LeadingNumber.h"

namespace desk {

QString sourceCode(SourceOption source)
{
    switch (source) {
    case SourceOption::ASCII: return QStringLiteral("2");
    case SourceOption::EBCDIC: return QStringLiteral("1");
    case SourceOption::PdfDigital: return QStringLiteral("5");
    case SourceOption::PdfScanned: return QStringLiteral("6");
    }
    // Reached only by a value outside the enumeration, which gets a null string as its code.
    return {};
}

QString carriageCode(CarriageOption carriage)
{
    switch (carriage) {
    case CarriageOption::PC: return QStringLiteral("1");
    case CarriageOption::ANSI: return QStringLiteral("3");
    case CarriageOption::Machine: return QStringLiteral("2");
    }
    return {};
}

std::optional<SourceOption> sourceOfCode(const QString& code)
{
    // The comparisons below are exact, so a number lying between two codes names no option.
    const double value = leadingNumber(code);
    if (value == 2) return SourceOption::ASCII;
    if (value == 1) return SourceOption::EBCDIC;
    if (value == 5) return SourceOption::PdfDigital;
    if (value == 6) return SourceOption::PdfScanned;
    return std::nullopt;
}

std::optional<CarriageOption> carriageOfCode(const QString& code)
{
    const double value = leadingNumber(code);
    if (value == 1) return CarriageOption::PC;
    if (value == 3) return CarriageOption::ANSI;
    if (value == 2) return CarriageOption::Machine;
    return std::nullopt;
}

OptionStates optionsForSource(SourceOption source)
{
    switch (source) {
    // The values go by position: PC, ANSI and Machine enabled, the selection, then LRECL. A member
    // inserted into OptionStates would shift them.
    case SourceOption::ASCII: return {true, true, false, CarriageOption::PC, false};
    case SourceOption::EBCDIC: return {false, true, true, CarriageOption::ANSI, true};
    case SourceOption::PdfDigital:
    case SourceOption::PdfScanned: return {false, false, false, CarriageOption::PC, false};
    }
    return {};
}

CarriageOption carriageSent(SourceOption source, CarriageOption selected)
{
    const OptionStates states = optionsForSource(source);
    const bool offered = (selected == CarriageOption::PC && states.pcEnabled) ||
                         (selected == CarriageOption::ANSI && states.ansiEnabled) ||
                         (selected == CarriageOption::Machine && states.machineEnabled);
    // Machine chosen for ASCII becomes PC, while for EBCDIC it stays Machine.
    return offered ? selected : CarriageOption::PC;
}

std::variant<std::int32_t, ui::MessageBoxRequest>
recordLengthFor(SourceOption source, const NumberBox& box, const QString& lreclText)
{
    // Returns before the box is read, so text left in it cannot cause a refusal for a source
    // without a record length.
    if (source != SourceOption::EBCDIC) return std::int32_t{0};
    const BoxNumber read = box.read(
        lreclText,
        {1, 32767, QStringLiteral("Please enter a numeric value for LRECL between 1 and 32767")});
    if (!read.value)
        return ui::MessageBoxRequest{read.refusal, ui::vbOKOnly | ui::vbExclamation, QString()};
    return *read.value;
}

std::optional<QString> importOptionsRule(const QString& sourceCode, const QString& carriageCode,
                                         std::int32_t recordLength)
{
    const std::optional<SourceOption> source = sourceOfCode(sourceCode);
    // Without a known source there is no table row to judge the length or the carriage control by.
    if (!source) return std::nullopt;
    if (*source == SourceOption::EBCDIC && (recordLength < 1 || recordLength > 32767))
        return QStringLiteral("EBCDIC data needs a record length (LRECL) from 1 to 32767.");
    if (*source != SourceOption::EBCDIC && recordLength != 0)
        return QStringLiteral("Only EBCDIC data has a record length (LRECL).");
    // The carriage controls the source offers; a PDF source sends PC, which it shows disabled.
    const std::optional<CarriageOption> carriage = carriageOfCode(carriageCode);
    const OptionStates offered = optionsForSource(*source);
    const bool pdf = *source == SourceOption::PdfDigital || *source == SourceOption::PdfScanned;
    // An unknown carriage code passes. Source "2" with carriage "2" is refused, as ASCII does not
    // offer Machine; source "5" passes with "1" through the PDF exception but is refused with "3".
    if (carriage && !(*carriage == CarriageOption::PC     ? offered.pcEnabled || pdf
                      : *carriage == CarriageOption::ANSI ? offered.ansiEnabled
                                                          : offered.machineEnabled))
        return QStringLiteral("This carriage control is not offered for this source data.");
    return std::nullopt;
}

} // namespace desk

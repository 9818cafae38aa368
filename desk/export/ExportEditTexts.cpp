#include "desk/export/ExportEditTexts.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/TypedNumber.h"
#include "desk/export/ExportCodes.h"

#include <cmath>

namespace desk {

namespace {

ExportEditRefusal required(const QString& text, ExportEditBox box)
{
    return {{text, ui::vbOKOnly, QString()}, box, false};
}

// A box whose number its field cannot hold, refused naming the field and the largest number
// the box may show (a position is shown one more than it is kept): clamped, it would be
// stored as another place without a word.
std::optional<ExportEditRefusal> beyondWidth(const QString& text, const FieldWidth& width,
                                             std::int64_t shownMore, ExportEditBox box)
{
    const double typed = std::nearbyint(ExportCodes::BoxNumber(text));
    const auto largest = static_cast<double>(width.high + shownMore);
    if (typed <= largest) return std::nullopt;
    const FieldWidth shown{width.caption, 0, 1, width.high + shownMore, '\0'};
    const auto refusal = numberRefusal(shown, shown.high + 1);
    return ExportEditRefusal{{refusal->text, ui::vbOKOnly, QString()}, box, false};
}

// A box that holds something other than a whole number, refused saying why: "2.5" or "7abc"
// read up to the first odd character and rounded would store a place nobody typed. An empty
// box is left to the required check, a number past 32 bits to the width check.
std::optional<ExportEditRefusal> unreadable(const QString& text, ExportEditBox box)
{
    const TypedNumber read = readTypedNumber(text);
    if (!read.fault || *read.fault == TypedNumberFault::Empty ||
        *read.fault == TypedNumberFault::TooLarge)
        return std::nullopt;
    return required(typedNumberFaultText(text, *read.fault) + QLatin1Char('.'), box);
}

} // namespace

std::optional<ExportEditRefusal> checkDetailBoxes(const ExportEditTexts& texts,
                                                  const QString& rowRequired)
{
    // A detail field's row is not required, but what its box holds is stored all the same.
    if (auto refused = unreadable(texts.row, ExportEditBox::Row)) return refused;
    if (auto refused = unreadable(texts.column, ExportEditBox::Column)) return refused;
    if (auto refused = unreadable(texts.length, ExportEditBox::Length)) return refused;
    if (!texts.detail && ExportCodes::IsMissing(texts.row))
        return required(rowRequired, ExportEditBox::Row);
    if (ExportCodes::IsMissing(texts.column))
        return required(QStringLiteral("Column is required."), ExportEditBox::Column);
    if (ExportCodes::IsMissing(texts.length))
        return required(QStringLiteral("Length is required."), ExportEditBox::Length);
    if (auto refused = beyondWidth(texts.row, widths::ExportLine, 1, ExportEditBox::Row))
        return refused;
    if (auto refused = beyondWidth(texts.column, widths::ExportColumn, 1, ExportEditBox::Column))
        return refused;
    if (auto refused = beyondWidth(texts.length, widths::ExportWidth, 0, ExportEditBox::Length))
        return refused;
    if (literalEnabled(texts.typePosition) && texts.literal.isEmpty())
        return required(QStringLiteral("Literal is required."), ExportEditBox::Literal);
    return std::nullopt;
}

bool literalEnabled(int typePosition)
{
    return typePosition == ExportCodes::kLiteralPosition;
}

ExportEditRefusal writeFailed(const QString& what)
{
    return {{what, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Error")}, std::nullopt, false};
}

ExportEditRefusal writeFailed(const QString& what, const ServerResult& result, CallRoute route,
                              bool putBack)
{
    const QString first =
        putBack ? what
                : what + QStringLiteral("\r\n\r\nPart of the change could not be taken back: "
                                        "cancel to leave the template as it was loaded.");
    return {
        failureBox(first, result, route, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Error")),
        std::nullopt, false};
}

void ExportEditTexts::showPlace(std::int32_t line, std::int32_t column, std::int32_t width)
{
    row = QString::number(line + 1LL);
    this->column = QString::number(column + 1LL);
    length = QString::number(width);
}

} // namespace desk

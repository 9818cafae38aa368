#include "desk/export/ExportEditTexts.h"

#include "desk/export/ExportCodes.h"

namespace desk {

namespace {

ExportEditRefusal required(const QString& text, ExportEditBox box)
{
    return {{text, ui::vbOKOnly, QString()}, box, false};
}

} // namespace

std::optional<ExportEditRefusal> checkDetailBoxes(const ExportEditTexts& texts,
                                                  const QString& rowRequired)
{
    if (!texts.detail && ExportCodes::IsMissing(texts.row))
        return required(rowRequired, ExportEditBox::Row);
    if (ExportCodes::IsMissing(texts.column))
        return required(QStringLiteral("Column is required."), ExportEditBox::Column);
    if (ExportCodes::IsMissing(texts.length))
        return required(QStringLiteral("Length is required."), ExportEditBox::Length);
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

} // namespace desk

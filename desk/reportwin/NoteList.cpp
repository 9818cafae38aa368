/*
 * Formats one page's note under a banner: two rules of 54 ">" around the page line, indented by 50
 * blanks.
 */
#include "desk/reportwin/NoteList.h"

namespace desk {

QString noteListBlock(std::int32_t page, const QString& note)
{
    const QString crLf = QStringLiteral("\r\n");
    const QString rule = QString(54, QLatin1Char('>')) + crLf;
    return rule + QString(50, QLatin1Char(' ')) + QStringLiteral("Page ") + QString::number(page) +
           QLatin1Char(':') + crLf + rule + note + crLf + crLf;
}

} // namespace desk

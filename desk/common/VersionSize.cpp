/*
 * Writes a version's size with its digits grouped from the right.
 */
#include "desk/common/VersionSize.h"

#include <QLocale>

namespace desk {

QString versionSizeText(VersionSize size)
{
    if (size == 0) return {};
    const QString digits = QString::number(size);
    const QString separator = QLocale::system().groupSeparator();
    QString text;
    text.reserve(digits.size() + (digits.size() - 1) / 3 * separator.size());
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // In "1234567" separators go before indexes 1 and 4, where 6 and 3 digits remain.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text;
}

} // namespace desk

#include "desk/common/LocalDateTime.h"

#include "platform/win/CodePage.h"

namespace desk {

namespace {

bool isBlankOrComma(QChar c)
{
    return c.isSpace() || c == u',';
}

// The format without its time zone fields (runs of "t" outside quoted text), the brackets
// that enclose one, and the blanks and commas that set each apart from the fields before it,
// or after it when it comes first.
QString withoutTimeZone(const QString& format)
{
    QString kept;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') quoted = !quoted;
        if (quoted || c != u't') {
            kept += c;
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == u't')
            ++i;
        if (!kept.isEmpty() && i + 1 < format.size() &&
            ((kept.back() == u'(' && format[i + 1] == u')') ||
             (kept.back() == u'[' && format[i + 1] == u']'))) {
            kept.chop(1);
            ++i;
        }
        while (!kept.isEmpty() && isBlankOrComma(kept.back()))
            kept.chop(1);
        if (kept.isEmpty())
            while (i + 1 < format.size() && isBlankOrComma(format[i + 1]))
                ++i;
    }
    return kept;
}

QString longTime(const QLocale& locale, const QTime& time)
{
    return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

bool fitsAnsi(const QString& text)
{
    return win::utf16ToAnsiExact(text.toStdU16String()).has_value();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits set apart by the separators times use, beginning and ending with a digit.
bool plainDigits(const QString& text, const QString& separators)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !isAsciiDigit(trimmed.front()) || !isAsciiDigit(trimmed.back()))
        return false;
    for (const QChar c : trimmed)
        if (!isAsciiDigit(c) && !separators.contains(c)) return false;
    return true;
}

// The time's digits, with the locale's morning or afternoon mark at one end when it has one,
// and the two marks told apart in the code page.
bool readableTime(const QLocale& locale, const QString& time)
{
    if (!fitsAnsi(time)) return false;
    QString digits = time;
    for (const QString& mark : {locale.amText(), locale.pmText()}) {
        if (mark.isEmpty()) continue;
        if (digits.startsWith(mark, Qt::CaseInsensitive)) {
            digits.remove(0, mark.size());
            break;
        }
        if (digits.endsWith(mark, Qt::CaseInsensitive)) {
            digits.chop(mark.size());
            break;
        }
    }
    if (digits.size() != time.size() &&
        (!fitsAnsi(locale.amText()) || !fitsAnsi(locale.pmText()) ||
         locale.amText().compare(locale.pmText(), Qt::CaseInsensitive) == 0))
        return false;
    return plainDigits(digits, QStringLiteral(":. "));
}

} // namespace

QString dateAndLongTime(const QLocale& locale, const QDateTime& when)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
           longTime(locale, when.time());
}

QString ansiDateAndLongTime(const QLocale& locale, const QDateTime& when)
{
    QString date = locale.toString(when.date(), QLocale::ShortFormat);
    if (!fitsAnsi(date)) date = when.date().toString(QStringLiteral("yyyy-MM-dd"));
    QString time = longTime(locale, when.time());
    if (!readableTime(locale, time)) time = when.time().toString(QStringLiteral("HH:mm:ss"));
    return date + u' ' + time;
}

} // namespace desk

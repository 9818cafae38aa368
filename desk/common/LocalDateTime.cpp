#include "desk/common/LocalDateTime.h"

namespace desk {

namespace {

// The format without its time zone fields (runs of "t" outside quoted text) and the blanks
// that set each apart from the fields before it, or after it when it comes first.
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
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        if (kept.isEmpty())
            while (i + 1 < format.size() && format[i + 1].isSpace())
                ++i;
    }
    return kept;
}

} // namespace

QString dateAndLongTime(const QLocale& locale, const QDateTime& when)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(when.time(), withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

} // namespace desk

/*
 * Builds a version's row and reads it back. addRow writes the visible texts and, under separate
 * roles, the typed number, size and catalogue stamp; versionValuesOf and versionStampOf take these
 * out again, so nothing has to be parsed from the texts. CatalogDateTime and VersionText make two
 * of those texts. RetrievalLimit stands apart and turns the text of a limit into a count.
 */
#include "desk/mainwin/VersionRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <system_error>

namespace desk::versions {

// Both texts are made for every listed version: each is written once into a string of its
// final size, where joining and padding made a string per step.
QString CatalogDateTime(const QString& date, const QString& time)
{
    const QStringView shown = time.size() > 4 ? QStringView(time).left(time.size() - 4) : u"";
    QString text;
    text.reserve(date.size() + 1 + shown.size());
    text.append(date).append(u' ').append(shown);
    return text;
}

QString VersionText(std::int32_t version)
{
    constexpr qsizetype kWidth = 10;
    // Sixteen places are enough for the longest value, the eleven characters of -2147483648, which
    // is then shown as -214748364. The number 42 gets eight blanks before it.
    char digits[16];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), version);
    // Kept to the width, as a number wider than it is cut to its first places.
    const qsizetype length = error == std::errc() ? std::min<qsizetype>(end - digits, kWidth) : 0;
    QString text(kWidth, u' ');
    QChar* place = text.data() + (kWidth - length);
    for (qsizetype i = 0; i < length; ++i)
        place[i] = QLatin1Char(digits[i]);
    return text;
}

namespace {

// A list or a batch of its rows.
template <class Rows>
ui::ListItem* addRow(Rows& rows, const VersionDates& dates, const VersionValues& values,
                     const VersionStamp& stamp)
{
    // Size and number stand at index 3 and 4 of the texts passed to add, counted from 0; moving a
    // text means changing the column constants.
    static_assert(kSizeColumn == 3 && kVersionColumn == 4, "the texts below are in column order");
    ui::ListItem* row = rows.add(QString(),
                                 {dates.catalogued, dates.reportDate, dates.reportTime,
                                  versionSizeText(values.size), VersionText(values.number)},
                                 QStringLiteral("Version"));
    // The value types here have to match those the two reading functions ask for.
    row->setValue<VersionSize>(kSizeRole, values.size);
    row->setValue<std::int32_t>(kNumberRole, values.number);
    row->setValue<QString>(kCatalogDateRole, stamp.catalogDate);
    row->setValue<QString>(kCatalogTimeRole, stamp.catalogTime);
    return row;
}

} // namespace

ui::ListItem* addVersionRow(ui::ListView& list, const VersionDates& dates,
                            const VersionValues& values, const VersionStamp& stamp)
{
    return addRow(list, dates, values, stamp);
}

ui::ListItem* addVersionRow(ui::RowBatch& rows, const VersionDates& dates,
                            const VersionValues& values, const VersionStamp& stamp)
{
    return addRow(rows, dates, values, stamp);
}

std::optional<VersionValues> versionValuesOf(const ui::ListItem& row)
{
    const auto number = row.value<std::int32_t>(kNumberRole);
    const auto size = row.value<VersionSize>(kSizeRole);
    // Tests for absence, not for zero: a size of 0 still gives a result.
    if (!number || !size) return std::nullopt;
    return VersionValues{*number, *size};
}

std::optional<VersionStamp> versionStampOf(const ui::ListItem& row)
{
    auto date = row.value<QString>(kCatalogDateRole);
    auto time = row.value<QString>(kCatalogTimeRole);
    if (!date || !time) return std::nullopt;
    return VersionStamp{std::move(*date), std::move(*time)};
}

std::int32_t RetrievalLimit(const QString& text)
{
    // The whole text must match. "All " with a blank after it goes on to the scan, finds no digit
    // and gives 0.
    if (text.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0) return kAllVersions;
    // The leading number: blanks, a sign, digits and a fraction.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    const qsizetype digitsFrom = i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].isDigit())
            ++i;
    }
    // No digit was found: the scan stopped right after an optional sign, or after a lone point.
    // With ".5" it got past the point, and 0.5 then rounds to 0.
    if (i == digitsFrom || (i == digitsFrom + 1 && text[digitsFrom] == u'.')) return 0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    if (!ok || !std::isfinite(value)) return 0;
    const double rounded = std::nearbyint(value); // halves to even in the default mode
    // The bounds are tested while the value is still a double, because converting one outside the
    // 32-bit range is undefined in C++. "2.5" gives 2, "3.5" gives 4 and "-3" gives 0.
    if (rounded >= static_cast<double>(kAllVersions)) return kAllVersions;
    if (rounded <= 0) return 0;
    return static_cast<std::int32_t>(rounded);
}

} // namespace desk::versions

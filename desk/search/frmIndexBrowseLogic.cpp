/*
 * Reads the values of one index into rows of display texts and records which one the user picks.
 * Load needs the version and the index set beforehand; it takes the headers from the index's
 * fields, cuts each value's text into one slice a field and formats the slices through shownText.
 * When Load answers false it has shown a box, if one is set. pick then works on those same rows
 * and leaves the offset and location for the caller to read.
 */
#include "desk/search/frmIndexBrowseLogic.h"

#include "desk/common/LongAction.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportRoute.h"
#include "desk/server/SearchIndexValues.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <limits>

namespace desk {

namespace {

constexpr std::int32_t kNumeric = 1;

bool isDateType(std::int32_t type)
{
    return type >= 3 && type <= 8;
}

} // namespace

frmIndexBrowseLogic::frmIndexBrowseLogic()
    : box([](const QString& text, int style) { return ui::MsgBox(text, style); })
{
}

// Dates are rearranged by position, so "20240131" shows as 01/31/2024. Numbers are rounded to
// whole ones and padded on the left to the length of the trimmed slice: "12.50" becomes 12 with
// three spaces before it. Other types are only trimmed.
QString frmIndexBrowseLogic::shownText(const QString& slice, std::int32_t type)
{
    const QString text = slice.trimmed();
    if (isDateType(type))
        return text.mid(4, 2) + QLatin1Char('/') + text.mid(6, 2) + QLatin1Char('/') + text.left(4);
    if (type != kNumeric) return text;
    // A value that is no number, or lies beyond 32 bits, shows as it stands.
    bool number = false;
    const double value = text.toDouble(&number);
    if (!number || !std::isfinite(value)) return text;
    const double whole = std::nearbyint(value); // halves to the even neighbour
    // Checked while still a double, because converting a double beyond the integer's range is
    // undefined.
    if (whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max())
        return text;
    const QString digits = QString::number(static_cast<std::int64_t>(whole));
    const auto width = text.size();
    return digits.size() > width ? digits.left(width)
                                 : digits.rightJustified(width, QLatin1Char(' '));
}

bool frmIndexBrowseLogic::Load()
{
    // Answers false whatever the box returns, so Load can report and give up in one return.
    const auto fail = [&](const char* text, int icon) {
        if (box) box(QString::fromLatin1(text), ui::vbOKOnly + icon);
        return false;
    };
    if (!version_) return fail("Internal error, ReportVersion object is required.", ui::vbCritical);
    if (!index_) return fail("Internal error, ReportIndex object is required.", ui::vbCritical);

    const auto fields = indexFieldsOf(index_);
    if (!fields) return fail("Error getting index field information for browse.", ui::vbCritical);
    for (const IndexField& field : *fields)
        headers_.append(field.name);

    IndexValuesRead read;
    {
        // An index may hold many thousands of values: the windows stay alive while they come,
        // and a Cancel opens no browse rather than one listing the values read so far.
        const LongAction reading(owner_, QStringLiteral("Reading the index values"));
        read = indexValuesOf(version_, index_, criteria_);
    }
    if (read.end == IndexValuesRead::End::Cancelled) {
        rows_.clear();
        return fail("The index browse was cancelled.", ui::vbInformation);
    }
    for (const IndexValue& value : read.values) {
        IndexValueRow row;
        row.offset = value.offset;
        qsizetype position = 0;
        for (const IndexField& field : value.fields) {
            // A negative length counts as 0: QString::mid would take the whole rest for -1, and
            // position would move backwards. Fields of 4 and 6 take characters 0 to 3 and 4 to 9.
            const qsizetype length = std::max(field.length, 0);
            row.texts.append(shownText(value.text.mid(position, length), field.type));
            position += length;
        }
        rows_.push_back(std::move(row));
    }
    const bool fieldsLost = read.end == IndexValuesRead::End::FieldsLost;
    const bool unread = read.end == IndexValuesRead::End::Unread;
    // The pointer is back before any box.
    if (fieldsLost)
        return fail("Critical error getting field information for browse.", ui::vbCritical);
    // A list the version could not read is no list without matches, nor one that ends early.
    if (unread) {
        rows_.clear();
        if (box)
            box(failureText(QStringLiteral("The index values could not be read."),
                            versionRoute(version_)),
                ui::vbOKOnly + ui::vbCritical);
        return false;
    }
    if (rows_.empty()) return fail("No matching Index values found.", ui::vbExclamation);
    return true;
}

bool frmIndexBrowseLogic::pick(std::int32_t row, bool selected)
{
    if (row < 0 || row >= static_cast<std::int32_t>(rows_.size()) || !selected) return false;
    IndexOffset_ = rows_[static_cast<std::size_t>(row)].offset;
    Ok_ = true;
    const auto last = static_cast<std::int32_t>(rows_.size()) - 1;
    // The first test wins, so a single row gives "F"; of three rows, 0, 1 and 2 give F, M and L.
    Location_ = row == 0      ? QStringLiteral("F")
                : row == last ? QStringLiteral("L")
                              : QStringLiteral("M");
    return true;
}

} // namespace desk

/*
 * Converts page lists between their plain and compressed forms and picks out the page a list
 * starts with. The numbers keep their given order, so only neighbours in the list can form a run.
 */
#include "desk/search/PageList.h"

#include <QStringList>

#include <vector>

namespace desk {

std::optional<QString> CompressPageList(const QString& pages)
{
    std::vector<std::int32_t> numbers;
    for (const QString& item : pages.split(u',')) {
        const std::optional<std::int32_t> number = wholeNumber(item);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    QStringList items;
    std::size_t start = 0;
    while (start < numbers.size()) {
        std::size_t end = start + 1; // one past the run
        // Widened to 64 bits because adding 1 to the largest 32-bit page number would overflow. A
        // repeated page ends the run.
        while (end < numbers.size() &&
               static_cast<std::int64_t>(numbers[end]) == std::int64_t{numbers[end - 1]} + 1)
            ++end;
        if (end - start >= 3) {
            items << QString::number(numbers[start]) + u'-' + QString::number(numbers[end - 1]);
        } else {
            // A run of two stays as single pages: "5,6" is not shortened.
            for (std::size_t i = start; i < end; ++i)
                items << QString::number(numbers[i]);
        }
        start = end;
    }
    return items.join(u',');
}

QString FirstPageOfList(const QString& pages)
{
    const QString first = pages.section(u',', 0, 0);
    return first.section(u'-', 0, 0);
}

} // namespace desk

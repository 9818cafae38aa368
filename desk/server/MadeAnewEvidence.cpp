/*
 * Judges whether the record the server holds now is another one than the record loaded earlier,
 * and words the question for the user. valuePart turns one stored value of each record into lists
 * of at most one item. madeAnewByParts compares such lists by bare name, and asks only when each
 * part that had something loaded has lost all of it.
 */
#include "desk/server/MadeAnewEvidence.h"

#include "desk/common/BareName.h"
#include "desk/server/DeletedElsewhere.h"

#include <algorithm>

namespace desk {

namespace {

bool keepsSome(const IdentityPart& part)
{
    return std::any_of(part.loaded.begin(), part.loaded.end(), [&](const QString& item) {
        return std::any_of(part.held.begin(), part.held.end(),
                           [&](const QString& now) { return bareName(now) == bareName(item); });
    });
}

} // namespace

IdentityPart valuePart(const QString& caption, const StoredValues& loaded, const StoredValues& held,
                       const QString& key)
{
    const auto items = [&](const StoredValues& values) {
        const QString* value = valueOf(values, key);
        return value ? QStringList{*value} : QStringList{};
    };
    return {caption, items(loaded), items(held)};
}

std::optional<ui::MessageBoxRequest>
madeAnewByParts(const QString& what, const std::vector<IdentityPart>& parts, MadeAnew yes)
{
    QStringList told;
    for (const IdentityPart& part : parts) {
        // Items whose bare name is empty do not count, so a part with nothing else is passed over
        // and is not named in the question.
        const bool held =
            std::any_of(part.loaded.begin(), part.loaded.end(),
                        [](const QString& item) { return !bareName(item).isEmpty(); });
        if (!held) continue;
        // One surviving item settles it: loaded {A, B} against held {B, C} still has B, so nothing
        // is asked, even if an earlier part is already in the told list.
        if (keepsSome(part)) return std::nullopt;
        told << part.caption;
    }
    if (told.isEmpty()) return std::nullopt;
    return ui::MessageBoxRequest{
        what +
            QStringLiteral(" on the server may not be the one this dialog opened on: none of "
                           "its ") +
            told.join(QStringLiteral(" and ")) +
            QStringLiteral(" is as it was. Another user may have deleted it and made another "
                           "under the same name.\r\n\r\n") +
            (yes == MadeAnew::Replaced ? QStringLiteral("Replace it with this one?")
                                       : QStringLiteral("Store the changes made here to it?")),
        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QString()};
}

} // namespace desk

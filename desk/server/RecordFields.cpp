/*
 * Holds the parts of the record field tables that need no template: merging a dialog's edits into
 * the loaded values, giving boxes their widths, and judging whether a server's record is still the
 * one loaded. For that judgement identityGone compares the identity items and identityQuestion
 * turns its answer into a box. A table that names a box or form wrongly stops with a logic_error.
 */
#include "desk/server/RecordFields.h"

#include "desk/common/BareName.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace desk {

// Example: a flag loaded as 2 and shown as 1 stays 2 while the dialog still shows 1, and becomes 0
// once it shows 0. A key that was not shown before counts as changed, and one missing from `now`
// keeps its loaded value.
StoredValues touchedOnly(const StoredValues& loaded, const StoredValues& shown,
                         const StoredValues& now)
{
    StoredValues edited = loaded;
    for (const StoredValue& value : now)
        if (const QString* was = valueOf(shown, value.key); !was || *was != value.value)
            setValue(edited, value.key, value.value);
    return edited;
}

void setFieldWidth(QWidget& form, std::string_view box, const FieldWidth& width)
{
    // The search covers nested children too, so a box inside a panel of the form is found.
    auto* line = form.findChild<QLineEdit*>(captionOf(box));
    if (!line)
        throw std::logic_error("the form " + form.objectName().toStdString() + " has no box " +
                               std::string(box));
    setBoxWidth(*line, BoxWidth{width, static_cast<int>(width.characters())});
    line->setProperty(kFieldTableLimitProperty, static_cast<int>(width.characters()));
}

QStringList identityGone(const std::vector<IdentityItems>& items)
{
    const auto reported = [](const QString& item) { return !bareName(item).isEmpty(); };
    QStringList named;
    for (const IdentityItems& field : items) {
        // A field loaded blank cannot show that anything has gone, so it is neither compared nor
        // named.
        if (std::none_of(field.loaded.begin(), field.loaded.end(), reported)) continue;
        const bool kept =
            std::any_of(field.loaded.begin(), field.loaded.end(),
                        [&](const QString& item) { return holdsName(field.onServer, item); });
        // One surviving item of any field settles it for all: if the description changed but one
        // of two criteria fields remains, the list is empty and no question is asked.
        if (kept) return {};
        // The sentence names each in its own words, in lower case ("none of its description").
        named << field.name.toLower();
    }
    return named;
}

std::optional<ui::MessageBoxRequest>
identityQuestion(const QString& what, const std::vector<IdentityItems>& items, bool replaces)
{
    const QStringList named = identityGone(items);
    if (named.isEmpty()) return std::nullopt;
    // The second button, No, is the default, so pressing Enter at once changes nothing on the
    // server.
    return ui::MessageBoxRequest{
        what +
            QStringLiteral(" on the server may not be the one this dialog opened on: none of "
                           "its ") +
            named.join(QStringLiteral(" and ")) +
            QStringLiteral(" is as it was. Another user may have deleted it and made another "
                           "under the same name.\r\n\r\n") +
            (replaces ? QStringLiteral("Replace it with this one?")
                      : QStringLiteral("Store the changes made here to it?")),
        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QString()};
}

// Matches by prefix alone, so no other key of the record may begin with this caption, or it would
// count as a row.
QStringList rowKeys(const std::string_view rows, const StoredValues& values)
{
    QStringList keys;
    for (const StoredValue& value : values)
        if (value.key.startsWith(captionOf(rows))) keys << value.key;
    return keys;
}

bool holdsName(const QStringList& names, const QString& name)
{
    const QString bare = bareName(name);
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& onServer) { return bareName(onServer) == bare; });
}

// The column brings its own leading blank: 12 and " (local)" give "Setting 12 (local)".
// settingValues and mergeSettings both build their keys here and find each other's cells only
// while the form is the same.
QString unnamedSetting(std::size_t slot, const QString& column)
{
    return QStringLiteral("Setting ") + QString::number(slot) + column;
}

bool formNamed(const QWidget& form, std::string_view name)
{
    return form.objectName() == captionOf(name);
}

void noFieldOfForm(const QWidget& form)
{
    throw std::logic_error("no field names a box of the form " + form.objectName().toStdString());
}

} // namespace desk

#include "desk/server/RecordFields.h"

#include "desk/common/BareName.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace desk {

StoredValues touchedOnly(const StoredValues& loaded, const StoredValues& shown,
                         const StoredValues& now)
{
    StoredValues edited = loaded;
    for (const StoredValue& value : now)
        if (const QString* was = valueOf(shown, value.key); !was || *was != value.value)
            setValue(edited, value.key, value.value);
    return edited;
}

void setFieldRoom(QWidget& form, std::string_view box, const FieldRoom& room)
{
    auto* line = form.findChild<QLineEdit*>(captionOf(box));
    if (!line)
        throw std::logic_error("the form " + form.objectName().toStdString() + " has no box " +
                               std::string(box));
    setRoom(*line, BoxRoom{room, static_cast<int>(room.characters())});
}

std::optional<ui::MessageBoxRequest>
noIdentityRemainsQuestion(const QString& what, const std::vector<IdentityValue>& identity,
                          bool replaces)
{
    QStringList told;
    for (const IdentityValue& value : identity) {
        if (!value.loaded || bareName(*value.loaded).isEmpty()) continue;
        if (value.held && bareName(*value.held) == bareName(*value.loaded)) return std::nullopt;
        told << value.told;
    }
    if (told.isEmpty()) return std::nullopt;
    return ui::MessageBoxRequest{
        what +
            QStringLiteral(" on the server may not be the one this dialog opened on: none of "
                           "its ") +
            told.join(QStringLiteral(" and ")) +
            QStringLiteral(" is as it was. Another user may have deleted it and made another "
                           "under the same name.\r\n\r\n") +
            (replaces ? QStringLiteral("Replace it with this one?")
                      : QStringLiteral("Store the changes made here to it?")),
        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QString()};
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

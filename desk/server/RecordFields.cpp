#include "desk/server/RecordFields.h"

#include <QLineEdit>
#include <QWidget>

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

} // namespace desk

/*
 * Keeps what is typed or stored within a field's room. Boxes get a length limit that showWhole
 * widens for a longer value, and the refusal functions return a message box request for input that
 * does not fit, or nullopt when it does.
 */
#include "desk/common/BoxRoom.h"

#include "desk/common/StoredText.h"

#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace desk {

namespace {

QString captionOf(const FieldRoom& room)
{
    return QString::fromLatin1(room.caption.data(), static_cast<qsizetype>(room.caption.size()));
}

ui::MessageBoxRequest exclamation(const QString& text)
{
    return {text, ui::vbOKOnly | ui::vbExclamation, QString()};
}

// The limit setRoom gave the box, which showWhole goes back to when a value fits it.
constexpr const char* kRoomProperty = "qvBoxRoom";

} // namespace

void setRoom(QLineEdit& box, const BoxRoom& room)
{
    // Kept apart from maxLength, which showWhole overwrites.
    box.setProperty(kRoomProperty, room.limit);
    box.setMaxLength(room.limit);
}

void showWhole(QLineEdit& box, const QString& value)
{
    const QVariant room = box.property(kRoomProperty);
    // A box that never went through setRoom has only its current maxLength to go by, so once
    // widened it stays wide.
    const int limit = room.isValid() ? room.toInt() : box.maxLength();
    // Must come before setText, which cuts text to the limit. With room for 8, a value of 12
    // characters raises the limit to 12, and a later one of 5 brings it back to 8.
    box.setMaxLength(std::max(limit, static_cast<int>(value.size())));
    box.setText(value);
}

ui::MessageBoxRequest roomBox(const FieldRoom& room)
{
    if (room.isText())
        return exclamation(captionOf(room) + QStringLiteral(" holds at most ") +
                           QString::number(room.characters()) + QStringLiteral(" characters."));
    return exclamation(captionOf(room) + QStringLiteral(" must be a whole number from ") +
                       QString::number(room.low) + QStringLiteral(" to ") +
                       QString::number(room.high) + QStringLiteral("."));
}

std::optional<ui::MessageBoxRequest> textRefusal(const FieldRoom& room, const QString& text)
{
    if (const QString c = unstorableCharacter(text); !c.isEmpty()) return unstorableTextBox(c);
    if (room.separator != '\0' && text.contains(QChar::fromLatin1(room.separator)))
        return exclamation(captionOf(room) + QStringLiteral(" cannot hold \"") +
                           QChar::fromLatin1(room.separator) +
                           QStringLiteral("\", which parts its entries."));
    // The length that counts is that of the stored form, not of the text as typed. A null
    // character is refused with the same box, whatever the length.
    if (text.contains(QChar(u'\0')) ||
        static_cast<std::size_t>(storedForm(text).size()) > room.characters())
        return roomBox(room);
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> numberRefusal(const FieldRoom& room, std::int64_t value)
{
    if (room.fitsNumber(value)) return std::nullopt;
    // Names only the bound that was crossed: with low 1 and high 99, a refused 120 gives "holds at
    // most 99." and a refused 0 "holds at least 1."
    if (value > room.high)
        return exclamation(captionOf(room) + QStringLiteral(" holds at most ") +
                           QString::number(room.high) + QStringLiteral("."));
    return exclamation(captionOf(room) + QStringLiteral(" holds at least ") +
                       QString::number(room.low) + QStringLiteral("."));
}

} // namespace desk

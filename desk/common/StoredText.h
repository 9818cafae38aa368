#pragma once
// Text the server stores. The wire and the server keep text in Windows-1252, one byte a
// character, and a character the code page has no byte for would arrive as "?" (which, in
// a file mask, is a wildcard). So every free text a dialog sends is checked here first, and
// one the server cannot store is refused with a box that names the character, the focus on
// its field, rather than stored other than typed.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

class QWidget;

namespace desk {

// The first character of the text the code page has no byte for (a character beyond the
// first plane whole), or an empty text when the server can store every one.
[[nodiscard]] QString unstorableCharacter(const QString& text);
[[nodiscard]] inline bool storable(const QString& text)
{
    return unstorableCharacter(text).isEmpty();
}
// The box that refuses a text holding the character.
[[nodiscard]] ui::MessageBoxRequest unstorableTextBox(const QString& character);

// A logic's check of the texts it is about to send: the first field, in the order given,
// whose text the server cannot store, with its box; nothing when every one can be stored.
template <class Field>
[[nodiscard]] std::optional<std::pair<Field, ui::MessageBoxRequest>>
firstUnstorable(std::initializer_list<std::pair<Field, QString>> texts)
{
    for (const auto& [field, text] : texts)
        if (const QString c = unstorableCharacter(text); !c.isEmpty())
            return std::pair{field, unstorableTextBox(c)};
    return std::nullopt;
}

// The same check for a dialog whose widget sends what its boxes hold (line edits, editable
// combo boxes, plain text edits): the first box, in the order given, whose text the server
// cannot store gets the box shown over `owner`, the focus and the character selected.
// True when one was refused.
[[nodiscard]] bool refuseUnstorableText(std::initializer_list<QWidget*> boxes, QWidget* owner);

} // namespace desk

#pragma once
// Text the server stores. The wire and the server keep text in Windows-1252, one byte a
// character, and a character the code page has no byte for would arrive as "?" (which, in
// a file mask, is a wildcard). So every free text a dialog sends is checked here first, and
// one the server cannot store is refused with a box that names the character, the focus on
// its field, rather than stored other than typed.
#include "desk/common/StoredForm.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace desk {

[[nodiscard]] inline bool storable(const QString& text)
{
    return unstorableCharacter(text).isEmpty();
}
// The box that refuses a text holding the character, naming the field when it is known.
[[nodiscard]] ui::MessageBoxRequest unstorableTextBox(const QString& character,
                                                      const QString& field = QString());
// The box that refuses a password the server cannot store. It says which rule the password
// breaks and never shows a character of it.
[[nodiscard]] ui::MessageBoxRequest unstorablePasswordBox();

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
// True when one was refused. Each box is given its text's stored form first, which reads
// the same to the user. A box given a field's width (setBoxWidth) whose text does not fit it, set
// from code where no limit of the box stopped it, is refused the same way, naming the field.
[[nodiscard]] bool refuseUnstorableText(std::initializer_list<QWidget*> boxes, QWidget* owner);
// The same for boxes a window knows only when it runs.
[[nodiscard]] bool refuseUnstorableText(const std::vector<QWidget*>& boxes, QWidget* owner);
// The same for password boxes: the refused one gets the password box and the focus, and
// nothing of it is named or selected.
[[nodiscard]] bool refuseUnstorablePassword(std::initializer_list<QWidget*> boxes, QWidget* owner);

} // namespace desk

#pragma once
// The width of a box that edits a value the server stores, taken from the one table of the
// records' widths and ranges (qvlink/core/wire/FieldWidth.h): a box is given its limit
// from there, never from a number of its own. A value loaded from the server is shown
// whole even where it is longer than the box allows, so that an untouched OK stores what
// was loaded; a value that does not fit its width is refused with a box that names the
// field and its width, before anything is sent.
#include "platform/ui/MessageBox.h"
#include "qvlink/core/wire/FieldWidth.h"

#include <QString>

#include <cstdint>
#include <optional>

class QLineEdit;
class QWidget;

namespace desk {

using qvlink::FieldWidth;
namespace widths = qvlink::widths;

// A box whose limit is tighter than its field's width (a dialog that takes fewer
// characters or digits than the record holds): checked against the width when compiled.
struct BoxWidth {
    FieldWidth field;
    int limit = 0;
};
consteval BoxWidth boxWidth(const FieldWidth& field, int limit)
{
    if (limit < 1 || (field.isText() ? static_cast<std::size_t>(limit) > field.characters()
                                     : limit > field.digits()))
        throw "a box takes more than its field's width";
    return BoxWidth{field, limit};
}
consteval BoxWidth boxWidth(const FieldWidth& field)
{
    return BoxWidth{field, field.isText() ? static_cast<int>(field.characters()) : field.digits()};
}

// The box's limit: the characters of a text, the digits and sign of a number.
void setBoxWidth(QLineEdit& box, const BoxWidth& declared);
// The characters a box takes, typed or pasted. A paste that would pass the limit is refused
// whole, as a key typed past it is, never cut to fit (the toolkit's own maximum length would
// cut it, and a value set from code, without a word); a text set from code is kept whole,
// for the dialog's check to refuse before anything is stored.
void setBoxLimit(QLineEdit& box, int limit);
// The limit the box holds to now: its own, or the length of a longer value shown whole.
[[nodiscard]] int boxLimit(const QLineEdit& box);
// Shows a value as the server holds it, whole: a box whose limit is shorter than the value
// takes the value's length as its limit while it shows it; the next value that fits the
// width set for the box gives it its width back.
void showWhole(QLineEdit& box, const QString& value);

// The box that refuses `text` for the field, or nothing when it fits: a character the
// code page lacks, the separator its field parts entries with, or more characters than
// its width (the stored form is counted, one byte a character).
[[nodiscard]] std::optional<ui::MessageBoxRequest> textRefusal(const FieldWidth& field,
                                                               const QString& text);
// The same for a number, by the range its field holds.
[[nodiscard]] std::optional<ui::MessageBoxRequest> numberRefusal(const FieldWidth& field,
                                                                 std::int64_t value);
// The box that refuses what `box` holds when it does not fit the text field setBoxWidth gave it:
// a value set from code (a default, a browsed path) passes no limit of the box, so what the
// box holds is checked once more before it is sent; nothing for a box without a text width.
// The characters refused (the separator, or all beyond the width) go to `at` and `length`.
[[nodiscard]] std::optional<ui::MessageBoxRequest> boxRefusal(const QWidget& box, int& at,
                                                              int& length);
// The caption of the text field setBoxWidth gave the box, or nothing.
[[nodiscard]] QString boxCaption(const QWidget& box);
// The box that names the field and its width.
[[nodiscard]] ui::MessageBoxRequest widthBox(const FieldWidth& field);

} // namespace desk

/*
 * Keeps line edits to the width of the field they edit and builds the message boxes that refuse a
 * value that does not fit. setBoxWidth puts the limit and a text field's caption, character count
 * and separator on the box as dynamic properties, and a validator holds the box to the limit while
 * the user edits. boxRefusal later rebuilds the field from those properties and passes the box's
 * text to textRefusal, so setBoxWidth has to run first for it to check anything.
 */
#include "desk/common/BoxWidth.h"

#include "desk/common/StoredText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>
#include <QVariant>

#include <algorithm>
#include <string>

namespace desk {

namespace {

QString captionOf(const FieldWidth& field)
{
    return QString::fromLatin1(field.caption.data(), static_cast<qsizetype>(field.caption.size()));
}

ui::MessageBoxRequest exclamation(const QString& text)
{
    return {text, ui::vbOKOnly | ui::vbExclamation, QString()};
}

// The limit setBoxWidth gave the box, which showWhole goes back to when a value fits it.
constexpr const char* kLimitProperty = "qvBoxLimit";
// The text field a box edits, for boxRefusal: its caption, characters and separator.
constexpr const char* kCaptionProperty = "qvFieldCaption";
constexpr const char* kCharactersProperty = "qvFieldCharacters";
constexpr const char* kSeparatorProperty = "qvFieldSeparator";

// An editable combo box is read through its inner line edit. The answer is null for a combo box
// that cannot be edited and for any other kind of widget.
const QLineEdit* lineOf(const QWidget& box)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(&box)) return combo->lineEdit();
    return qobject_cast<const QLineEdit*>(&box);
}

// Holds a box to its limit without cutting: a change past it is refused as a whole.
class LimitValidator final : public QValidator {
public:
    using QValidator::QValidator;
    int limit = 0;
    // With a limit of 10, a tenth character is accepted and an edit that would make 11 is undone.
    // QLineEdit does not undo a setText this way, so text set from code can stand past the limit.
    State validate(QString& text, int&) const override
    {
        return text.size() > limit ? Invalid : Acceptable;
    }
};

LimitValidator& limitOf(QLineEdit& box)
{
    // A validator of another kind is replaced, so a box cannot keep one of its own beside the
    // limit. The cast drops the const that validator() adds.
    if (auto* existing = dynamic_cast<LimitValidator*>(const_cast<QValidator*>(box.validator())))
        return *existing;
    // setValidator does not take ownership, so the box is made the parent and deletes the
    // validator with itself.
    auto* made = new LimitValidator(&box);
    box.setValidator(made);
    return *made;
}

} // namespace

void setBoxLimit(QLineEdit& box, int limit)
{
    // The property keeps the width as set, while the validator's limit may be raised for a longer
    // value by showWhole.
    box.setProperty(kLimitProperty, limit);
    limitOf(box).limit = limit;
}

int boxLimit(const QLineEdit& box)
{
    const auto* existing = dynamic_cast<const LimitValidator*>(box.validator());
    return existing ? existing->limit : box.maxLength();
}

void setBoxWidth(QLineEdit& box, const BoxWidth& declared)
{
    setBoxLimit(box, declared.limit);
    if (declared.field.isText()) {
        box.setProperty(kCaptionProperty, captionOf(declared.field));
        box.setProperty(kCharactersProperty, static_cast<int>(declared.field.characters()));
        box.setProperty(kSeparatorProperty, static_cast<int>(declared.field.separator));
    }
}

QString boxCaption(const QWidget& box)
{
    const QLineEdit* line = lineOf(box);
    return line ? line->property(kCaptionProperty).toString() : QString();
}

std::optional<ui::MessageBoxRequest> boxRefusal(const QWidget& box, int& at, int& length)
{
    const QLineEdit* line = lineOf(box);
    if (!line) return std::nullopt;
    const QVariant characters = line->property(kCharactersProperty);
    if (!characters.isValid()) return std::nullopt;
    const std::string caption = line->property(kCaptionProperty).toString().toStdString();
    // textWidth is passed the stored count plus one, so a stored 20 goes in as 21. The caption is
    // a named local so that it outlives the field built from it.
    const FieldWidth field =
        qvlink::textWidth(caption, static_cast<std::size_t>(characters.toInt()) + 1,
                          static_cast<char>(line->property(kSeparatorProperty).toInt()));
    const QString text = line->text();
    auto refused = textRefusal(field, text);
    if (refused) {
        const qsizetype separator =
            field.separator == '\0' ? -1 : text.indexOf(QChar::fromLatin1(field.separator));
        // A separator found at index 3 gives at 3 and length 1. Without one, 25 characters in a
        // width of 20 give at 20 and length 5. The smaller of width and text size keeps the length
        // from going negative. Both outputs stay untouched when nothing is refused.
        at = static_cast<int>(separator >= 0
                                  ? separator
                                  : std::min(characters.toInt(), static_cast<int>(text.size())));
        length = separator >= 0 ? 1 : static_cast<int>(text.size()) - at;
    }
    return refused;
}

void showWhole(QLineEdit& box, const QString& value)
{
    // The limit is raised before setText, since a maximum length still too short would cut the
    // value. With a width of 10, a value of 14 characters makes the limit 14, and a later one of 6
    // brings it back to 10. A box without the property only ever has its maximum length raised.
    const QVariant width = box.property(kLimitProperty);
    if (width.isValid())
        limitOf(box).limit = std::max(width.toInt(), static_cast<int>(value.size()));
    else
        box.setMaxLength(std::max(box.maxLength(), static_cast<int>(value.size())));
    box.setText(value);
}

ui::MessageBoxRequest widthBox(const FieldWidth& field)
{
    if (field.isText())
        return exclamation(captionOf(field) + QStringLiteral(" holds at most ") +
                           QString::number(field.characters()) + QStringLiteral(" characters."));
    return exclamation(captionOf(field) + QStringLiteral(" must be a whole number from ") +
                       QString::number(field.low) + QStringLiteral(" to ") +
                       QString::number(field.high) + QStringLiteral("."));
}

std::optional<ui::MessageBoxRequest> textRefusal(const FieldWidth& field, const QString& text)
{
    if (const QString c = unstorableCharacter(text); !c.isEmpty())
        return unstorableTextBox(c, captionOf(field));
    if (field.separator != '\0' && text.contains(QChar::fromLatin1(field.separator)))
        return exclamation(captionOf(field) + QStringLiteral(" cannot hold \"") +
                           QChar::fromLatin1(field.separator) +
                           QStringLiteral("\", which parts its entries."));
    // A NUL anywhere in the text gets the width message, however short the text is.
    if (text.contains(QChar(u'\0')) ||
        static_cast<std::size_t>(storedForm(text).size()) > field.characters())
        return widthBox(field);
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> numberRefusal(const FieldWidth& field, std::int64_t value)
{
    if (field.fitsNumber(value)) return std::nullopt;
    // The value is already known not to fit, so it is above the range or below it. For 1 to 99,
    // 120 is told "at most 99" and 0 "at least 1".
    if (value > field.high)
        return exclamation(captionOf(field) + QStringLiteral(" holds at most ") +
                           QString::number(field.high) + QStringLiteral("."));
    return exclamation(captionOf(field) + QStringLiteral(" holds at least ") +
                       QString::number(field.low) + QStringLiteral("."));
}

} // namespace desk

/*
 * Holds the note as two texts, the one last given and the one with new entries in front, and turns
 * typed text into entries. addAnnotation checks the text and formats it with noteEntry, addEntry
 * puts the result in front, and Undo returns to the given text. The rest computes the window's
 * layout and reads and writes its per-user settings, where a missing or unreadable number falls
 * back to a default or stays absent.
 */
#include "desk/reportwin/frmAnnotationLogic.h"

#include "desk/common/LocalDateTime.h"
#include "desk/common/StoredText.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"

#include <QLocale>

#include <cmath>

namespace desk {

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kCrLf = QStringLiteral("\r\n");

// Gives nothing when the setting is not a number, so callers can tell that from a real 0.
std::optional<double> numberSetting(const QString& key)
{
    bool ok = false;
    const double value = ui::GetSetting(kSection, key).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QString noteEntry(const QString& user, const QDateTime& when, const QString& typed)
{
    QString lines = typed;
    // Going through LF first handles mixed line ends: "a\r\nb\nc" becomes "a\nb\nc" and then
    // "a\r\nb\r\nc". Replacing LF directly would turn an existing CR LF into CR CR LF.
    lines.replace(kCrLf, QStringLiteral("\n")).replace(QLatin1Char('\n'), kCrLf);
    return kCrLf + kCrLf + user + QLatin1Char(' ') + ansiDateAndLongTime(QLocale(), when) + kCrLf +
           lines;
}

NewNoteAnswer addAnnotation(const QString& user, const QString& typed, const QDateTime& now)
{
    // The first check that fails decides the message. Only an empty text counts as nothing
    // entered; blanks alone pass. A refusal comes with an empty retNote, and an entry with an
    // empty refusal.
    if (typed.isEmpty()) return {QString(), QStringLiteral("No annotation entered")};
    // The server would keep a NUL, and every reader of the note would end the note there.
    if (typed.contains(QChar(u'\0')))
        return {QString(), QStringLiteral("A note cannot hold the character NUL (U+0000), "
                                          "where the note would end when it is read. Please "
                                          "remove it.")};
    if (const QString c = unstorableCharacter(typed); !c.isEmpty())
        return {QString(), unstorableTextBox(c).text};
    return {noteEntry(user, now, typed), QString()};
}

void frmAnnotationLogic::setText(const QString& text)
{
    text_ = text;
    loaded_ = text;
    changed_ = false;
}

QString frmAnnotationLogic::Text()
{
    // Reading counts as taking the note over, so a caller that needs Changed() must ask before
    // calling this. shownText() reads without that effect.
    changed_ = false;
    return text_;
}

void frmAnnotationLogic::addEntry(const QString& entry)
{
    if (entry.isEmpty()) return;
    // The newest entry stands first: adding A and then B to "old" gives B, A, "old". Each entry
    // made by noteEntry starts with two CR LF, which sets it off from what precedes it.
    text_ = entry + text_;
    changed_ = true;
}

void frmAnnotationLogic::Undo()
{
    text_ = loaded_;
    changed_ = false;
}

QString frmAnnotationLogic::keyMessage(const QString& addCaption)
{
    return QStringLiteral("Unable to edit annotations directly. Use '") + addCaption +
           QLatin1Char('\'');
}

NoteLayout noteLayout(int clientHeight, int buttonHeight)
{
    // With a height of 300 and a button of 25, 300 - 37.5 = 262.5 rounds to the even 262; the
    // button top is 262 + 25 / 4 = 268, leaving 7 below the button. A height of 20 gives -18, so
    // the text height is held at 0.
    const double h = std::nearbyint(clientHeight - 1.5 * buttonHeight);
    const int text = std::max(0, static_cast<int>(h));
    return {text, static_cast<int>(h) + buttonHeight / 4};
}

NoteWindowSettings NoteWindowSettings::read()
{
    NoteWindowSettings s;
    // A file may hold any number: the place and size stay within the screens.
    const auto geometry = [](const QString& key) -> std::optional<double> {
        if (const auto value = numberSetting(key); value && std::isfinite(*value))
            return ui::clampedToScreen(*value);
        return std::nullopt;
    };
    s.top = geometry(QStringLiteral("AnnotationTop"));
    s.left = geometry(QStringLiteral("AnnotationLeft"));
    s.width = geometry(QStringLiteral("AnnotationWidth")).value_or(4500);
    s.height = geometry(QStringLiteral("AnnotationHeight")).value_or(4500);
    s.fontName = ui::GetSetting(kSection, QStringLiteral("AnnotationFontName"));
    // Without a font name the size, bold and italic keys are not read and the struct's defaults
    // stand.
    if (!s.fontName.isEmpty()) {
        s.fontSize = numberSetting(QStringLiteral("AnnotationFontSize")).value_or(10);
        const auto on = [](const QString& key) {
            return ui::GetSetting(kSection, key)
                       .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
        };
        s.fontBold = on(QStringLiteral("AnnotationFontBold"));
        s.fontItalic = on(QStringLiteral("AnnotationFontItalic"));
    }
    // A colour that is not kept stays absent rather than becoming 0, which would be black.
    if (const auto back = numberSetting(QStringLiteral("AnnotationBackColor")))
        s.backColor = static_cast<std::int64_t>(*back);
    if (const auto text = numberSetting(QStringLiteral("AnnotationTextColor")))
        s.textColor = static_cast<std::int64_t>(*text);
    return s;
}

void NoteWindowSettings::save() const
{
    // Geometry is written as whole twips, so a fraction from the pixel conversion is rounded away.
    const auto number = [](double value) { return QString::number(std::llround(value)); };
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    // The designed colours: light yellow, and the system's window-text colour.
    (void)ui::SaveSettings(
        kSection,
        {{QStringLiteral("AnnotationTop"), number(top.value_or(0))},
         {QStringLiteral("AnnotationLeft"), number(left.value_or(0))},
         {QStringLiteral("AnnotationWidth"), number(width)},
         {QStringLiteral("AnnotationHeight"), number(height)},
         {QStringLiteral("AnnotationFontName"), fontName},
         {QStringLiteral("AnnotationFontSize"), QString::number(fontSize)},
         {QStringLiteral("AnnotationFontBold"), flag(fontBold)},
         {QStringLiteral("AnnotationFontItalic"), flag(fontItalic)},
         {QStringLiteral("AnnotationBackColor"), QString::number(backColor.value_or(0x80FFFF))},
         {QStringLiteral("AnnotationTextColor"),
          QString::number(textColor.value_or(-2147483640LL))}});
}

} // namespace desk

#pragma once
// The one rule for text the server stores, without widgets (qvdesk-setup uses it too): the
// wire and the server keep text in Windows-1252, one byte a character. Text is composed
// (Unicode NFC) first, so a character typed or pasted in decomposed form (e and a combining
// accent, as some file names and pasted texts hold) is the one character of the code page
// it stands for; a character the code page still has no byte for would arrive as "?".
#include "platform/win/CodePage.h"

#include <QList>
#include <QString>

namespace desk {

// The text as it is stored: composed.
[[nodiscard]] inline QString storedForm(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// Where the first character the code page has no byte for starts in the text, or -1.
[[nodiscard]] inline qsizetype unstorableAt(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // No character maps to NUL but NUL, so it stands for "no byte".
        if (unit != 0 && win::unicodeToAnsi(unit, '\0') == '\0') return i;
    }
    return -1;
}

// The length of the character at `at`: two units for one beyond the first plane.
[[nodiscard]] inline qsizetype characterLength(const QString& text, qsizetype at)
{
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()
               ? 2
               : 1;
}

// The first character of the text's stored form the code page has no byte for (a character
// beyond the first plane whole), or an empty text when the server can store every one.
[[nodiscard]] inline QString unstorableCharacter(const QString& text)
{
    const QString stored = storedForm(text);
    const qsizetype at = unstorableAt(stored);
    return at < 0 ? QString() : stored.mid(at, characterLength(stored, at));
}

// "U+0141": how a refusal names a character.
[[nodiscard]] inline QString codePointText(const QString& character)
{
    return QStringLiteral("U+") +
           QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
}

} // namespace desk

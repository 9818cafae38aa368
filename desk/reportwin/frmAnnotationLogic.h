#pragma once
// The page-note window's state and rules, without its widgets: the note text it was given,
// the entries added in front of it, whether it changed, and what the window keeps per user.
// Note texts are stored with CR LF line ends; the box shows them as lines.
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

// One note entry: CR LF CR LF, the user, a blank, the date and time in the user's locale
// (short date, long time), CR LF and the text typed, its lines ended by CR LF. The note is
// kept in Windows-1252 and read under other locales: a date or time the code page cannot
// hold as the locale writes it, or that keeps more than digits and a morning or afternoon
// mark, is written in digits with a 24-hour time.
[[nodiscard]] QString noteEntry(const QString& user, const QDateTime& when, const QString& typed);

// The new-note dialog's Add Annotation: the entry, or the box that refuses the text.
struct NewNoteAnswer {
    QString retNote;
    QString refusal; // shown with OK only; the dialog stays open
};
// The server keeps notes in Windows-1252: a character it cannot hold is refused here rather
// than stored as "?".
[[nodiscard]] NewNoteAnswer addAnnotation(const QString& user, const QString& typed,
                                          const QDateTime& now);

class frmAnnotationLogic {
public:
    void setUserID(const QString& user) { userID_ = user; }
    [[nodiscard]] const QString& userID() const { return userID_; }
    void setAddAllowed(bool allowed) { addAllowed_ = allowed; }
    [[nodiscard]] bool AddAllowed() const { return addAllowed_; }

    // Writing keeps the text as the one Undo goes back to; reading marks it unchanged.
    void setText(const QString& text);
    [[nodiscard]] QString Text();
    // The text shown, without marking it read.
    [[nodiscard]] const QString& shownText() const { return text_; }
    // The text last given, which Undo goes back to and entries are added in front of.
    [[nodiscard]] const QString& givenText() const { return loaded_; }
    [[nodiscard]] bool Changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }
    // A new entry goes in front of the text.
    void addEntry(const QString& entry);
    void Undo();

    // The box that any key in the note text shows.
    [[nodiscard]] static QString keyMessage(const QString& addCaption);

private:
    QString userID_;
    bool addAllowed_ = true;
    QString text_;
    QString loaded_;
    bool changed_ = false;
};

// Heights of the text box and the button's top, in any one unit, for a client area of that
// height: the text takes what one and a half buttons leave, and never less than nothing in a
// window smaller than that.
struct NoteLayout {
    int textHeight = 0;
    int buttonTop = 0;
};
[[nodiscard]] NoteLayout noteLayout(int clientHeight, int buttonHeight);

// What the note window keeps per user (section "Settings"); the note list window reads the
// same. Places and sizes in twips; colours as COLORREF values (negative: a system colour).
struct NoteWindowSettings {
    std::optional<double> top, left; // absent: 50 twips inside the report window
    double width = 4500;
    double height = 4500;
    QString fontName; // empty: the designed font, and the other font keys are ignored
    double fontSize = 10;
    bool fontBold = false;
    bool fontItalic = false;
    std::optional<std::int64_t> backColor, textColor;

    [[nodiscard]] static NoteWindowSettings read();
    void save() const;
};

} // namespace desk

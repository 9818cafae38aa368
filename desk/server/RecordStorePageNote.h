#pragma once
// A page's note as the record store compares it. The server keeps one note text a page and
// the note window only ever puts new entries in front of the text it was given, so a save
// compares two values: the entries added here and the note they go in front of. Entries
// another client stored meanwhile, or its deletion of the note, stand: the entries added
// here go in front of the note the server holds now, which a save of the whole box would
// have replaced.
#include "desk/server/Handles.h"
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace desk {

class clsServer;

struct PageNote {
    QString entries; // added in front, not stored yet
    QString note;    // the note they go in front of
    [[nodiscard]] QString text() const { return entries + note; }
};

// What the note box holds (`shown`) against the note it was given: the entries in front of
// the given note, or, for a text that does not end with it, the whole text as the note.
[[nodiscard]] PageNote editedNote(const QString& given, const QString& shown);

// The page object of the page (its note members act on their own page and leave the
// version's walk where it stood), and the note the server holds after the last re-read or
// write of a store, for the note window to show.
struct PageNoteContext {
    ReportPageHandle page;
    std::optional<QString> onServer;
    // The logon the version was opened under: a refused note then says when the server has
    // ended the session.
    qvlink::IClient* logon = nullptr;
    // The version the page is of, which a refused read asks the logon about: one another user
    // deleted is said to be gone. An empty name: not known, and not asked.
    QString report = QString();
    std::int32_t version = 0;
};

// The context of a store of the page's note over the logon.
[[nodiscard]] PageNoteContext pageNoteContext(const clsServer* logon, ReportPageHandle page,
                                              const ReportVersionHandle& version);

// What breaks the limit of a page's note, in words that name it; nothing for a note that fits.
[[nodiscard]] std::optional<QString> noteLimitBroken(const QString& text);

struct PageNoteTraits {
    using Record = PageNote;
    using Key = std::int32_t; // the page number
    using Context = PageNoteContext;
    static constexpr std::string_view kind = "page note";
    // A page's note is never deleted: an empty note is the same note emptied.
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::NotReused, .ownLogon = true, .fields = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return context.logon; }

    // The note window has no box of a field's width: it edits the one text of the page.
    static constexpr RecordField<PageNote> fields[] = {
        memberField<PageNote, &PageNote::entries>("New entries"),
        memberField<PageNote, &PageNote::note>("Note"),
    };

    [[nodiscard]] static QString what(const Key& page);
    // A page's note is always there (a page without one has an empty note): a read that did
    // not come is Unknown, never a deletion.
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& page);
    [[nodiscard]] static StoredValues values(const Record& record)
    {
        return memberValues<PageNote>(record, fields);
    }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values)
    {
        return withMemberValues<PageNote>(fields, values);
    }
    // Entries another client added meanwhile can take the note past its limit too.
    [[nodiscard]] static std::optional<QString> rules(const Record& record)
    {
        return noteLimitBroken(record.text());
    }
    [[nodiscard]] static ServerResult write(Context& context, const Key& page,
                                            const Record& record);
};

// Stores what the note box holds (`shown`: entries added in front of `given`, the note it was
// given) as the note of the page: what another client stored meanwhile stays behind the
// entries added here. A refusal's box says "The annotation could not be saved".
[[nodiscard]] StoreAnswer storePageNote(PageNoteContext& context, std::int32_t page,
                                        const QString& given, const QString& shown, const Ask& ask);

// The page object of a page of the version, through which its note is read, saved and
// deleted. Fetching it makes the page the version's current one: it is fetched for the page
// the viewer shows, and kept (its note members act on their own page and leave the version's
// walk where it stood, which a later fetch would move).
[[nodiscard]] ServerValue<ReportPageHandle> pageObject(const ReportVersionHandle& version,
                                                       std::int32_t page);

} // namespace desk

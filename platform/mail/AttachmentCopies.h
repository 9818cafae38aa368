#pragma once
// Copies of the attachments a message hands to the desktop's composer. The composer reads
// its attachments whenever it likes (often only when the user presses Send), long after
// the hand-off returned and the caller deleted or replaced its own file; so it gets copies
// of its own in a folder made for the one message under the cache directory (the machine
// setting "CacheRes"). The folders go when the program starts again and when it ends
// (clearAttachmentCopies); the folder of a program that still runs is left alone, and so
// is a folder handed to a composer: the message may stay open in the mail program, unsent,
// after this program has ended. A folder of message folders that is not the user's own,
// writable by no one else, is neither used nor cleared.
#include <QString>
#include <QStringList>

namespace mail {

struct AttachmentCopies {
    QStringList paths; // the copies, in the order of the attachments
    QString error;     // why no copies were made; empty on success
    QString folder;    // the message's folder; empty when none was made
};

// The folder that holds one folder per message; empty without a cache directory.
[[nodiscard]] QString attachmentCopiesDirectory();

// Copies the files into a new folder of their own, each under its own name.
[[nodiscard]] AttachmentCopies copyForComposer(const QStringList& attachments);

// Records that the composer (its process id, which leads a session of its own; 0 when not
// known) has the copies of `folder` (platform/win/HandedFolder.h): the folder stays while
// that composer, or a mail program it started in its session, runs, and this program's end
// leaves one whose composer had already ended, handing the message on, to the next start.
void markHandedOver(const QString& folder, qint64 composerPid);

// Removes the message folders of this program that no composer has, and those of programs
// that have ended, unless a composer that still runs has them.
void clearAttachmentCopies();

} // namespace mail

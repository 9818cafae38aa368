#pragma once
// Copies of the attachments a message hands to the desktop's composer. The composer reads
// its attachments whenever it likes (often only when the user presses Send), long after
// the hand-off returned and the caller deleted or replaced its own file; so it gets copies
// of its own in a folder made for the one message under the cache directory (the machine
// setting "CacheRes"). The folders go when the program starts again and when it ends
// (clearAttachmentCopies); the folder of a program that still runs is left alone.
#include <QString>
#include <QStringList>

namespace mail {

struct AttachmentCopies {
    QStringList paths; // the copies, in the order of the attachments
    QString error;     // why no copies were made; empty on success
};

// The folder that holds one folder per message; empty without a cache directory.
[[nodiscard]] QString attachmentCopiesDirectory();

// Copies the files into a new folder of their own, each under its own name.
[[nodiscard]] AttachmentCopies copyForComposer(const QStringList& attachments);

// Removes the message folders of this program and of programs that have ended.
void clearAttachmentCopies();

} // namespace mail

#pragma once
// A folder of this program's whose files were given to another program: a PDF version to
// the reader, the copies of a mail's attachments to the desktop's mail program. The other
// program reads them when it likes (a reader prints or saves a copy of the document it
// shows, a mail program attaches when the user presses Send), often after this program has
// ended; so a clean-up that would delete the folder asks first whether its receiver still
// runs. Every clean-up of a folder that is handed over goes through these questions.
//
// The receivers are written into the folder itself (the file ".handed-to", one line per
// receiver: its process id, its start time and the session it leads), so that a later start
// of any program sweeping the folders of ended programs can ask as well. A receiver is the
// same process only while its start time is the same, so a process id taken again by
// another program does not keep the folder; one that leads a session of its own (a reader
// started through an opener that has since ended) runs while any process of that session
// does.
#include <sys/types.h>

#include <string>

namespace win {

// Records that `receiver` (0 when not known: a launcher that handed the files on and ended)
// was given files of `folder`, a folder that is this program's alone. `session`: the session
// the receiver leads, which counts while any of its processes runs; -1 to take the
// receiver's own session when it is not this program's, 0 for none.
void recordHandOver(const std::string& folder, pid_t receiver, pid_t session = -1);

// Whether the end of the program that made `folder` must leave it: a receiver still runs,
// or one was not known or had already ended when it was given the files (a launcher that
// may have handed them to a program outside its session, such as a mail program that ran
// before): the next start's sweep then takes the folder.
[[nodiscard]] bool keptAtOwnEnd(const std::string& folder);

// Whether a sweep of the folders of ended programs must leave `folder`: a receiver still
// runs.
[[nodiscard]] bool keptBySweep(const std::string& folder);

} // namespace win

#pragma once
// The one runner of long work started from a window: work that waits on the server, a file or
// a printer for more than a moment (an export, a print, Print Version, an import, a PDF
// download, a long list). While a LongAction lives, the windows stay alive (their events run,
// they repaint), a small window shows what the work has done so far in what it is made of
// ("Page 12", "Version 2 of 5") with a Cancel button, and Exit cancels.
//
// How the work runs: on the window's thread, as before. The library's connections are
// blocking sockets used by one thread at a time, and the viewer draws, asks its questions and
// fires its events on the window's thread, so a worker thread owning the connection for the
// run would have every call of the viewer and of the window's objects cross threads. Instead,
// while the work waits in a socket call, the thread's blocking hook (platform/win
// BlockingHook.h) runs the windows' events in slices, and the work lets them in between its
// own steps (step()).
//
// Events are let in, not commands: input meant for a window that was open when the work
// began is held back (no second command may start on a connection the work is using), while
// the runner's own window and the boxes and dialogs the work opens take theirs. A window of
// before that is closed meanwhile (Exit, the main window's close button) cancels the work and
// is closed again once the work has ended.
//
// A Cancel asks the work to stop (the callbacks given to onCancel run once); the work stops
// at its next step, abandons everything it began (the user's file as it was, no document
// printed) and its caller says in one box that it was cancelled.
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace desk {

class LongAction {
public:
    // Whether the work can stop part-way: work that cannot (a download the library gives no
    // way to end) offers no Cancel, rather than one that does nothing.
    enum class Cancel { Offered, NotOffered };

    // `caption`: what the work is ("Exporting the report"), the runner window's title line.
    LongAction(QWidget* owner, const QString& caption, Cancel offered = Cancel::Offered);
    ~LongAction();
    LongAction(const LongAction&) = delete;
    LongAction& operator=(const LongAction&) = delete;

    // What the work has done so far.
    void setProgress(const QString& text);
    // Read at most a few times a second while the work waits, for work whose progress is
    // known only to what runs it (a viewer's page).
    void setProgressSource(std::function<QString()> source);
    // Runs when the user cancels; at once when already cancelled.
    void onCancel(std::function<void()> cancel);
    // The user's Cancel (the button, closing the runner window, Exit).
    void cancel();
    [[nodiscard]] bool cancelled() const;
    // The work shows in `window`, a window of the caller's with its own Cancel, in place of
    // the runner's: its input is let in, and the runner's window is not shown.
    void showIn(QWidget* window);
    // Lets the windows' events in between two steps of the work.
    void step();

    // Between two items of a walk of many (the rows of a list, the values of an index), read
    // fast one after another: the running work shows `done` items of `what` ("Values read")
    // and lets the windows' events in, both a few times a second rather than at every item,
    // and the answer is whether the walk goes on (false once the user cancelled). With no
    // work running the walk simply goes on.
    [[nodiscard]] static bool carryOn(const QString& what, qsizetype done);

    // The runner of the work running now on this thread; null when none is.
    [[nodiscard]] static LongAction* running();
    // The runner's window, for tests and the runner itself; null before it is made.
    [[nodiscard]] QWidget* window() const;

    class Private;

private:
    std::unique_ptr<Private> d_;
};

} // namespace desk

#pragma once
// Starting programs and opening documents with their associated program. A program is
// always started with an argument list, never through a shell command line, so a file
// name or a setting can never become a command.
#include "platform/ui/Service.h"

#include <QString>
#include <QStringList>

namespace ui {

class ProcessLauncher : public Service<ProcessLauncher> {
public:
    // Starts `program` detached; false when it cannot be started. `pid` may be null.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              qint64* pid) = 0;
    // Opens a document with `opener` (the desktop's "xdg-open" when empty), the absolute
    // path its one argument. Without `exitStatus` the opener starts detached; with it the
    // call waits for the opener to end and gives its exit status, or 0 when it is still
    // running after a few seconds (an opener that stays in front with the document). False
    // when it cannot be started or crashed. A waited-for opener starts a session of its own,
    // which the programs it starts stay in after it ended: `pid` (may be null) receives its
    // process id, which is that session's.
    virtual bool openDocument(const QString& opener, const QString& path, int* exitStatus,
                              qint64* pid) = 0;
};
template <> ServiceSlot<ProcessLauncher>& Service<ProcessLauncher>::slot();

bool startProgram(const QString& program, const QStringList& arguments, qint64* pid = nullptr);
bool openDocument(const QString& path, const QString& opener = QString(), int* exitStatus = nullptr,
                  qint64* pid = nullptr);

} // namespace ui

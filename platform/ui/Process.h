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
    // Opens a document with the desktop's associated program ("xdg-open").
    virtual bool openDocument(const QString& path) = 0;
};
template <> ServiceSlot<ProcessLauncher>& Service<ProcessLauncher>::slot();

bool startProgram(const QString& program, const QStringList& arguments, qint64* pid = nullptr);
bool openDocument(const QString& path);

} // namespace ui

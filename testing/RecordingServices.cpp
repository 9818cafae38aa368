/*
 * Logs each program start or document opening and answers with the values the test has set.
 */
#include "testing/RecordingServices.h"

namespace qvtest {

bool RecordingLauncher::startProgram(const QString& program, const QStringList& arguments,
                                     qint64* pid)
{
    starts_.push_back({program, arguments});
    // A false result gives pid 0 even after setPid; otherwise the set pid, or 4242 without one.
    if (pid) *pid = result_ ? pid_.value_or(4242) : 0;
    return result_;
}

bool RecordingLauncher::openDocument(const QString& opener, const QString& path, int* exitStatus,
                                     qint64* pid)
{
    if (pid) *pid = result_ ? pid_.value_or(0) : 0;
    starts_.push_back({opener, {path}});
    if (exitStatus) *exitStatus = exitStatus_;
    return result_;
}

} // namespace qvtest

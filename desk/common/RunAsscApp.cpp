/*
 * Runs the machine's document opener and translates its exit status into a shell result code. Both
 * open functions share openWith and differ only in whether the opener's process id is handed back.
 * A caller tests the code with succeeded and, on failure, builds its box from ErrorTitle and
 * ShellErrorText.
 */
#include "desk/common/RunAsscApp.h"

#include "desk/common/Registry.h"
#include "platform/ui/Process.h"

namespace desk::RunAsscApp {

namespace {

std::int32_t openWith(const QString& path, qint64* openerPid)
{
    int status = 0;
    // An opener that gave no status yields 0, the same code as an exit status not listed below, so
    // a caller cannot tell the two apart.
    if (!ui::openDocument(path, Registry::GetDocumentOpener(), &status, openerPid)) return 0;
    switch (status) {
    case 0: return kOpened;
    case 2: return 2;
    case 3: return 31;
    default: return 0;
    }
}

} // namespace

std::int32_t OpenDocument(const QString& path)
{
    return openWith(path, nullptr);
}

std::int32_t OpenDocumentAndWait(const QString& path, qint64* openerPid)
{
    // Set before the call, so that the caller finds 0 and not a leftover number when no process id
    // is filled in.
    if (openerPid) *openerPid = 0;
    return openWith(path, openerPid);
}

QString ShellErrorText(std::int32_t code)
{
    // Of the failures openWith returns, 2 and 31 have their own text, while 0 falls to the
    // default.
    switch (code) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 5: return QStringLiteral("Access denied");
    case 8: return QStringLiteral("Out of memory");
    case 11: return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26: return QStringLiteral("A sharing violation occurred");
    case 27: return QStringLiteral("Incomplete or invalid file association");
    case 28: return QStringLiteral("DDE Time out");
    case 29: return QStringLiteral("DDE transaction failed");
    case 30: return QStringLiteral("DDE busy");
    case 31: return QStringLiteral("No association for file extension");
    case 32: return QStringLiteral("DLL not found");
    default: return QStringLiteral("Unknown error");
    }
}

QString ErrorTitle(std::int32_t code)
{
    return QStringLiteral("Run Associated Application Error: ") + QString::number(code);
}

} // namespace desk::RunAsscApp

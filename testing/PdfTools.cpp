/*
 * Runs the poppler command-line tools as child processes and picks the answers out of their
 * standard output.
 */
#include "testing/PdfTools.h"

#include <QProcess>
#include <QRegularExpression>

namespace qvtest {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started, takes over 30 seconds, crashes or exits with an error
    // gives an empty string, which pdfPageCount turns into -1.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

int pdfPageCount(const QString& path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pdfText(const QString& path)
{
    // The final "-" sends the text to standard output, where run() reads it.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

} // namespace qvtest

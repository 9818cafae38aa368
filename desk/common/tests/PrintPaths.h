#pragma once
// Every source that runs a print job, with the row of a print-job table that prints through
// it with an end that fails: the report window's table (desk/reportwin/tests/PrintJobTableTest)
// and the main window's (desk/mainwin/tests/PrintJobTableTest). The report window's table
// scans desk/ and lens/ for print jobs: a source without an entry here fails it, and each
// table fails on an entry of its own without a row. Beside the list, what the two tables
// share: their rows' names and the check of a row.
#include "desk/common/tests/TablePlaces.h"
#include "platform/ui/MessageBox.h"
#include "testing/RecordingPrinter.h"
#include "testing/ScriptedMessageBoxes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace desk::test {

// The tables are "reportwin" and "mainwin".
inline constexpr TablePlace kPrintPaths[] = {
    {"desk/mainwin/PrintList.cpp", "mainwin", "Print List"},
    {"desk/reportwin/frmAnnotationLst.cpp", "reportwin", "note list"},
    {"desk/reportwin/ReportPrinting.cpp", "reportwin", "report page"},
    {"desk/reportwin/ReportPrinting.cpp", "reportwin", "report pages"},
    {"desk/reportwin/frmPrintBatchMainLogic.cpp", "reportwin", "print version"},
    // The viewer control runs the jobs of the report window's Print and of Print Version.
    {"lens/CQvLensDocPrint.cpp", "reportwin", "report page"},
    {"lens/CQvLensDocPrint.cpp", "reportwin", "report pages"},
    {"lens/CQvLensDocPrint.cpp", "reportwin", "print version"},
    // The start and the end every desk print job goes through.
    {"desk/common/PrintJobEnd.cpp", "mainwin", "Print List"},
    {"desk/common/PrintJobEnd.cpp", "reportwin", "note list"},
};

// The program's sources (.cpp, tests left out) below the `folders` of the repository at
// `root` whose text `matches`, each from the root.
template <class Matches>
QStringList sourcesWhere(const QString& root, std::initializer_list<const char*> folders,
                         Matches matches)
{
    QStringList found;
    for (const char* folder : folders) {
        QDirIterator files(root + u'/' + QLatin1String(folder), {QStringLiteral("*.cpp")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString relative = path.mid(root.size() + 1);
            if (relative.contains(QStringLiteral("/tests/"))) continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << "cannot read " << path.toStdString();
                continue;
            }
            if (matches(QString::fromUtf8(file.readAll()))) found << relative;
        }
    }
    return found;
}

// Prints through a row's path on a printer whose next end of a document fails: the job
// reaches its end, and the last box says `expected`.
template <class Print>
void expectAFailedEndShown(qvtest::RecordingPrinter& printer, qvtest::ScriptedMessageBoxes& boxes,
                           const char* expected, Print print)
{
    constexpr unsigned long kEndRefused = 112;
    printer.context().failNextEndDoc(kEndRefused);
    boxes.answer(ui::vbOK);
    print();
    const auto& calls = printer.context().calls();
    ASSERT_NE(std::find(calls.begin(), calls.end(), std::string("EndDoc")), calls.end())
        << "the job did not reach its end";
    ASSERT_FALSE(boxes.boxes().empty()) << "nothing was shown";
    EXPECT_EQ(boxes.boxes().back().text, QString::fromLatin1(expected));
}

} // namespace desk::test

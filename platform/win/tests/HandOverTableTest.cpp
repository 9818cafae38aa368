// Every place where the program starts another program, and so may hand it a file, has a
// row here: what it hands over and what keeps that file for the other program. A file of the
// program's own folders that another program reads whenever it likes (a reader, a mail
// program) is recorded as handed over (HandedFolder.h), so that no clean-up deletes it
// under that program; a file the user named is the user's and no clean-up touches it; a
// hand-off that copies gives the other program a file of its own. A start found without a
// row fails, and so does a row whose guard its file no longer calls.
#include "platform/win/tests/ProgramSources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

struct HandOverRow {
    const char* handsOver;
    const char* guard; // a call the file must make for its hand-over to be kept; "" for none
};

// By file and the start it makes.
const std::map<std::pair<std::string, std::string>, HandOverRow>& handOvers()
{
    static const std::map<std::pair<std::string, std::string>, HandOverRow> rows{
        {{"desk/reportwin/ReportPdf.cpp", "startProgram"},
         {"a PDF version of the program's cache folder, to the configured reader, which "
          "outlives the program",
          "HandCacheFileTo"}},
        {{"desk/reportwin/ReportPdf.cpp", "OpenDocumentAndWait"},
         {"the same, to the reader the desktop's opener starts in a session of its own",
          "HandCacheFileTo"}},
        {{"desk/reportwin/frmPrintBatchMainLogic.cpp", "startProgram"},
         {"a PDF version of the program's cache folder, to the reader that prints it",
          "HandCacheFileTo"}},
        {{"desk/export/frmExportLogic.cpp", "startProgram"},
         {"the export file the user named: the user's, no clean-up deletes it", ""}},
        {{"desk/export/frmExportLogic.cpp", "OpenDocument"},
         {"the export file the user named: the user's, no clean-up deletes it", ""}},
        {{"desk/common/AboutTexts.cpp", "startProgram"},
         {"nothing: the system information program", ""}},
        {{"desk/common/RunAsscApp.cpp", "openDocument"},
         {"the opener helper: its callers have their rows", ""}},
        {{"desk/common/RunAsscApp.cpp", "OpenDocument"}, {"the opener helper", ""}},
        {{"desk/common/RunAsscApp.cpp", "OpenDocumentAndWait"}, {"the opener helper", ""}},
        {{"desk/common/RunAsscApp.h", "OpenDocument"}, {"its declaration", ""}},
        {{"desk/common/RunAsscApp.h", "OpenDocumentAndWait"}, {"its declaration", ""}},
        {{"desk/search/MailSelectedVersions.cpp", "sendMail"},
         {"the e-mail files, which the mail hand-off copies for the mail program before the "
          "caller deletes them",
          ""}},
        {{"components/postrix/QVEmail.cpp", "sendMail"},
         {"the attachment (named, or downloaded into the send's folder), which the mail "
          "hand-off copies for the mail program before the send's folder goes",
          ""}},
        {{"platform/mail/MailHandOff.cpp", "sendMail"},
         {"the mail hand-off: copies in a folder of the message's own", "copyForComposer"}},
        {{"platform/mail/MailHandOff.cpp", "composeInDesktopClient"},
         {"the copies' folder, to the desktop's mail program, which outlives the program",
          "markHandedOver"}},
        {{"platform/mail/MailHandOff.cpp", "sendBySendmail"},
         {"nothing: the message's bytes on the standard input", ""}},
        {{"platform/mail/MailHandOff.h", "sendMail"}, {"its declaration", ""}},
        {{"platform/mail/MailCommand.h", "composeInDesktopClient"}, {"its declaration", ""}},
        {{"platform/mail/MailCommand.h", "sendBySendmail"}, {"its declaration", ""}},
        {{"platform/mail/MailCommand.cpp", "composeInDesktopClient"},
         {"the composer starter: its caller has the row; the composer leads a session of its "
          "own, which the record names, so that a mail program it starts keeps the copies",
          "setsid"}},
        {{"platform/mail/MailCommand.cpp", "sendBySendmail"},
         {"nothing: the message's bytes on the standard input", ""}},
        {{"platform/mail/MailCommand.cpp", "QProcess"},
         {"the composer and sendmail processes of the two rows above", ""}},
        {{"platform/ui/Process.h", "startProgram"}, {"the launcher's declaration", ""}},
        {{"platform/ui/Process.h", "openDocument"}, {"the launcher's declaration", ""}},
        {{"platform/ui/Process.cpp", "startProgram"}, {"the launcher: its callers have rows", ""}},
        {{"platform/ui/Process.cpp", "openDocument"},
         {"the launcher: its callers have rows; the opener leads a session of its own, which "
          "the record names, so that the reader it starts keeps the file",
          "setsid"}},
        {{"platform/ui/Process.cpp", "startDetached"}, {"the launcher itself", ""}},
        {{"platform/ui/Process.cpp", "QProcess"}, {"the launcher itself", ""}},
        {{"base/SpawnProgram.h", "SpawnProgram"}, {"its declaration", ""}},
        {{"base/SpawnProgram.cpp", "SpawnProgram"}, {"the spawner: its callers have rows", ""}},
        {{"base/SpawnProgram.cpp", "posix_spawn"}, {"the spawner itself", ""}},
        {{"base/CRunProgram.cpp", "SpawnProgram"},
         {"nothing: a program with its command-line options", ""}},
        {{"base/CGeneralUtility.cpp", "SpawnProgram"},
         {"nothing: a service program with its options", ""}},
        {{"platform/svc/ServiceManager.cpp", "posix_spawn"},
         {"nothing: a service program with its arguments", ""}},
    };
    return rows;
}

// Every clean-up that deletes folders handed to another program asks first.
const std::map<std::string, std::set<std::string>>& cleanUps()
{
    static const std::map<std::string, std::set<std::string>> rows{
        {"platform/win/ProgramCacheFolder.cpp", {"keptAtOwnEnd", "keptBySweep"}},
        {"platform/mail/AttachmentCopies.cpp", {"keptAtOwnEnd", "keptBySweep"}},
    };
    return rows;
}

TEST(HandOverTable, EveryStartOfAnotherProgramHasARowAndItsGuard)
{
    const fs::path root = QV_SOURCE_DIR;
    static const std::regex start(
        R"(\b(startProgram|openDocument|OpenDocument|OpenDocumentAndWait|sendMail|)"
        R"(composeInDesktopClient|sendBySendmail|startDetached|SpawnProgram|posix_spawnp?|)"
        R"(exec[lv]p?e?|fork)\s*\(|\b(QProcess|QDesktopServices)\b|(?:std::|[^:\w.>])(system|popen)\s*\()");
    std::set<std::pair<std::string, std::string>> found;
    for (const qvtest::ProgramSource& source : qvtest::programSources(root)) {
        const std::string& file = source.relative;
        const std::string& code = source.code;
        // The print devices open documents of their own, which are no programs.
        if (file.starts_with("platform/gdi/")) continue;
        for (std::sregex_iterator m(code.begin(), code.end(), start), end; m != end; ++m) {
            const std::string call = (*m)[1].matched   ? (*m)[1].str()
                                     : (*m)[2].matched ? (*m)[2].str()
                                                       : (*m)[3].str();
            found.insert({file, call});
            const auto row = handOvers().find({file, call});
            EXPECT_NE(row, handOvers().end())
                << file << " starts another program (" << call
                << "): give it a row saying what it hands over and what keeps that file "
                   "for the other program";
            if (row == handOvers().end() || !*row->second.guard) continue;
            EXPECT_NE(code.find(std::string(row->second.guard) + "("), std::string::npos)
                << file << " hands over " << row->second.handsOver << " without "
                << row->second.guard;
        }
    }
    for (const auto& [place, row] : handOvers())
        EXPECT_TRUE(found.contains(place))
            << place.first << " no longer makes " << place.second << " (" << row.handsOver << ")";
    for (const auto& [file, questions] : cleanUps()) {
        const std::string code = qvtest::withoutComments(qvtest::readSource(root / file));
        for (const std::string& question : questions)
            EXPECT_NE(code.find(question + "("), std::string::npos)
                << file << " deletes handed folders without asking " << question;
    }
}

} // namespace

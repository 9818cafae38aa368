// The by-name file calls the build cannot refuse: Qt's and the standard library's, which
// open, remove or make a file inside their own libraries where no declaration of ours can
// stand in front of them, and the system's *at calls given AT_FDCWD, which take a whole name
// as the ones refused do. Every program source that makes one has a row saying why the name
// is no user's, setting's or shared one; anything else goes through win::UserPath.
#include "platform/win/tests/ProgramSources.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

const std::map<std::string, std::string>& rows()
{
    static const std::map<std::string, std::string> table{
        {"components/postrix/DownloadFolder.cpp",
         "removes the send's own download folder, made new (mkdtemp) in the temp directory"},
        {"platform/mail/AttachmentCopies.cpp",
         "copies into and removes the message folders made new (mkdtemp) in a folder of "
         "message folders used only when it is the user's alone"},
        {"platform/win/ProgramCacheFolder.cpp",
         "removes the program's own folders below the cache directory, made new (mkdtemp) and "
         "taken only when the user's own"},
        {"platform/ui/ImageList.cpp",
         "asks for a picture among Qt's resources (\":/...\"), no file"},
    };
    return table;
}

} // namespace

TEST(ByNameLibraryCallsTable, EveryCallNoDeclarationCanRefuseHasARow)
{
    static const std::regex call(
        R"(QFile::(remove|rename|copy|link|exists|resize|setPermissions|moveToTrash)\s*\(|)"
        R"(\bQFile\s+\w+\s*\(\s*[^)\s]|\.setFileName\s*\(|QSaveFile|QTemporaryFile|)"
        R"(\.(mkpath|removeRecursively)\s*\(|)"
        R"(\b(std::filesystem|fs)::(remove|remove_all|rename|create_directory|create_directories|)"
        R"(copy|copy_file|resize_file|permissions|create_symlink|create_hard_link)\s*\(|)"
        R"(AT_FDCWD)");
    std::set<std::string> found;
    for (const qvtest::ProgramSource& source : qvtest::programSources(QV_SOURCE_DIR)) {
        if (!std::regex_search(source.code, call)) continue;
        found.insert(source.relative);
        EXPECT_TRUE(rows().contains(source.relative))
            << source.relative << " opens, makes or removes a file by its whole name through "
            << "a library call the build cannot refuse: go through win::UserPath, or give it a "
            << "row saying why the name is the program's own";
    }
    for (const auto& [file, why] : rows())
        EXPECT_TRUE(found.contains(file)) << file << " no longer makes such a call: " << why;
}

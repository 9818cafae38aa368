#include "desk/common/ProgramValues.h"

#include "desk/common/Registry.h"

#include <QDir>

#include <filesystem>
#include <system_error>
#include <vector>

namespace desk::SubMain {

namespace {

bool hasPdfSuffix(const std::string& name)
{
    if (name.size() < 4) return false;
    return QString::fromStdString(name.substr(name.size() - 4))
               .compare(QLatin1String(".pdf"), Qt::CaseInsensitive) == 0;
}

} // namespace

ProgramValues& WritableProgram()
{
    static ProgramValues program;
    return program;
}

const ProgramValues& Program()
{
    return WritableProgram();
}

void ForgetMainWindow()
{
    WritableProgram().MainWindow = nullptr;
}

void ClearPdfCache()
{
    const QString directory = Registry::GetCacheResDir();
    if (directory.isEmpty()) return;
    namespace fs = std::filesystem;
    std::error_code error;
    // The names are listed first and deleted afterwards, so the listing never sees a
    // directory that changes under it.
    std::vector<fs::path> pdfFiles;
    for (fs::directory_iterator it(QDir(directory).filesystemAbsolutePath(), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Hidden entries are not listed; a symbolic link is not an ordinary file, whatever
        // it points at, so neither the link nor its target is touched.
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        if (statusError || !fs::is_regular_file(status)) continue;
        if (name.empty() || name.front() == '.' || !hasPdfSuffix(name)) continue;
        pdfFiles.push_back(it->path());
    }
    for (const fs::path& file : pdfFiles) {
        std::error_code removeError;
        fs::remove(file, removeError); // a file that cannot go stays
    }
}

} // namespace desk::SubMain

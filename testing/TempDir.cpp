/*
 * Makes a uniquely named directory and resolves the names given to its other methods below it,
 * through file().
 */
#include "testing/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace qvtest {

TempDir::TempDir()
{
    // mkdtemp() writes the unique name over the X's in place, so it needs a writable buffer.
    std::string templ = (fs::temp_directory_path() / "qvtest-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

TempDir::~TempDir()
{
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view name) const
{
    return (fs::path(path_) / fs::path(name)).string();
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const
{
    const std::string p = file(name);
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string TempDir::read(std::string_view name) const
{
    // A file that cannot be opened reads as empty.
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::exists(std::string_view name) const
{
    return fs::exists(file(name));
}

} // namespace qvtest

/*
 * Reads what other programs left in files: readRecordFile() gives the raw bytes, and
 * nulSeparated() splits such bytes into a list.
 */
#include "testing/StubRecords.h"

#include <fstream>
#include <iterator>

namespace qvtest {

std::optional<std::string> readRecordFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> nulSeparated(const std::string& text)
{
    std::vector<std::string> list;
    std::size_t start = 0;
    // Empty items are kept; text after the last NUL is dropped.
    for (std::size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1)
        list.push_back(text.substr(start, nul - start));
    return list;
}

} // namespace qvtest

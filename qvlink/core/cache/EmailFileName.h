#pragma once
// The local name of an e-mail attachment that the server built from a page range:
// "<profile>-<version>-<first page>.pdf" or ".txt" inside the cache directory. Each
// request gets a file of its own: two ranges that begin on the same page ("1-2", "1-5"),
// asked for by one caller or by two, get two names ("_1" to "_99" before the extension,
// as PDF files do), so no caller's file is overwritten or deleted through another's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

class CEmailFileName {
public:
    CEmailFileName(std::string directory, std::string profile, std::uint32_t version, bool pdf,
                   std::string_view serverFileName, std::string_view pageRange);

    // The directory joined with the first name no file takes yet, building the name first
    // when needed; nothing when it cannot be built: something other than a directory
    // stands at the directory's path (a missing one is made by the download), the name
    // would not be a plain file name, or all 100 names are taken.
    [[nodiscard]] std::optional<std::string> GetPath();
    [[nodiscard]] std::optional<std::string> GetName();
    // Every name from the one GetPath gives on, in order: another program may take that
    // name while the file is downloaded, and the download then takes the next free one.
    [[nodiscard]] std::vector<std::string> Paths();

    const std::string& ServerFileName() const { return serverFile_; }
    // The leading number of a page range text ("12-15" -> 12), 0 when it has none.
    static std::int32_t LeadingPage(std::string_view pageRange);

private:
    bool build();

    std::string directory_;
    std::string profile_;
    std::uint32_t version_;
    bool pdf_;
    std::int32_t firstPage_;
    std::string serverFile_;
    int attempt_ = 0;
    std::string name_;
};

} // namespace qvlink

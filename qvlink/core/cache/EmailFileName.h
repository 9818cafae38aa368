#pragma once
// The local name of an e-mail attachment that the server built from a page range:
// "<profile>-<version>-<first page>.pdf" or ".txt" inside the cache directory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

class CEmailFileName {
public:
    CEmailFileName(std::string directory, std::string profile, std::uint32_t version, bool pdf,
                   std::string_view serverFileName, std::string_view pageRange);

    // The directory joined with the name, building the name first when needed; nothing
    // when it cannot be built: the directory is missing, the name would not be a plain
    // file name, or a directory of that name is there. A file of that name is replaced
    // by the download.
    [[nodiscard]] std::optional<std::string> GetPath();
    [[nodiscard]] std::optional<std::string> GetName();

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
    std::string name_;
};

} // namespace qvlink

#pragma once
// What the import functions of the server offer: import profiles (which file goes into
// which report profile, and how) and the names of the files waiting to be imported.
#include <string>

namespace testserver {

struct ImportProfile {
    std::string name;     // at most 8 characters
    std::string fileName; // at most 254
    std::string profile;  // the target report profile
    // Source data: "1" EBCDIC, "2" ASCII, "5" PDF digital, "6" PDF scanned; carriage
    // control: "1" PC, "2" machine, "3" ANSI.
    std::string sourceData = "2";
    std::string carriageControl = "1";
    int recordLength = 0;
    int blockLength = 0;
    std::string autoImport = "N";
    // Kept as the administrator stored them.
    int fileDate = 0;
    int fileTime = 0;
    int fileSize = 0;
    bool operator==(const ImportProfile&) const = default;
};

} // namespace testserver

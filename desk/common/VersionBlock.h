#pragma once
// The program's version block: the texts and file version numbers the build gives it.
#include <QString>

#include <cstdint>

namespace desk {

struct VersionBlock {
    QString ProductName;
    QString FileDescription;
    QString LegalCopyright;
    QString Comments;
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Revision = 0;
};

// This program's block; the numbers are the project version of the build.
const VersionBlock& ProgramVersion();

} // namespace desk

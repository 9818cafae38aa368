#pragma once
// What the About box shows, worked out without the box: the title, the version (the first
// item of the setup directory's "release" file, else the version block's), the legal
// notice and the comment; and the start of the system information program.
#include "desk/common/VersionBlock.h"

#include <QString>

namespace desk {

struct AboutTexts {
    QString Title;
    QString Version;
    QString Disclaimer;
    QString Description;
};

// Reads "Setup Files Path" (its box shows when the setting is missing) and the release file.
AboutTexts LoadAboutTexts(const VersionBlock& block);

// The first item of a release file's text: up to the first comma or line end, blanks
// around it dropped, an item in double quotes without its quotes.
QString FirstReleaseItem(const QByteArray& contents);

// Starts the configured system information program by argument list; false when none is
// configured or it cannot be started.
[[nodiscard]] bool StartSystemInformation();

} // namespace desk

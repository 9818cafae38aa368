#pragma once
// Help: the help file path, a command and a context number, as the common dialog
// control hands them to the help system. The help of a file "<dir>/quiv.hlp" is a
// directory of HTML pages beside it, "<dir>/quiv/": "index.html" is the contents and
// "<context>.html" the topic of a context number. Paths may use "\" and may end in
// ">window" (a secondary window name, which is ignored: there is one help window).
// A bare file name is looked for in the directory of the last help file that named one,
// then in the program's directory.
#include "platform/ui/Service.h"

#include <QString>

#include <cstdint>

namespace ui {

constexpr std::int32_t cdlHelpContext = 1;
constexpr std::int32_t cdlHelpQuit = 2;
constexpr std::int32_t cdlHelpContents = 3;
constexpr std::int32_t cdlHelpIndex = 3;
constexpr std::int32_t cdlHelpFinder = 11;

struct HelpRequest {
    QString helpFile;
    std::int32_t command = cdlHelpContents;
    std::int32_t context = 0;
};

class HelpService : public Service<HelpService> {
public:
    virtual void show(const HelpRequest& request) = 0;
};
template <> ServiceSlot<HelpService>& Service<HelpService>::slot();

void showHelp(const HelpRequest& request);

// The help directory of a help file, "" when there is none.
QString helpDirectory(const QString& helpFile);
// The page a request shows: the context's topic, or the contents for a missing topic,
// the contents and finder commands; "" when the help directory or its contents is
// missing, and for cdlHelpQuit.
QString helpPage(const HelpRequest& request);

} // namespace ui

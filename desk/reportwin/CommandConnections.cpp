#include "desk/reportwin/CommandConnections.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace desk {

namespace {

constexpr std::string_view kLocalCommands[] = {
    "mnuFileClose",         "mnuFileExit",          "mnuFilePrintSetup",
    "mnuEditCopy",          "mnuViewFont",          "mnuViewFitToPage",
    "mnuViewToolbar",       "mnuViewBrowseToolbar", "mnuViewDefinitionToolbar",
    "mnuViewExportToolbar", "mnuViewStatusBar",     "mnuViewResetSplitters",
    "mnuHelpContents",      "mnuHelpSearch",        "mnuHelpAbout",
    "mnuPUHorizSplit",      "mnuPUVertSplit",       "Standard.Font",
    "Standard.FitToPage",   "Standard.Help"};

// Read from what each command is handed: the definition's dialogs and its Save and Save As
// get the report profile the logon opened and store it over the logon; Properties reads the
// profile's or the version's record over the logon, by the names the version already holds.
// Every other command asks the version's connection for pages, indexes, notes or templates.
constexpr std::string_view kLogonCommands[] = {"mnuFileSave", "mnuFileSaveAs", "mnuFileProperties"};

// The definition's menus, pop-ups and buttons, each named with one of these beginnings.
constexpr std::string_view kDefinitionPrefixes[] = {"mnuDef", "mnuPopupDef", "mnuPopupRptDef",
                                                    "btn"};

template <std::size_t N> bool listed(const std::string_view (&names)[N], std::string_view name)
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

} // namespace

CommandNeeds commandNeeds(const QString& name)
{
    const std::string latin = name.toStdString();
    if (listed(kLocalCommands, latin)) return CommandNeeds::Nothing;
    if (listed(kLogonCommands, latin)) return CommandNeeds::Logon;
    // The Go To button pages the version, as the Edit menu's Go To Page does.
    if (latin != "btnGoTo" &&
        std::any_of(std::begin(kDefinitionPrefixes), std::end(kDefinitionPrefixes),
                    [&](std::string_view prefix) { return latin.starts_with(prefix); }))
        return CommandNeeds::Logon;
    return CommandNeeds::Version;
}

bool offeredOver(const QString& name, bool logonLost, bool versionLost)
{
    switch (commandNeeds(name)) {
    case CommandNeeds::Nothing: return true;
    case CommandNeeds::Logon: return !logonLost;
    case CommandNeeds::Version: return !logonLost && !versionLost;
    }
    return false;
}

} // namespace desk

/*
 * Ties rights on a report version to the menu items, toolbar buttons and window-made reads that
 * need them. The small arrays come before the table because its rows only view them through spans;
 * as constants at namespace scope they last as long as the program, so a span handed out stays
 * valid. rightNeeds gives out the whole table, while rightFor searches the same rows the other
 * way, from a read to its right. A compile-time check confirms that both reads have a row.
 */
#include "desk/reportwin/RightCommands.h"

#include <algorithm>
#include <cstdlib>

namespace desk {

namespace {

constexpr DeniedButton kEmailButtons[] = {{"Standard", "Email", "Send As Email Disabled"}};
constexpr const char* kPrint[] = {"mnuFilePrint", "mnuFilePrintSetup"};
constexpr DeniedButton kPrintButtons[] = {{"Standard", "Print", "Print Report Page(s) Disabled"}};
constexpr const char* kExport[] = {"mnuExportExportData"};
constexpr DeniedButton kExportButtons[] = {{"Standard", "RunExport", "Run Export Disabled"},
                                           {"Export", "RunExport", "Run Export Disabled"}};
// The items under Maintain go with it: keys and a host's call reach an item whatever its
// parent shows.
constexpr const char* kTemplates[] = {"mnuExportNewTemplate",      "mnuExportMaintain",
                                      "mnuExportMaintainUserList", "mnuExportMaintainTemplates",
                                      "mnuExportResetTemplate",    "cbExportMode",
                                      "mnuViewExportFields"};
constexpr DeniedButton kTemplateButtons[] = {
    {"Export", "NewExportTemplate", "New Export Template Disabled"}, {"Export", "Reset", nullptr}};
constexpr const char* kViewNotes[] = {"mnuViewAnnotations", "mnuEditGotoAnnotation"};
constexpr OwnRead kViewNoteReads[] = {OwnRead::PageNote, OwnRead::NotedPages};
constexpr const char* kUpdateNotes[] = {"mnuEditAnnotation"};
constexpr DeniedButton kUpdateNoteButtons[] = {
    {"Standard", "Annotation", "Add a Note to Current Page Disabled"}};
constexpr const char* kDeleteNotes[] = {"mnuEditDeleteAnnotation"};
constexpr const char* kOverlay[] = {"mnuViewOverlay"};

// The fields go by position: right, commands, buttons, reads, then the item to uncheck. An empty
// {} is an empty span, so a loop over it does nothing, and a row that leaves out the last field
// gets null there.
constexpr RightNeeds kNeeds[] = {
    {VersionRight::Email, {}, kEmailButtons, {}},
    {VersionRight::Print, kPrint, kPrintButtons, {}},
    {VersionRight::Export, kExport, kExportButtons, {}},
    {VersionRight::ExportTemplate, kTemplates, kTemplateButtons, {}},
    {VersionRight::ViewAnnotations, kViewNotes, {}, kViewNoteReads, "mnuViewAnnotations"},
    {VersionRight::UpdateAnnotations, kUpdateNotes, kUpdateNoteButtons, {}},
    {VersionRight::DeleteAnnotations, kDeleteNotes, {}, {}},
    {VersionRight::Overlay, kOverlay, {}, {}, "mnuViewOverlay"},
};

constexpr bool hasRow(OwnRead read)
{
    for (const RightNeeds& needs : kNeeds)
        if (std::ranges::find(needs.reads, read) != needs.reads.end()) return true;
    return false;
}
// Every read has its row: one added without it does not build.
static_assert(hasRow(OwnRead::PageNote) && hasRow(OwnRead::NotedPages));

} // namespace

std::span<const RightNeeds> rightNeeds()
{
    return kNeeds;
}

// The first row that lists the read decides, so a read belongs in one row only; PageNote and
// NotedPages both lead to ViewAnnotations.
VersionRight rightFor(OwnRead read)
{
    for (const RightNeeds& needs : kNeeds)
        if (std::ranges::find(needs.reads, read) != needs.reads.end()) return needs.right;
    std::abort(); // every read has its row, checked as this file builds
}

} // namespace desk

/*
 * Builds the report window's menus from one table and lists the same table's items with whether
 * each has a Click. The order of the rows is the structure: an item belongs to the last top-level
 * menu above it, a submenu's item to the last ordinary item above it. Marks in the names steer
 * both functions and are stripped before a name is handed on, so a new mark has to be handled in
 * both. After the menus are built, some are hidden and some items checked by name, and those names
 * must match the table's.
 */
#include "desk/reportwin/ReportViewMenus.h"

#include "platform/ui/Menu.h"

#include <QKeySequence>

namespace desk {

namespace {

// Menus: name and caption, with "+" before a top-level menu and "*" after the name of
// an item that has a Click (the viewer pop-up's other items have none, see CommandGate).
struct MenuSpec {
    // A leading ">" puts the item into the submenu of the nearest item above it that has no such
    // mark.
    const char* name;
    // A caption of "-" alone marks a separator bar, which reportViewMenuItems leaves out. An "&"
    // stands before the letter that picks the item from the keyboard.
    const char* caption;
    // The key that triggers the item, in the text form QKeySequence reads; null for none.
    const char* shortcut = nullptr;
    // A key the window handles itself (the viewer's paging keys), only shown in the menu.
    const char* keyShown = nullptr;
};
// The first row must be a top-level one, since the items after it need a menu to go into. A ">"
// row likewise needs an ordinary item before it in its own menu.
const MenuSpec kMenus[] = {
    {"+mnuFile", "&File"},
    {"mnuFileClose*", "&Close"},
    {"mnuFileBar1", "-"},
    {"mnuFileSave*", "&Save"},
    {"mnuFileSaveAs*", "Save &As..."},
    {"mnuFileBar2", "-"},
    {"mnuFileProperties*", "Propert&ies"},
    {"mnuFileBar3", "-"},
    {"mnuFilePrint*", "&Print...", "Ctrl+P"},
    {"mnuFilePrintSetup*", "Printer Set&up..."},
    {"mnuFileBar4", "-"},
    {"mnuFileExit*", "E&xit Quivra"},
    {"+mnuEdit", "&Edit"},
    {"mnuEditCopy*", "&Copy", "Ctrl+C"},
    {"mnuEditAnnotationBar", "-"},
    {"mnuEditAnnotation*", "&Edit Annotation"},
    {"mnuEditDeleteAnnotation*", "&Delete Annotation"},
    {"mnuEditBar2", "-"},
    {"mnuEditGotoPage*", "&Go To Page"},
    {"mnuEditGotoAnnotation*", "Go To &Annotation"},
    {"mnuEditGotoFirst*", "Go To &First", nullptr, "Ctrl+PgUp"},
    {"mnuEditGotoNext*", "Go To &Next", nullptr, "PgDown"},
    {"mnuEditGotoPrev*", "Go To &Prev", nullptr, "PgUp"},
    {"mnuEditGotoLast*", "Go To &Last", nullptr, "Ctrl+PgDown"},
    {"mnuEditBar3", "-"},
    {"mnuEditFind*", "Find", "Ctrl+F"},
    {"mnuEditFindNext*", "Find Next", "F3"},
    {"mnuEditFindPrevious*", "Find Previous", "Shift+F3"},
    {"mnuEditBrowse*", "&Browse Index Filter"},
    {"mnuEditIndexFilter*", "Edit &Index Filters"},
    {"+mnuView", "&View"},
    {"mnuViewFont*", "&Font"},
    {"mnuViewFitToPage*", "Fit &To Page"},
    {"mnuViewBar1", "-"},
    {"mnuViewAnnotations*", "&Annotations"},
    {"mnuViewOverlay*", "Form &Overlay"},
    {"mnuViewReportFields*", "&Report Fields"},
    {"mnuViewIndexFields*", "&Index Fields"},
    {"mnuViewExportFields*", "&Export Fields"},
    {"mnuViewBar2", "-"},
    {"mnuViewToolbar*", "Standard &Toolbar"},
    {"mnuViewBrowseToolbar*", "&Browse Toolbar"},
    {"mnuViewDefinitionToolbar*", "&Definition Toolbar"},
    {"mnuViewExportToolbar*", "E&xport Toolbar"},
    {"mnuViewStatusBar*", "Status Bar"},
    {"mnuViewBar3", "-"},
    {"mnuViewResetSplitters*", "Reset &Splitters"},
    {"+mnuDefinition", "&Definition"},
    {"mnuDefArchive*", "&Archive Information..."},
    {"mnuDefReportID*", "Re&port Identifiers..."},
    {"mnuDefInfoFields*", "Report I&nformation..."},
    {"mnuDefHeaderFooter*", "&Header/Footer..."},
    {"mnuDefIndexes*", "&Indexes..."},
    {"mnuDefFormOverlay*", "Form &Overlay..."},
    {"mnuDefBar1", "-"},
    {"mnuDefAddReportID*", "Add Report &Identifier"},
    {"mnuDefAddInfo1*", "Add Report Info Field &1"},
    {"mnuDefAddInfo2*", "Add Report Info Field &2"},
    {"mnuDefAddIndexField*", "Add Index &Field"},
    {"mnuDefAddIndexTest*", "Add Index &Test"},
    {"mnuDefBar2", "-"},
    {"mnuDefResizeForm*", "Re&size Form Overlay"},
    {"+mnuExport", "E&xport"},
    {"mnuExportNewTemplate*", "New Template"},
    {"mnuExportEditTemplate*", "Edit Template"},
    {"mnuExportSaveTemplate*", "Save Template"},
    {"mnuExportResetTemplate*", "Reset Template"},
    {"mnuExportBar1", "-"},
    {"mnuExportExportData*", "Export Data"},
    {"mnuExportMaintain*", "Maintain"},
    {">mnuExportMaintainUserList*", "UserList"},
    {">mnuExportMaintainTemplates*", "Templates"},
    {"+mnuHelp", "&Help"},
    {"mnuHelpContents*", "&Contents"},
    {"mnuHelpSearch*", "&Search For Help On..."},
    {"mnuHelpBar1", "-"},
    {"mnuHelpAbout*", "&About Quivra..."},
    {"+mnuViewerPopup", "Viewer Popup"},
    {"mnuPUHorizSplit", "Horiz Split"},
    {"mnuPUVertSplit", "Vert Split"},
    {"mnuPUEditAnnotation", "Edit Annotation"},
    {"mnuPUGotoPage*", "Go To Page"},
    {"mnuPUSearch", "Search"},
    {"mnuIndexMode", "Index Filter"},
    {"+mnuPopupDef", "Popup Field Defininition"},
    {"mnuPopupDefAddReportID*", "Add Report Identifier"},
    {"mnuPopupDefAddInfo1*", "Add Report Info Field 1"},
    {"mnuPopupDefAddInfo2*", "Add Report Info Field 2"},
    {"mnuPopupDefAddIndexField*", "Add Index Field"},
    {"mnuPopupDefAddIndexTest*", "Add Index Test"},
    {"+mnuPopupRptDef", "Popup Report Definition"},
    {"mnuPopupRptDefArchive*", "Archive Information"},
    {"mnuPopupRptDefReportID*", "Report Identifiers"},
    {"mnuPopupRptDefInfoFields*", "Report Information"},
    {"mnuPopupRptDefHeaderFooter*", "Header/Footer"},
    {"mnuPopupRptDefIndexes*", "Indexes"},
    {"mnuPopupRptDefFormOverlay*", "Form Overlay"},
    {"mnuPopupRptDefBar1", "-"},
    {"mnuPopupRptDefResizeForm*", "Resize Form Overlay"},
    {"+mnuPopupExportDefinition", "Popup Export Definition"},
    {"mnuPopupExpDefNewField*", "New Export Field"},
    {"mnuPopupExpDefNewTest*", "New Export Test"},
};

// Built as top-level menus like the others and then hidden, so that they do not stand in the menu
// bar. The names are written without the "+", as the menus know them.
constexpr const char* kPopupMenus[] = {"mnuViewerPopup", "mnuPopupDef", "mnuPopupRptDef",
                                       "mnuPopupExportDefinition"};

// The items that start out checked, named without the "*" they carry in the table.
constexpr const char* kCheckItems[] = {
    "mnuViewAnnotations",   "mnuViewOverlay",  "mnuViewReportFields",  "mnuViewIndexFields",
    "mnuViewExportFields",  "mnuViewToolbar",  "mnuViewBrowseToolbar", "mnuViewDefinitionToolbar",
    "mnuViewExportToolbar", "mnuViewStatusBar"};

} // namespace

// One pass over the table builds everything; hiding and checking come after it, because they look
// up items that must exist by then.
void addReportViewMenus(ui::Menus& menus)
{
    // The menu that ordinary rows are added to, set by each "+" row.
    ui::MenuItem* top = nullptr;
    // The ordinary item added last, which takes the ">" rows that follow it. A "+" row does not
    // reset it.
    ui::MenuItem* last = nullptr;
    for (const MenuSpec& spec : kMenus) {
        QString name = QString::fromLatin1(spec.name);
        const QString caption = QString::fromLatin1(spec.caption);
        // Whether an item has a Click does not matter for building, so the mark simply goes; "+"
        // and ">" stay in front for the tests below.
        name.remove(QLatin1Char('*'));
        if (name.startsWith(QLatin1Char('+'))) {
            top = &menus.addTopLevel(name.mid(1), caption);
            continue;
        }
        const QKeySequence shortcut =
            spec.shortcut ? QKeySequence(QString::fromLatin1(spec.shortcut)) : QKeySequence();
        // Only an ordinary row moves `last` on. After mnuExportMaintain, the UserList row goes
        // into its submenu and leaves `last` where it is, so the Templates row lands beside it and
        // not beneath it.
        ui::MenuItem& item = name.startsWith(QLatin1Char('>'))
                                 ? last->add(name.mid(1), caption, shortcut)
                                 : *(last = &top->add(name, caption, shortcut));
        if (spec.keyShown) item.setKeyShown(QKeySequence(QString::fromLatin1(spec.keyShown)));
    }
    for (const char* popup : kPopupMenus)
        menus.item(QString::fromLatin1(popup)).setVisible(false);
    for (const char* item : kCheckItems)
        menus.item(QString::fromLatin1(item)).setChecked(true);
}

// The items in table order, those of submenus and pop-ups included, under the names
// addReportViewMenus gives them. For example, "mnuPUGotoPage*" is listed as mnuPUGotoPage with a
// Click, and "mnuPUSearch" as itself without one.
std::vector<ReportViewMenuItem> reportViewMenuItems()
{
    std::vector<ReportViewMenuItem> items;
    for (const MenuSpec& spec : kMenus) {
        QString name = QString::fromLatin1(spec.name);
        // Separators are told by their caption, because they have names like any other item.
        if (name.startsWith(QLatin1Char('+')) || QLatin1String(spec.caption) == QLatin1String("-"))
            continue;
        // Must be read before the next line, which strips the mark.
        const bool hasClick = name.endsWith(QLatin1Char('*'));
        // This removes the marks wherever they stand in the name, so a name itself must not
        // contain them.
        name.remove(QLatin1Char('*')).remove(QLatin1Char('>'));
        items.push_back({std::move(name), hasClick});
    }
    return items;
}

} // namespace desk

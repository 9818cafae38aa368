#include "platform/ui/ImageList.h"

#include "platform/ui/ControlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

namespace ui {

namespace {

struct StockEntry {
    const char* key;
    // A freedesktop icon name, or a picture of ours under ":/".
    const char* source;
};

// One picture per key of the program's image lists. The same key means the same
// command or object in every list ("Print", "Help" ...).
constexpr StockEntry kStock[] = {
    // main window toolbar
    {"New", "document-new"},
    {"Open", "document-open"},
    {"Print", "document-print"},
    {"Up1lvl", "go-up"},
    {"Properties", "document-properties"},
    {"SortA", "view-sort-ascending"},
    {"SortD", "view-sort-descending"},
    {"Refresh", "view-refresh"},
    {"Help", "help-contents"},
    // server tree and list
    {"Network", "network-workgroup"},
    {"Server", "network-server"},
    {"AutoLogon", ":/qvui/pictures/autologon.svg"},
    {"AllReports", "folder-documents"},
    {"Group", "folder"},
    {"Profile", "text-x-generic"},
    {"Version", "x-office-document"},
    {"MasterIndexes", "folder-bookmark"},
    {"MasterIndex", "bookmarks"},
    {"ReportProfiles", "folder-templates"},
    {"ReportProfile", "document-properties"},
    {"ImportProfiles", "folder-download"},
    {"ImportProfile", "document-import"},
    {"Users", "system-users"},
    {"User", "im-user"},
    {"Dadmin", ":/qvui/pictures/dadmin.svg"},
    {"Admin", ":/qvui/pictures/admin.svg"},
    {"Security Groups", "security-high"},
    {"Data Access Groups", "folder-locked"},
    {"Data Access Group", "document-encrypted"},
    {"User Access Groups", "user-group-properties"},
    {"User Access Group", "user-properties"},
    // report window toolbars
    {"Font", "preferences-desktop-font"},
    {"FitToPage", "zoom-fit-best"},
    {"Annotation", "view-pim-notes"},
    {"RunExport", "document-export"},
    {"Find", "edit-find"},
    {"FindNext", "go-down-search"},
    {"FindPrev", "go-up-search"},
    {"First", "go-first"},
    {"Previous", "go-previous"},
    {"Next", "go-next"},
    {"Last", "go-last"},
    {"Index Filters", "view-filter"},
    {"PDF Document", "application-pdf"},
    {"Email", "mail-send"},
    {"Clear", "edit-clear"},
    {"Apply", "dialog-ok-apply"},
    {"Text", "text-plain"},
    {"NewExportTemplate", "document-new"},
    {"EditExportTemplate", "document-edit"},
    {"SaveExportTemplate", "document-save"},
    {"Reset", "edit-undo"},
    {"EditExportField", "edit-rename"},
    {"NewExportField", "list-add"},
    {"NewExportTestField", ":/qvui/pictures/testfield.svg"},
    // The export template dialog's buttons that move a field up and down the order.
    {"MoveFieldUp", "go-up"},
    {"MoveFieldDown", "go-down"},
};

// The desktop's theme comes first; Breeze, which the program installs, stands in where
// the desktop names no theme or its theme lacks an icon. Platforms without a desktop
// (offscreen, a bare X server) search no icon folders, so the freedesktop ones are added.
void useInstalledThemeAsFallback()
{
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& dir :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!paths.contains(dir)) paths << dir;
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::themeName().isEmpty())
            QIcon::setThemeName(QStringLiteral("breeze"));
        else
            QIcon::setFallbackThemeName(QStringLiteral("breeze"));
        return true;
    }();
    (void)done;
}

// The file a theme draws an icon with at the list's size, 16 pixels: the themes' layouts
// "<context>/16/<name>" and "16x16/<context>/<name>", SVG before PNG.
QString smallDesignIn(const QString& themeDir, const QString& name)
{
    const QDir theme(themeDir);
    for (const QString& suffix : {QStringLiteral(".svg"), QStringLiteral(".png")})
        for (const QString& first : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString& path : {first + QStringLiteral("/16/"),
                                        QStringLiteral("16x16/") + first + QLatin1Char('/')}) {
                const QString file = theme.filePath(path + name + suffix);
                if (QFileInfo::exists(file)) return file;
            }
        }
    return {};
}

// One picture per key at every size and scale: the theme's 16-pixel design drawn at the
// size asked. A theme picks another design for the larger pixmaps of a HiDPI screen (its
// 32-pixel folders are coloured, the 16-pixel ones are not), so the tree's kinds would look
// alike at scale 2. An icon found in no theme folder is the theme's as it comes.
QIcon themePicture(const QString& name)
{
    for (const QString& themeName :
         {QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")}) {
        if (themeName.isEmpty()) continue;
        for (const QString& base : QIcon::themeSearchPaths()) {
            const QString file = smallDesignIn(base + QLatin1Char('/') + themeName, name);
            if (!file.isEmpty()) return QIcon(file);
        }
    }
    return QIcon::fromTheme(name);
}

} // namespace

QIcon stockPicture(const QString& key)
{
    useInstalledThemeAsFallback();
    for (const StockEntry& entry : kStock) {
        if (key.compare(QLatin1String(entry.key), Qt::CaseInsensitive) != 0) continue;
        const QString source = QLatin1String(entry.source);
        if (source.startsWith(QLatin1Char(':')))
            return QFile::exists(source) ? QIcon(source) : QIcon();
        return themePicture(source);
    }
    return {};
}

ImageList ImageList::stock(std::initializer_list<const char*> keys)
{
    ImageList list;
    for (const char* key : keys) {
        const QIcon picture = stockPicture(QLatin1String(key));
        if (picture.isNull()) raiseControlError(kElementNotFound);
        list.add(QLatin1String(key), picture);
    }
    return list;
}

void ImageList::add(const QString& key, const QIcon& picture)
{
    if (picture.isNull()) raiseControlError(kInvalidPropertyValue);
    if (!key.isEmpty() && find(key)) raiseControlError(kKeyNotUnique);
    entries_.push_back({key, picture});
}

bool ImageList::contains(const QString& key) const
{
    return find(key) != nullptr;
}

QIcon ImageList::picture(const QString& key) const
{
    const Entry* entry = find(key);
    if (!entry) raiseControlError(kElementNotFound);
    return entry->picture;
}

QStringList ImageList::keys() const
{
    QStringList result;
    for (const Entry& entry : entries_)
        result << entry.key;
    return result;
}

const ImageList::Entry* ImageList::find(const QString& key) const
{
    if (key.isEmpty()) return nullptr;
    // Callers mostly give a key as it was added: that is found without folding case.
    for (const Entry& entry : entries_)
        if (entry.key == key) return &entry;
    for (const Entry& entry : entries_)
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0) return &entry;
    return nullptr;
}

} // namespace ui

#pragma once
// What the export dialog decides apart from its widgets: the template it works with (the one
// the viewer holds, one fetched for this export, or none for Entire Page), the user's last
// choices kept per server, report profile and template, the checks of Export, the template
// options changed for one export and put back afterwards, the viewer's export call, and the
// opening of the file. Tests drive it directly.
#include "desk/export/ExportValues.h"
#include "desk/server/ExportOpeners.h"
#include "desk/server/FailureBox.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace desk {

// The dialog's choices as its controls hold them.
struct ExportChoices {
    enum class Quote { DontQuote, All, Strings };
    enum class Pages { All, Current, Range, Filter };
    enum class After { DoNotOpen, Default, OpenWith };

    bool headings = true;
    bool noSeparator = false;
    QString separator = QStringLiteral(",");
    Quote quote = Quote::Strings;
    QString quoteChar = QStringLiteral("\"");
    QString file;
    Pages pages = Pages::All;
    QString range;
    bool automatic = true;
    After after = After::DoNotOpen;
    QString application;
};

// A template's four options as the details frames show them.
struct ExportTemplateDetails {
    bool headings = false;
    bool noSeparator = false;
    QString separator;
    ExportChoices::Quote quote = ExportChoices::Quote::Strings;
    QString quoteChar;
};

struct ExportOpening {
    std::optional<ui::MessageBoxRequest> message;
    QStringList entries;
    // Filled from the template in use; nothing disables the details.
    std::optional<ExportTemplateDetails> details;
    ExportChoices choices;
    bool filterEnabled = false;
    // The window's template could not be read: the dialog does not open (the window keeps its
    // template as it was), and this box tells why.
    std::optional<ui::MessageBoxRequest> unread;
};

// What choosing an entry of the template list does.
struct ExportTemplateChoice {
    std::optional<ui::MessageBoxRequest> message;
    bool selectFirst = false; // the list goes back to its first entry
    bool keep = false;        // details stay as they were
    // The entry the list goes back to, not chosen again: the template still in use after
    // the one picked could not be read.
    std::optional<QString> reselect;
    std::optional<ExportTemplateDetails> details;
};

// A refused Export: the box and the control that takes the focus.
struct ExportRefusal {
    ui::MessageBoxRequest message;
    QString focus;
};

// The choices an export keeps in its section: the file's folder and extension, the method
// and what opens the file afterwards. One change of the settings file.
void saveExportChoices(const QString& section, const ExportChoices& choices);

class frmExportLogic {
public:
    void setRequest(ExportRequest request) { request_ = std::move(request); }
    void setHomeDirectory(const QString& directory) { home_ = directory; }

    [[nodiscard]] ExportOpening Load();
    // The list read again (Tag "Refresh"): "Entire Page", the templates offered and the
    // viewer's when missing; a box when the user's list could not be made.
    [[nodiscard]] std::pair<QStringList, std::optional<ui::MessageBoxRequest>>
    RefreshTemplateList();
    [[nodiscard]] ExportTemplateChoice Choose(const QString& name);
    [[nodiscard]] bool refreshPending() const { return refresh_; }

    [[nodiscard]] std::optional<ExportRefusal> Check(const ExportChoices& choices) const;
    // Whether a file of the trimmed name exists, which Export would replace.
    [[nodiscard]] static bool fileExists(const ExportChoices& choices);
    // Runs the export, puts the template's options back, then writes the settings and opens
    // the file; boxes to show on the way, the lost connection reported once.
    [[nodiscard]] std::vector<ui::MessageBoxRequest> Export(const ExportChoices& choices);
    // The viewer's template back as it was: its options put back where an export left them,
    // and given back to a viewer it was taken from. A box when the options could not be put
    // back: the viewer then no longer holds the template.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Restore();

    [[nodiscard]] const QString& SettingsSection() const { return section_; }
    [[nodiscard]] const ExportTemplateHandle& WorkTemplate() const { return work_; }

private:
    // The connection the window's calls go over: the version's.
    [[nodiscard]] CallRoute route() const;
    // The index and criteria of "Current Filter Results"; nothing when the index mode's
    // index, or its filter's, cannot be opened, and the read's failure when its number could
    // not be read (no number stands for it: 0 would export every page).
    struct FilterPages {
        std::int32_t index = 0;
        SearchCriteriaCollectionHandle criteria;
    };
    [[nodiscard]] std::optional<ServerValue<FilterPages>> filterPages() const;
    // The refusal of pages of a filter that cannot be used; none when they can.
    [[nodiscard]] std::optional<ui::MessageBoxRequest>
    filterRefusal(const std::optional<ServerValue<FilterPages>>& pages) const;
    struct Options {
        std::int32_t headings = 0;
        QString separator, quote, quoteChar;
    };
    // `work`: the values of the template in use, none for Entire Page.
    void readSettings(ExportChoices& choices, const ExportTemplateValues* work) const;
    void writeSettings(const ExportChoices& choices) const;
    // The first write of the choices into the template that failed; answered when all went.
    [[nodiscard]] ServerResult applyChoices(const ExportChoices& choices);
    [[nodiscard]] ServerValue<std::int32_t> runExport(const ExportChoices& choices,
                                                      const FilterPages& filter);
    // Puts back the options an export wrote into the viewer's template; a box when they could
    // not all be put back.
    [[nodiscard]] std::optional<FailureParts> putBack();

    ExportRequest request_;
    QString home_;
    ExportTemplateHandle viewerTemplate_;
    QString viewerName_; // the viewer's template's name, as read at loading
    ExportTemplateHandle work_;
    std::optional<Options> saved_;
    // The viewer's template holds options of this export not yet put back.
    bool applied_ = false;
    // Its options could not be put back: the viewer is not given it again.
    bool dropped_ = false;
    QString inUse_; // the entry WorkTemplate was chosen under
    QString section_;
    QString profile_; // the version's report profile, as read at loading
    bool refresh_ = false;
};

} // namespace desk

#pragma once
// The custom index window's logic: the script the server supplied, run in a sandboxed script
// host that is lent the window's controls, the server (through ScriptServer) and the event
// arguments; the procedures it runs for the window's events; and what a result row names,
// to open or to mail.
#include "desk/search/CustomIndexFormEvents.h"
#include "desk/search/ResultRow.h"
#include "platform/script/ScriptHost.h"
#include "platform/ui/MessageBox.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace desk {

class clsServer;

// The texts of one result row: the report profile, the version and the page, and the
// catalogue date and time the script showed for the version ("" when it showed none).
struct CustomIndexRow {
    QString reportName;
    QString versionText;
    QString pageText;
    QString catalogued = {};
};

// A row that can be opened: its version and page as numbers.
struct CustomIndexHit {
    QString reportName;
    std::int32_t version = 0;
    std::int32_t page = 0;
};

class frmCustomIndexLogic {
public:
    // The window's properties, set by name before it loads and stored unchanged.
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    const std::shared_ptr<clsServer>& Server() const { return Server_; }
    // The main window; accepted and not used.
    void setParent(QWidget* parent) { Parent_ = parent; }
    void setDescription(const QString& description) { Description_ = description; }
    const QString& Description() const { return Description_; }
    void setScript(const QString& script) { script_ = script; }
    const QString& script() const { return script_; }

    // The controls the script is lent, in the order they are added.
    struct Controls {
        com::IDispatch* results = nullptr;
        com::IDispatch* search = nullptr;
        com::IDispatch* text1 = nullptr;
        com::IDispatch* label1 = nullptr;
    };

    // The first check of loading: without a server, the box; the window then unloads.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> checkServer() const;
    // Makes Parms and the script host, lends it the objects and adds the script; the box of
    // a script that cannot be added (the window then unloads), else nothing.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> startScript(const Controls& controls);

    // Every procedure the window runs, and how its failures are reported: a procedure run for a
    // click of the user's reports each failure, for each click; one that the window's own
    // events fire again by themselves (activation, focus, typing, and the box of a failure
    // closing fires activation and focus again) reports each failure once in the window's
    // life, or every key or return of the focus would bring the same box back.
    struct ScriptProcedure {
        const char* name;
        bool shownEachTime;
    };
    static const std::vector<ScriptProcedure>& procedures();

    // Runs a procedure of the script. A procedure the script lacks is passed over; a
    // procedure that fails (its own error, or stopped for its limits) is reported in the box
    // answered, as procedures() says.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Run(const QString& procedure);
    // The relays of a text box's Change, DblClick and GotFocus: "Text1_<event>" runs with
    // ControlIndex set to the box's index.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> relay(const QString& event,
                                                             std::int16_t index);
    // Validate: the script's answer in ValidateCancel becomes `cancel`; it stays as it came
    // when the procedure fails.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> validate(std::int16_t index, bool& cancel);

    CustomIndexFormEvents* Parms() const { return Parms_.get(); }
    // Only while the window is loaded; tests look at the last error through it.
    const script::ScriptHost* host() const { return host_.get(); }

    // A row whose version and page are whole numbers (a page from 1); nothing otherwise.
    [[nodiscard]] static std::optional<CustomIndexHit> hitOf(const CustomIndexRow& row);
    // The rows as the output of search results reads them: each gives its own page.
    [[nodiscard]] static std::vector<ResultRow> resultRows(const std::vector<CustomIndexRow>& rows);

private:
    [[nodiscard]] std::optional<ui::MessageBoxRequest> failure(const QString& procedure);

    std::shared_ptr<clsServer> Server_;
    QWidget* Parent_ = nullptr;
    QString Description_;
    QString script_;
    com::ComPtr<CustomIndexFormEvents> Parms_;
    std::unique_ptr<script::ScriptHost> host_;
    QSet<QString> reported_;
};

} // namespace desk

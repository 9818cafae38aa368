#include "desk/search/frmCustomIndexLogic.h"

#include "desk/search/PageList.h"
#include "desk/search/ScriptServer.h"
#include "desk/server/FailureBox.h"
#include "desk/server/clsServer.h"
#include "platform/script/ScriptUi.h"

#include <algorithm>

namespace desk {

namespace {

std::u16string_view viewOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString qstringOf(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// An error's description is the script's own text, of any length.
QString describedError(const script::ScriptError& error)
{
    return qstringOf(script::shownText(error.description));
}

ui::MessageBoxRequest box(const QString& text, std::int32_t style)
{
    ui::MessageBoxRequest request;
    request.text = text;
    request.style = style;
    return request;
}

} // namespace

const std::vector<frmCustomIndexLogic::ScriptProcedure>& frmCustomIndexLogic::procedures()
{
    static const std::vector<ScriptProcedure> list{
        {"Form_Load", true},       {"Form_Activate", false},  {"btnSearch_Click", true},
        {"btnClear_Click", true},  {"Text1_Change", false},   {"Text1_DblClick", true},
        {"Text1_GotFocus", false}, {"Text1_Validate", false},
    };
    return list;
}

std::optional<ui::MessageBoxRequest> frmCustomIndexLogic::checkServer() const
{
    if (Server_) return std::nullopt;
    return box(QStringLiteral("Internal error, Server is required."),
               ui::vbOKOnly | ui::vbCritical);
}

std::optional<ui::MessageBoxRequest> frmCustomIndexLogic::startScript(const Controls& controls)
{
    Parms_ = com::makeObject<CustomIndexFormEvents>();
    // The script may show its own boxes; the host lets it create no object and reach
    // nothing but what is lent here.
    host_ = std::make_unique<script::ScriptHost>();
    host_->setAllowUI(true);
    const com::ComPtr<com::IDispatch> server = makeScriptServer(Server_);
    const std::pair<std::u16string_view, com::IDispatch*> lent[] = {
        {u"mServer", server.get()},      {u"lvIndexResults", controls.results},
        {u"btnSearch", controls.search}, {u"Text1", controls.text1},
        {u"Label1", controls.label1},    {u"Parms", Parms_.get()},
    };
    for (const auto& [name, object] : lent)
        if (object) (void)host_->AddObject(name, object);
    if (host_->AddCode(viewOf(script_))) return std::nullopt;
    return box(QStringLiteral("Error loading Custom Index Script!\r\n") +
                   describedError(host_->Error()),
               ui::vbOKOnly);
}

std::optional<ui::MessageBoxRequest> frmCustomIndexLogic::Run(const QString& procedure)
{
    if (!host_ || host_->Run(viewOf(procedure))) return std::nullopt;
    return failure(procedure);
}

std::optional<ui::MessageBoxRequest> frmCustomIndexLogic::failure(const QString& procedure)
{
    // A script may leave out any event procedure; that is no failure.
    if (!host_->HasProcedure(viewOf(procedure))) return std::nullopt;
    // A failed procedure leaves the window doing nothing for the user's click or key, so
    // it is reported, stopped for its limits or for its own error alike.
    const script::ScriptError& error = host_->Error();
    // A negative number is no error of the script's own but the failure of a server request
    // it made: that is reported as every window reports a failed request, without the number.
    const QString first = QStringLiteral("Error running Custom Index Script!\r\n") + procedure;
    const QString text =
        error.number < 0 ? failureText(first, describedError(error),
                                       CallRoute(Server_ ? Server_->ServerConnection() : nullptr))
                         : QStringLiteral("%1: Error %2: %3")
                               .arg(first)
                               .arg(error.number)
                               .arg(describedError(error));
    const auto& all = procedures();
    const auto found = std::find_if(all.begin(), all.end(), [&](const ScriptProcedure& p) {
        return procedure == QLatin1String(p.name);
    });
    const bool eachTime = found == all.end() || found->shownEachTime;
    if (!eachTime && reported_.contains(text)) return std::nullopt;
    reported_.insert(text);
    return box(text, ui::vbOKOnly | ui::vbExclamation);
}

std::optional<ui::MessageBoxRequest> frmCustomIndexLogic::relay(const QString& event,
                                                                std::int16_t index)
{
    if (Parms_) Parms_->ControlIndex = index;
    return Run(QStringLiteral("Text1_") + event);
}

std::optional<ui::MessageBoxRequest> frmCustomIndexLogic::validate(std::int16_t index, bool& cancel)
{
    if (!Parms_ || !host_) return std::nullopt;
    Parms_->ControlIndex = index;
    Parms_->ValidateCancel = cancel;
    if (host_->Run(u"Text1_Validate")) {
        cancel = Parms_->ValidateCancel;
        return std::nullopt;
    }
    return failure(QStringLiteral("Text1_Validate"));
}

std::optional<CustomIndexHit> frmCustomIndexLogic::hitOf(const CustomIndexRow& row)
{
    const std::optional<std::int32_t> version = wholeNumber(row.versionText);
    const std::optional<std::int32_t> page = wholeNumber(row.pageText);
    if (!version || !page || *page < 1) return std::nullopt;
    return CustomIndexHit{row.reportName, *version, *page};
}

std::vector<ResultRow> frmCustomIndexLogic::resultRows(const std::vector<CustomIndexRow>& rows)
{
    std::vector<ResultRow> result;
    for (const CustomIndexRow& row : rows) {
        ResultRow out;
        out.reportName = row.reportName;
        out.versionText = row.versionText;
        out.openDetail = row.pageText;
        out.attachmentDetail = row.versionText;
        // The script writes the column as it likes; only a stamp it wrote is compared, and
        // only while it has the server's form.
        if (!row.catalogued.trimmed().isEmpty()) {
            out.stamp = versions::VersionStamp{row.catalogued, QString()};
            out.stampWrittenByScript = true;
        }
        // A page that is no page opens nothing, as a version that is no version.
        out.pages = [row, text = cannotOpenText(out)]() -> RowPages {
            if (const std::optional<CustomIndexHit> hit = hitOf(row)) return OnePage{hit->page};
            ui::MsgBox(text, ui::vbOKOnly);
            return NoPages::PassOver;
        };
        result.push_back(std::move(out));
    }
    return result;
}

} // namespace desk

#include "desk/reportwin/frmSendEmailLogic.h"

#include "components/postrix/PostrixTypes.h"
#include "desk/server/FailureBox.h"
#include "desk/reportwin/BstrText.h"
#include "desk/server/ReportEmailCalls.h"
#include "desk/server/ReportRoute.h"
#include "desk/server/ReportVersionCalls.h"
#include "desk/server/VersionPageRange.h"
#include "platform/com/Activation.h"
#include "platform/ui/AppTitle.h"

#include <QFile>

namespace desk {

namespace {

// The error rule of the procedure: a failed step is reported, and the next runs.
class StepReport {
public:
    explicit StepReport(std::vector<ui::MessageBoxRequest>& boxes) : boxes_(boxes) {}
    // True when the call succeeded.
    bool operator()(const ServerResult& result)
    {
        if (result.answered()) return true;
        add(static_cast<std::int32_t>(result.hr()), result.description());
        return false;
    }
    void add(std::int32_t number, const QString& description)
    {
        boxes_.push_back({QStringLiteral("Error # ") + QString::number(number) +
                              QStringLiteral(" (") + description +
                              QStringLiteral(") -- May be unable to send email"),
                          ui::vbOKOnly, ui::appTitle()});
    }

private:
    std::vector<ui::MessageBoxRequest>& boxes_;
};

// A call on an object that could not be made.
constexpr std::int32_t kNoObject = 91;
const QString kNoObjectText = QStringLiteral("Object variable or With block variable not set");

} // namespace

ServerValue<QString> frmSendEmailLogic::rangeText(const EmailChoices& choices)
{
    switch (choices.pages) {
    case EmailChoices::Pages::All: {
        if (!version) return {ServerResult(win::E_POINTER), QString()};
        auto count = versionPageCount(version);
        const QString range = QStringLiteral("1-") + QString::number(count.value());
        return {std::move(count), range};
    }
    case EmailChoices::Pages::Current:
        return {ServerResult(win::S_OK), QString::number(CurrentPage)};
    case EmailChoices::Pages::Range: break;
    }
    return {ServerResult(win::S_OK), choices.range.isEmpty() ? QStringLiteral("1") : choices.range};
}

std::optional<ui::MessageBoxRequest> frmSendEmailLogic::CheckRange(const EmailChoices& choices)
{
    if (choices.pages != EmailChoices::Pages::Range || choices.range.trimmed().isEmpty())
        return std::nullopt;
    const auto fault = versionRangeFault(version, choices.range);
    if (!fault) return std::nullopt;
    return ui::MessageBoxRequest{*fault, ui::vbOKOnly + ui::vbExclamation, ui::appTitle()};
}

std::vector<ui::MessageBoxRequest> frmSendEmailLogic::Send(const EmailChoices& choices)
{
    std::vector<ui::MessageBoxRequest> boxes;
    StepReport step(boxes);
    const bool usePdf = !choices.text;
    QString file;
    if (!version) {
        step.add(kNoObject, kNoObjectText);
    } else if (auto range = rangeText(choices); !step(range)) {
        // Without the page count there is no range of all pages to ask for: no attachment.
    } else if (SetReportIsPdf) {
        auto made = pdfRangeAttachment(version, range.value());
        if (step(made)) file = made.take();
    } else {
        auto made = emailAttachment(version, {.pdf = usePdf,
                                              .fitToPage = !choices.text && choices.fitToPage,
                                              .landscape = !choices.text && choices.landscape,
                                              .overlay = ViewOverlay != 0,
                                              .range = range.value()});
        if (step(made)) file = made.take();
    }
    if (file.isEmpty()) {
        // The box names the format the user chose: a text attachment is no PDF.
        boxes.push_back({failureText(QStringLiteral("Unable to create ") +
                                         (usePdf || SetReportIsPdf ? QStringLiteral("pdf")
                                                                   : QStringLiteral("text")) +
                                         QStringLiteral(" email attachment"),
                                     versionRoute(version)),
                         ui::vbOKOnly, ui::appTitle()});
        return boxes;
    }
    com::ComPtr<postrix::IQVEmail> mail;
    const com::HRESULT created = com::CoCreateInstance(postrix::CLSID_QVEmail, mail);
    if (win::FAILED(created) || !mail) {
        mail.reset();
        step.add(429, QStringLiteral("ActiveX component can't create object"));
    }
    const auto call = [&](auto&& member) {
        if (!mail)
            step.add(kNoObject, kNoObjectText);
        else
            (void)step(ServerResult(member(*mail)));
    };
    call([&](postrix::IQVEmail& m) { return m.put_ServerAttPath(bstrOf(file).get()); });
    call([](postrix::IQVEmail& m) { return m.DoEmailWithAttachment(); });
    std::int32_t errors = 0;
    call([&](postrix::IQVEmail& m) { return m.get_ErrorsFound(&errors); });
    if (errors == 1) {
        com::Bstr last;
        call([&](postrix::IQVEmail& m) { return m.get_LastError(last.out()); });
        boxes.push_back(
            {QStringLiteral("Problem with sending email '") + textOfBstr(last) + QLatin1Char('\''),
             ui::vbOKOnly, ui::appTitle()});
    }
    mail.reset();
    if (!QFile::exists(file))
        step.add(53, QStringLiteral("File not found"));
    else if (!QFile::remove(file))
        step.add(75, QStringLiteral("Path/File access error"));
    return boxes;
}

} // namespace desk

#include "desk/reportwin/frmSendEmailLogic.h"

#include "components/postrix/PostrixTypes.h"
#include "desk/common/PageRange.h"
#include "desk/reportwin/BstrText.h"
#include "desk/server/ReportEmailCalls.h"
#include "desk/server/ReportRoute.h"
#include "desk/server/ReportVersionCalls.h"
#include "desk/server/VersionPageRange.h"
#include "platform/com/Activation.h"
#include "platform/ui/AppTitle.h"
#include "platform/win/UserPath.h"

#include <QFile>

namespace desk {

namespace {

// The mail program's error rule: a failed step is reported, and the next runs. The first
// report is the Send's box; the steps after it only run.
class MailSteps {
public:
    explicit MailSteps(std::optional<ActionBox>& box) : box_(box) {}
    // True when the call succeeded.
    bool operator()(const ServerResult& result)
    {
        if (result.answered()) return true;
        add(static_cast<std::int32_t>(result.hr()), result.description());
        return false;
    }
    void add(std::int32_t number, const QString& description)
    {
        tell(QStringLiteral("Error # ") + QString::number(number) + QStringLiteral(" (") +
             description + QStringLiteral(") -- May be unable to send email"));
    }
    void tell(const QString& text)
    {
        if (!box_) box_ = ActionBox::notice({text, ui::vbOKOnly, ui::appTitle()});
    }

private:
    std::optional<ActionBox>& box_;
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

std::optional<ActionBox> frmSendEmailLogic::CheckRange(const EmailChoices& choices)
{
    if (choices.pages != EmailChoices::Pages::Range || choices.range.trimmed().isEmpty())
        return std::nullopt;
    const std::int32_t style = ui::vbOKOnly + ui::vbExclamation;
    const auto count = versionPageCount(version);
    if (count.failed())
        return ActionBox::failure(failureOf(pageCountUnreadText(), count,
                                            reportRoute(logon, version), style, ui::appTitle()));
    const auto fault = pageRangeFault(choices.range, count.value());
    if (!fault) return std::nullopt;
    return ActionBox::notice({*fault, style, ui::appTitle()});
}

std::optional<ActionBox> frmSendEmailLogic::Send(const EmailChoices& choices)
{
    const bool usePdf = !choices.text;
    // The box names the format the user chose: a text attachment is no PDF.
    const QString notMade =
        QStringLiteral("Unable to create ") +
        (usePdf || SetReportIsPdf ? QStringLiteral("pdf") : QStringLiteral("text")) +
        QStringLiteral(" email attachment");
    // A step of the server's that failed is no attachment made: its one box says so first,
    // then what the server said, or that the connection is lost.
    const auto notMadeBox = [&](const ServerResult* failed) {
        return ActionBox::failure(
            failureOf(notMade, failed, reportRoute(logon, version), ui::vbOKOnly, ui::appTitle()));
    };
    if (!version) return notMadeBox(nullptr);
    auto range = rangeText(choices);
    // Without the page count there is no range of all pages to ask for: no attachment.
    if (range.failed()) return notMadeBox(&range);
    auto made = SetReportIsPdf
                    ? pdfRangeAttachment(version, range.value())
                    : emailAttachment(version, {.pdf = usePdf,
                                                .fitToPage = !choices.text && choices.fitToPage,
                                                .landscape = !choices.text && choices.landscape,
                                                .overlay = ViewOverlay != 0,
                                                .range = range.value()});
    if (made.failed()) return notMadeBox(&made);
    const QString file = made.take();
    if (file.isEmpty()) return notMadeBox(nullptr);

    std::optional<ActionBox> box;
    MailSteps step(box);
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
        step.tell(QStringLiteral("Problem with sending email '") + textOfBstr(last) +
                  QLatin1Char('\''));
    }
    mail.reset();
    // The file made for the mail lies in the cache directory, which others may share: it is
    // looked at and removed by the walk that follows no other user's link.
    const std::string attached = QFile::encodeName(file).toStdString();
    struct stat there {};
    if (!win::lookUserPath(attached, there))
        step.add(53, QStringLiteral("File not found"));
    else if (!win::removeUserFile(attached))
        step.add(75, QStringLiteral("Path/File access error"));
    return box;
}

} // namespace desk

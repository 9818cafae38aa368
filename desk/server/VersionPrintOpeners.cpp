#include "desk/server/VersionPrintOpeners.h"

#include "platform/ui/MessageBox.h"

namespace desk {

Opener<PrintBatchOptions(QWidget* owner)>& printBatchDialog()
{
    static Opener<PrintBatchOptions(QWidget*)> opener("printBatchDialog");
    return opener;
}

Opener<std::unique_ptr<VersionPrintStatus>(const std::shared_ptr<clsServer>& server,
                                           const PrintBatchOptions& options)>&
printBatchStatusWindow()
{
    static Opener<std::unique_ptr<VersionPrintStatus>(const std::shared_ptr<clsServer>&,
                                                      const PrintBatchOptions&)>
        opener("printBatchStatusWindow");
    return opener;
}

QString notPrintedText(const QStringList& versions)
{
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringLiteral("These versions were not printed:") + lineBreak +
           versions.join(lineBreak);
}

std::optional<QString> versionRunEndText(const QStringList& notPrinted, bool cancelled)
{
    if (!cancelled) {
        if (notPrinted.isEmpty()) return std::nullopt;
        return notPrintedText(notPrinted);
    }
    // A cancelled version was abandoned, not printed short; it is no failure to list.
    QString text = QStringLiteral("The printing was cancelled: a version not printed whole "
                                  "when it stopped was abandoned, and no version after it was "
                                  "printed.");
    if (!notPrinted.isEmpty()) text += QStringLiteral("\r\n\r\n") + notPrintedText(notPrinted);
    return text;
}

QString notPrintedEntry(const QString& report, std::int32_t version,
                        const VersionPrintStatus& status)
{
    // A version passed over in the closing box without its reason would leave the user to
    // guess whether to try again (a server that refused its PDF file) or not.
    const QString entry = report + QLatin1Char(' ') + QString::number(version);
    const QString why = status.whyNotPrinted();
    return why.isEmpty() ? entry : entry + QStringLiteral(": ") + why;
}

bool VersionRunAccount::print(VersionPrintStatus& status, const ReportVersionHandle& version,
                              const QString& report, std::int32_t number)
{
    if (!status.setReport(version) && !status.CancelPrintJob())
        notPrinted_ << notPrintedEntry(report, number, status);
    cancelled_ = status.CancelPrintJob();
    return !cancelled_;
}

bool VersionRunAccount::notOpened(const OpenedReportVersion& opened, const QString& report,
                                  std::int32_t number, const std::function<void()>& show)
{
    show();
    // The loss's box is the run's last word: the closing box would only repeat it.
    if (opened.lost) return false;
    notPrinted_ << report + QLatin1Char(' ') + QString::number(number) +
                       QStringLiteral(": it could not be opened");
    return true;
}

void VersionRunAccount::tell(QWidget* owner) const
{
    if (const auto end = versionRunEndText(notPrinted_, cancelled_))
        (void)ui::MsgBox(*end, cancelled_ ? ui::vbInformation : ui::vbExclamation, QString(),
                         owner);
}

} // namespace desk

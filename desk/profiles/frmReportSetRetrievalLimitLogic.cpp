#include "desk/profiles/frmReportSetRetrievalLimitLogic.h"

#include "desk/server/LeadingNumber.h"
#include "platform/ui/Settings.h"

#include <cstdint>
#include <limits>

namespace desk {

namespace {

const QString kKey = QStringLiteral("RetrievalLimit");
const QString kAll = QStringLiteral("All");
const QString kEmpty = QStringLiteral("Empty");

} // namespace

void frmReportSetRetrievalLimitLogic::Load()
{
    serverDefault_ = report_ == QLatin1String("AllReports");
    section_ = serverDefault_ ? serverName_ + QStringLiteral("\\AllReports")
                              : serverName_ + QStringLiteral("\\Reports\\") + report_;
    const QString stored = ui::GetSetting(section_, kKey, kEmpty);
    limitText_.clear();
    if (stored == kAll) {
        selected_ = Choice::All;
    } else if (stored != kEmpty) {
        selected_ = Choice::Limit;
        limitText_ = stored;
    } else if (serverDefault_) {
        selected_ = Choice::Limit;
        limitText_ = QStringLiteral("50");
    } else {
        selected_ = Choice::Default;
    }
}

QString frmReportSetRetrievalLimitLogic::Caption() const
{
    return serverDefault_ ? QStringLiteral("Default Version Retrieval Limit")
                          : QStringLiteral("Version Retrieval Limit");
}

std::optional<ui::MessageBoxRequest> frmReportSetRetrievalLimitLogic::OK(Choice choice,
                                                                         const QString& limitText)
{
    QString stored = choice == Choice::All ? kAll : limitText;
    if (choice == Choice::Limit) {
        // The main window counts the value in whole versions, halves to even: a value that
        // counts as no version (0.5 too) or more than it can count is refused.
        const double versions = roundHalfEven(leadingNumber(limitText.trimmed()));
        if (versions < 1)
            return ui::MessageBoxRequest{QStringLiteral("Please enter a number greater than zero."),
                                         ui::vbOKOnly | ui::vbExclamation, QString()};
        if (versions > std::numeric_limits<std::int32_t>::max())
            return ui::MessageBoxRequest{
                QStringLiteral("Please enter a number no greater than 2147483647."),
                ui::vbOKOnly | ui::vbExclamation, QString()};
        // The number the list counts is stored, not the text typed ("1.2.3" lists 1).
        stored = QString::number(static_cast<std::int64_t>(versions));
    }
    // A value the settings store refuses is reported, and the dialog stays open; a deleted
    // value that was not there is no failure.
    if (choice == Choice::Default) {
        (void)ui::DeleteSetting(section_, kKey);
    } else if (!ui::SaveSetting(section_, kKey, stored)) {
        return ui::MessageBoxRequest{QStringLiteral("Unable to store the retrieval limit."),
                                     ui::vbOKOnly | ui::vbExclamation, QString()};
    }
    return std::nullopt;
}

} // namespace desk

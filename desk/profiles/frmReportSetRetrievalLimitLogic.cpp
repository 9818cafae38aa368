#include "desk/profiles/frmReportSetRetrievalLimitLogic.h"

#include "desk/common/NumberBox.h"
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
    // A limit left as it was loaded goes back as it was stored; one typed is read whole, and
    // stored as the number read.
    const bool untouched = selected_ == Choice::Limit && limitText == limitText_;
    if (choice == Choice::Limit && !untouched) {
        const BoxNumber versions = NumberBox().read(
            limitText, {1, std::numeric_limits<std::int32_t>::max(),
                        QStringLiteral("Please enter a number greater than zero.")});
        if (!versions.value)
            return ui::MessageBoxRequest{versions.refusal, ui::vbOKOnly | ui::vbExclamation,
                                         QString()};
        stored = QString::number(*versions.value);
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

#include "desk/profiles/frmHeaderFooterLogic.h"

#include "desk/server/FailureBox.h"
#include "desk/server/LeadingNumber.h"
#include "desk/server/ProfileMembers.h"

namespace desk {

DialogLoad frmHeaderFooterLogic::Load()
{
    ok_ = false;
    if (!profile_) return DialogLoad::close();
    // A count not read would be shown, and written back at OK, as 0: the dialog says so and
    // closes.
    const auto unread = [](const ServerResult& read) {
        return DialogLoad::close(ui::MessageBoxRequest{
            failureText(QStringLiteral("The header and footer lines could not be read."), read,
                        CallRoute()),
            ui::vbOKOnly | ui::vbCritical, QString()});
    };
    values_.setProfile(profile_);
    const auto header = values_.read(ProfileNumber::HeaderRows);
    if (header.failed()) return unread(header);
    const auto footer = values_.read(ProfileNumber::FooterRows);
    if (footer.failed()) return unread(footer);
    header_ = QString::number(header.value());
    footer_ = QString::number(footer.value());
    return DialogLoad::show();
}

std::optional<frmHeaderFooterLogic::Refusal> frmHeaderFooterLogic::OK(const QString& header,
                                                                      const QString& footer)
{
    // A count of lines is never negative, nor more than the viewer reads: such numbers are
    // refused rather than cut, and nothing is written until both are good.
    const auto refused = [](Box box) {
        return Refusal{{QStringLiteral("Please enter a number from 0 to %1.").arg(kMaxRows),
                        ui::vbOKOnly | ui::vbExclamation, QString()},
                       box};
    };
    const auto headerRows = wholeNumberIn(header, 0, kMaxRows);
    if (!headerRows) return refused(Box::Header);
    const auto footerRows = wholeNumberIn(footer, 0, kMaxRows);
    if (!footerRows) return refused(Box::Footer);
    // A count the profile would not take is reported, and the dialog stays open unconfirmed: OK
    // again once the cause is gone, or Cancel to give the profile back what it had when the dialog
    // loaded.
    const auto unstored = [](const ServerResult& written, Box box) {
        return Refusal{
            {failureText(QStringLiteral("The header and footer lines could not be stored."),
                         written, CallRoute()),
             ui::vbOKOnly | ui::vbCritical, QString()},
            box};
    };
    if (const ServerResult written = values_.write(ProfileNumber::HeaderRows, *headerRows);
        written.failed())
        return unstored(written, Box::Header);
    if (const ServerResult written = values_.write(ProfileNumber::FooterRows, *footerRows);
        written.failed())
        return unstored(written, Box::Footer);
    ok_ = true;
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmHeaderFooterLogic::Cancel()
{
    if (ok_) return std::nullopt;
    if (const ServerResult given = values_.giveBack(); given.failed())
        return ui::MessageBoxRequest{
            failureText(QStringLiteral("The header and footer lines could not be given back to "
                                       "the profile as they were before this dialog. The report "
                                       "window shows the profile as it is now."),
                        given, CallRoute()),
            ui::vbOKOnly | ui::vbCritical, QString()};
    return std::nullopt;
}

} // namespace desk

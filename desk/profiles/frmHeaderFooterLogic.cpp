#include "desk/profiles/frmHeaderFooterLogic.h"

#include "desk/server/FailureBox.h"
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
    header_ = NumberBox(header.value());
    footer_ = NumberBox(footer.value());
    return DialogLoad::show();
}

std::optional<frmHeaderFooterLogic::Refusal> frmHeaderFooterLogic::OK(const QString& header,
                                                                      const QString& footer)
{
    // A count of lines is never negative, nor more than the viewer reads: such numbers typed
    // are refused rather than cut, and nothing is written until both are good. A count nobody
    // touched goes back as loaded, whatever it is.
    const NumberBox::Range range{0, kMaxRows, numberFromTo(0, kMaxRows)};
    const auto refused = [](const BoxNumber& read, Box box) {
        return Refusal{{read.refusal, ui::vbOKOnly | ui::vbExclamation, QString()}, box};
    };
    const BoxNumber headerRows = header_.read(header, range);
    if (!headerRows.value) return refused(headerRows, Box::Header);
    const BoxNumber footerRows = footer_.read(footer, range);
    if (!footerRows.value) return refused(footerRows, Box::Footer);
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
    if (const ServerResult written = values_.write(ProfileNumber::HeaderRows, *headerRows.value);
        written.failed())
        return unstored(written, Box::Header);
    if (const ServerResult written = values_.write(ProfileNumber::FooterRows, *footerRows.value);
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

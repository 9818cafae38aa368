#include "desk/profiles/frmHeaderFooterLogic.h"

#include "desk/profiles/LeadingNumber.h"

namespace desk {

DialogLoad frmHeaderFooterLogic::Load()
{
    ok_ = false;
    if (!profile_) return DialogLoad::close();
    std::int32_t header = 0, footer = 0;
    (void)profile_->get_HeaderRows(&header);
    (void)profile_->get_FooterRows(&footer);
    header_ = QString::number(header);
    footer_ = QString::number(footer);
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
    (void)profile_->put_HeaderRows(*headerRows);
    (void)profile_->put_FooterRows(*footerRows);
    ok_ = true;
    return std::nullopt;
}

} // namespace desk

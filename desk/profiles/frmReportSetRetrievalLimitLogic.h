#pragma once
// How many versions the main window lists for one report profile, or the server's default
// for every profile ("AllReports"): the per-user setting "RetrievalLimit", read when the
// dialog loads and written or deleted on OK. Nothing is sent to a server.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <optional>

namespace desk {

class frmReportSetRetrievalLimitLogic {
public:
    enum class Choice { All, Limit, Default };

    // `report` is a profile's name or "AllReports".
    void setServerName(const QString& name) { serverName_ = name; }
    void setReport(const QString& report) { report_ = report; }

    // Works out the section and reads the stored value into the fields below.
    void Load();
    [[nodiscard]] bool ForServerDefault() const { return serverDefault_; }
    [[nodiscard]] QString Caption() const;
    [[nodiscard]] const QString& Section() const { return section_; }
    [[nodiscard]] Choice Selected() const { return selected_; }
    [[nodiscard]] const QString& LimitText() const { return limitText_; }

    // Writes the choice; the box when a limit's value is refused (nothing written then,
    // the limit box takes the focus and the dialog stays open).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK(Choice choice, const QString& limitText);

private:
    QString serverName_;
    QString report_;
    QString section_;
    bool serverDefault_ = false;
    Choice selected_ = Choice::Default;
    QString limitText_;
};

} // namespace desk

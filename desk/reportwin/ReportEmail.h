#pragma once
// Send As Email: for a version stored as PDF the user first chooses the PDF itself or a
// text rendering; the Send Email dialog then mails the pages, and the window shows the
// page it showed before.
namespace desk {

class frmReportView;

class ReportEmail {
public:
    explicit ReportEmail(frmReportView& window) : window_(window) {}

    void SendAsEmail();

private:
    frmReportView& window_;
};

} // namespace desk

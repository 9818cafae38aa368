#pragma once
// Search result printing as its tests see it: a status window that records what it is told,
// one line a call, and prints nothing. Cancel and a version not printed are set up in the
// log.
#include "desk/server/HandleAccess.h"
#include "desk/server/VersionPrintOpeners.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace desk::test {

// What the status window was told, one line a call.
struct PrintLog {
    std::vector<std::string> lines;
    int cancelAfter = -1; // Cancel pressed while this many versions were printed
    int failing = -1;     // the version handed over as this one (from 1) is not printed
    int printed = 0;
    bool open = false;
};

class RecordingStatus final : public VersionPrintStatus {
public:
    explicit RecordingStatus(std::shared_ptr<PrintLog> log) : log_(std::move(log))
    {
        log_->open = true;
    }
    ~RecordingStatus() override { log_->open = false; }
    void setPrintStatus(const QString& text) override
    {
        log_->lines.push_back(
            "status " + QString(text).replace(u'\r', u'|').replace(u'\n', u'/').toStdString());
    }
    void setIndexNum(std::int32_t index) override
    {
        log_->lines.push_back("index " + std::to_string(index));
    }
    void setSearchCollection(SearchCriteriaCollectionHandle criteria) override
    {
        log_->lines.push_back(criteria ? "criteria" : "no criteria");
    }
    void setPrintSpecificPage(std::int32_t page) override
    {
        log_->lines.push_back("page " + std::to_string(page));
    }
    bool setReport(const ReportVersionHandle& version) override
    {
        std::int32_t pages = 0;
        (void)objectIn(version)->get_PageCount(&pages);
        log_->lines.push_back("print " + std::to_string(pages));
        return ++log_->printed != log_->failing;
    }
    QString whyNotPrinted() const override { return {}; }
    bool CancelPrintJob() const override { return log_->printed == log_->cancelAfter; }

private:
    std::shared_ptr<PrintLog> log_;
};
// The print options answer `options` and each run gets a status window recording into `log`.
inline void recordPrinting(const std::shared_ptr<PrintLog>& log,
                           PrintBatchOptions options = {true, false, false})
{
    printBatchDialog().install([options](QWidget*) { return options; });
    printBatchStatusWindow().install(
        [log](const std::shared_ptr<clsServer>&, const PrintBatchOptions&) {
            return std::unique_ptr<VersionPrintStatus>(std::make_unique<RecordingStatus>(log));
        });
}

} // namespace desk::test

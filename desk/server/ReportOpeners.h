#pragma once
// The report window as other windows open it (installed by desk/app): a request carries
// everything the window needs, as typed values.
#include "desk/common/Opener.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace desk {

class clsServer;

struct OpenVersionRequest {
    std::shared_ptr<clsServer> server{};
    QString reportName{};
    std::int32_t version = 0;
    bool openIndex = false;
    std::int32_t indexNumber = 0;
    SearchCriteriaCollectionHandle searchCriteria{};
    // As the version list holds it: 2 GiB and more stay whole here.
    std::int64_t versionSize = 0;
    // The page to open at (a search hit); 0 opens where the window's settings say.
    std::int32_t pageNumber = 0;
    // The caller's mouse pointer, put back once the version is open or has failed.
    std::int16_t mousePointer = 0;
};

// A report profile's definition in a report window: `profileName` "" defines a new one.
// The sample version is opened beside it unless its name is "" (new) or its number -1.
struct ProfileDefinitionRequest {
    std::shared_ptr<clsServer> server;
    QString sampleName;
    std::int32_t sampleVersion = -1;
    QString profileName;
};

// Whole versions of one report profile printed in the order given: the print options, then
// each version opened and printed in turn until the user cancels.
struct PrintVersionsRequest {
    struct Row {
        std::int32_t version = 0;
        // The row's Version and Size columns as the list shows them, for the failure box.
        QString versionText{};
        QString sizeText{};
    };
    QWidget* owner = nullptr;
    std::shared_ptr<clsServer> server{};
    QString reportName{};
    std::vector<Row> rows{};
    // Asked once the print options are chosen, before any version is opened: the user may
    // take a while over them, and another user may renumber the versions meanwhile. False
    // prints nothing (the asker has said why). Empty: nothing to ask.
    std::function<bool()> stillListed{};
};

// Opens the version in a new report window; a failure shows its box and opens nothing.
Opener<void(const OpenVersionRequest&)>& openReportWindow();
Opener<void(const ProfileDefinitionRequest&)>& openProfileDefinition();
Opener<void(const PrintVersionsRequest&)>& printVersions();

} // namespace desk

#pragma once
// The master index windows' tests: a server SERVER1 logged on through the kit's fake Client
// with the master index of the test's MasterScript.
#include "desk/server/clsServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/search/tests/MasterIndexFakes.h"
#include "desk/server/HandleAccess.h"
#include "platform/ui/MessageBox.h"

#include <memory>
#include <string>
#include <vector>
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {

class MasterIndexTest : public DeskTest {
protected:
    MasterIndexTest()
    {
        server_->setName(QStringLiteral("SERVER1"));
        server_->setServerConnection(
            com::makeObject<MasterIndexClient>(script_, master_).as<qvlink::IClient>());
    }

    // The criteria of the collection made last, "field op connector value" each.
    [[nodiscard]] std::vector<std::string> lastMade() const
    {
        return master_->criteriaMade.empty() ? std::vector<std::string>{}
                                             : master_->criteriaMade.back()->added;
    }
    // Answers the next `count` boxes with OK.
    void okBoxes(int count)
    {
        for (int i = 0; i < count; ++i)
            boxes_->answer(ui::vbOK);
    }

    std::shared_ptr<MasterScript> master_ = std::make_shared<MasterScript>();
    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
};

} // namespace desk::test

#pragma once
// A search window's action over versions it opens one after another (printing, mailing),
// run against the stand-in server with the version's own connection lost under the request
// that opens the first row's version: with no reply, and with part of one.
#include "desk/server/clsServer.h"
#include "desk/common/tests/DemoServer.h"
#include "testing/ScriptedMessageBoxes.h"
#include "testserver/Fault.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace desk::test {

// Logs CLERK on to the stand-in server into `server`, then, once for each loss, runs
// `action` and checks that it showed one box, `first` followed by the lost connection.
inline void eachLossUnderOpen(std::shared_ptr<clsServer>& server,
                              qvtest::ScriptedMessageBoxes& boxes, const QString& first,
                              const std::function<void()>& action)
{
    DemoServer demo;
    server = demo.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
    ASSERT_TRUE(server);
    for (const testserver::FaultKind fault :
         {testserver::FaultKind::Drop, testserver::FaultKind::ShortFrame}) {
        SCOPED_TRACE(fault == testserver::FaultKind::Drop ? "no reply" : "part of a reply");
        demo.server().injectFault(testserver::Fault::of(fault).onPort(testserver::Port::Report));
        boxes.answer(ui::vbOK);
        const std::size_t before = boxes.boxes().size();
        action();
        ASSERT_EQ(boxes.boxes().size(), before + 1);
        EXPECT_EQ(boxes.boxes().back().text,
                  first +
                      QStringLiteral(
                          "\r\n\r\nThe connection to the server is lost. Open the report again."));
    }
}

} // namespace desk::test

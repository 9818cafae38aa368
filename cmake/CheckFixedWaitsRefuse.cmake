# cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P CheckFixedWaitsRefuse.cmake
#
# Plants fixed waits in small trees of their own, each with its own table, and runs the
# fixed wait check on each: a wait without a row, one more than its row says, and a row
# left behind by a wait that went have to fail, naming the file. Waits on a condition, a
# comment and a wait with its row pass.
cmake_minimum_required(VERSION 3.25)

set(CHECK_SCRIPT CheckFixedWaits.cmake)
set(CHECK_NAME "fixed wait check")
include(${SOURCE_DIR}/cmake/PlantedTrees.cmake)

# plant(<name> <rows> <file=content>...)
function(plant name rows)
  plant_tree(${name} cmake/FixedWaits.cmake "set(QV_FIXED_WAITS ${rows})" ${ARGN})
endfunction()

set(wait "    std::this_thread::sleep_for(std::chrono::milliseconds(200))\;\n    cancel()\;")

plant(unlisted "" "qvlink/core/tests/ReportTest.cpp=${wait}")
expect_refused(unlisted "qvlink/core/tests/ReportTest.cpp: 1 sleep_for without a row")
plant(qt-wait "" "desk/users/tests/FormTest.cpp=    QTest::qWait(1500)\;")
expect_refused(qt-wait "desk/users/tests/FormTest.cpp: 1 qWait without a row")
plant(qt-sleep "" "desk/users/tests/FormTest.cpp=    QTest::qSleep(200)\;\n    form.accept()\;")
expect_refused(qt-sleep "desk/users/tests/FormTest.cpp: 1 qSleep without a row")
plant(thread-sleep "" "base/tests/DisplayTest.cpp=    QThread::msleep(50)\; ::sleep(1)\; usleep(9)\;")
expect_refused(thread-sleep "base/tests/DisplayTest.cpp: 1 msleep without a row")
plant(shell "" "testing/start-fixture=#!/bin/sh\nstart &\nsleep 1\ncheck")
expect_refused(shell "testing/start-fixture: 1 sleep without a row")
plant(server "" "testserver/Reply.cpp=    std::this_thread::sleep_until(deadline)\;")
expect_refused(server "testserver/Reply.cpp: 1 sleep_until without a row")
plant(one-more [["qvlink/core/tests/ReportTest.cpp sleep_for 1: a peer that answers late"]]
  "qvlink/core/tests/ReportTest.cpp=${wait}\n${wait}")
expect_refused(one-more "qvlink/core/tests/ReportTest.cpp: 2 sleep_for where the table says 1")
plant(row-left [["qvlink/core/tests/ReportTest.cpp sleep_for 1: a peer that answers late"]]
  "qvlink/core/tests/ReportTest.cpp=    ASSERT_TRUE(qvtest::eventually([&] { return sent\; }))\;")
expect_refused(row-left "qvlink/core/tests/ReportTest.cpp: 0 sleep_for where the table says 1")

plant(conditions ""
  "desk/users/tests/FormTest.cpp=    ASSERT_TRUE(QTest::qWaitFor([&] { return shown\; }))\;\n    ASSERT_TRUE(QTest::qWaitForWindowActive(&form))\;\n    // never a sleep_for(200ms) here\n    EXPECT_TRUE(qvtest::eventually([&] { return done\; }))\;"
  "qvlink/core/Transport.cpp=    std::this_thread::sleep_for(kRetryPause)\;")
expect_passed(conditions)
plant(listed [["qvlink/core/tests/ReportTest.cpp sleep_for 1: a peer that answers late"]]
  "qvlink/core/tests/ReportTest.cpp=${wait}")
expect_passed(listed)

# cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P CheckFixedWaitsRefuse.cmake
#
# Plants fixed waits in small trees of their own, each with its own table, and runs the
# fixed wait check on each: a wait without a row, one more than its row says, and a row
# left behind by a wait that went have to fail, naming the file. Waits on a condition, a
# comment and a wait with its row pass.
cmake_minimum_required(VERSION 3.25)

# plant(<name> <rows> <file=content>...)
function(plant name rows)
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/cmake/FixedWaits.cmake "set(QV_FIXED_WAITS ${rows})\n")
  foreach(spec IN LISTS ARGN)
    string(FIND "${spec}" "=" at)
    string(SUBSTRING "${spec}" 0 ${at} path)
    math(EXPR from "${at} + 1")
    string(SUBSTRING "${spec}" ${from} -1 content)
    file(WRITE ${root}/${path} "${content}\n")
  endforeach()
endfunction()

function(run name result_var out_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/${name}
            -P ${SOURCE_DIR}/cmake/CheckFixedWaits.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_refused name expected)
  run(${name} result out)
  if(result EQUAL 0)
    message(FATAL_ERROR "${name}: the fixed wait check passed a planted fault")
  endif()
  if(NOT "${out}" MATCHES "${expected}")
    message(FATAL_ERROR "${name}: the fixed wait check failed without naming the fault:\n${out}")
  endif()
  message(STATUS "${name}: refused as it should be")
endfunction()

function(expect_passed name)
  run(${name} result out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the fixed wait check refused a clean tree:\n${out}")
  endif()
endfunction()

set(wait "    std::this_thread::sleep_for(std::chrono::milliseconds(200))\;\n    cancel()\;")

plant(unlisted "" "qvlink/core/tests/ReportTest.cpp=${wait}")
expect_refused(unlisted "qvlink/core/tests/ReportTest.cpp: 1 sleep_for without a row")
plant(qt-wait "" "desk/users/tests/FormTest.cpp=    QTest::qWait(1500)\;")
expect_refused(qt-wait "desk/users/tests/FormTest.cpp: 1 qWait without a row")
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

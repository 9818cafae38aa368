# cmake -DSOURCE_DIR=<repo> -P CheckFixedWaits.cmake
#
# A test waits for the state it needs, with a bound (qvtest::eventually, QTest::qWaitFor),
# never for a time: a wait for a time, then an action or an assertion, passes on a quiet
# machine and fails on a loaded one. Some fixed waits are sound all the same, where they
# pace what the behaviour needs (a server that answers late on purpose, a poll of a
# condition's own). Each of those is a row of cmake/FixedWaits.cmake, with its reason.
#
# Fails on a file of test code (any tests folder, testing, testserver) that holds more
# fixed waits of a kind than its row says, or one without a row; and on a row whose file no
# longer holds that many, so that the table stays the true list. A sleep is a call of the
# standard library, the system or Qt: no type of ours stands between a test and it, so
# only a look at the sources can find one.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
include(${SOURCE_DIR}/cmake/FixedWaits.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CountedRows.cmake)

# The calls that wait for a time, each with the pattern of a line that makes it. A line
# that is a comment holds no call.
set(calls sleep_for sleep_until usleep nanosleep msleep qWait qSleep sleep)
set(pattern_sleep_for "sleep_for[ \t]*\\(")
set(pattern_sleep_until "sleep_until[ \t]*\\(")
set(pattern_usleep "usleep[ \t]*\\(")
set(pattern_nanosleep "nanosleep[ \t]*\\(")
set(pattern_msleep "msleep[ \t]*\\(")
# qWait(ms) alone: qWaitFor and qWaitForWindow* wait on a condition.
set(pattern_qWait "qWait[ \t]*\\(")
# QTest::qSleep(ms) blocks without even running events: the same fixed wait.
set(pattern_qSleep "qSleep[ \t]*\\(")
# sleep(s) of C and QThread::sleep, and the shell's sleep command.
set(pattern_sleep "(^|[^A-Za-z0-9_])sleep([ \t]*\\(|[ \t]+[0-9\"$])")

# Every file below a tests folder, testing or testserver; the build trees are not sources.
file(GLOB tops RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES true ${SOURCE_DIR}/*)
list(FILTER tops EXCLUDE REGEX "^(build.*|\\..*)$")
set(files "")
foreach(top IN LISTS tops)
  if(IS_DIRECTORY ${SOURCE_DIR}/${top})
    file(GLOB_RECURSE below RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*)
    list(APPEND files ${below})
  endif()
endforeach()
list(FILTER files INCLUDE REGEX "(^|/)tests/|^testing/|^testserver/")

# What the sources hold: found_<file>_<call> counts, and the keys found.
set(found "")
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "sleep|Sleep|qWait")
  list(FILTER lines EXCLUDE REGEX "^[ \t]*(//|/?\\*|#)")
  foreach(call IN LISTS calls)
    set(hits ${lines})
    list(FILTER hits INCLUDE REGEX "${pattern_${call}}")
    list(LENGTH hits count)
    found_entry("${file}|${call}" ${count})
  endforeach()
endforeach()

set(rows "")
foreach(row IN LISTS QV_FIXED_WAITS)
  if(NOT row MATCHES "^([^ ]+) ([A-Za-z_]+) ([0-9]+): (.+)$")
    message(FATAL_ERROR "cmake/FixedWaits.cmake: \"${row}\" is not \"file call count: reason\"")
  endif()
  if(NOT CMAKE_MATCH_2 IN_LIST calls)
    message(FATAL_ERROR "cmake/FixedWaits.cmake: \"${CMAKE_MATCH_2}\" is none of ${calls}")
  endif()
  list(APPEND rows "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}")
endforeach()
counted_row_faults(faults "${found}" "${rows}")
if(faults)
  message(FATAL_ERROR "A test waits on a condition with a bound (testing/Eventually.h), never "
    "for a time; a fixed wait that is sound is a row of cmake/FixedWaits.cmake:\n${faults}")
endif()
list(LENGTH found kinds)
message(STATUS "every fixed wait in test code (${kinds} files and calls) has its row")

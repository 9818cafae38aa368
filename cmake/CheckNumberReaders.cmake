# cmake -DSOURCE_DIR=<repo> -P CheckNumberReaders.cmake
#
# A window reads a number the user types through its box (desk/common/NumberBox.h), which
# reads typed text only whole and gives back the number loaded where the box was left as
# shown. A conversion of the toolkit's or the C library's reads "2.5" as 2, "12abc" as 12 or
# as 0, and a loose reader of our own does the same: a box read that way stores a number
# nobody typed. The conversions are calls of Qt and the standard library that no type of ours
# stands between, so only a look at the sources finds one.
#
# Fails on a file of the desk's windows (every desk folder but common, server, app, tools
# and tests folders) that reads a number from text more often than its row of
# cmake/NumberReaders.cmake says, or without a row; and on a row whose file no longer holds
# that many, so that the table stays the true list.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(QV_NUMBER_READERS "")
if(EXISTS ${SOURCE_DIR}/cmake/NumberReaders.cmake)
  include(${SOURCE_DIR}/cmake/NumberReaders.cmake)
endif()

# A line that reads a number from text: a conversion member of Qt's, a C or C++ library
# conversion, or one of the desk's own readers of text. A line that is a comment reads none.
set(reader "\\.to(Int|UInt|Long|LongLong|ULong|ULongLong|Short|UShort|Double|Float)[ \t]*\\(")
string(APPEND reader "|(^|[^A-Za-z0-9_])(atoi|atol|atoll|atof|strtol|strtoul|strtoll|strtoull")
string(APPEND reader "|strtod|strtof|stoi|stol|stoll|stoul|stoull|stod|stof|sscanf")
string(APPEND reader "|signedLeadingNumber|leadingNumber|readTypedNumber|wholeNumber)[ \t]*\\(")

include(${CMAKE_CURRENT_LIST_DIR}/CountedRows.cmake)
set(what "number readers")

file(GLOB_RECURSE code RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/desk/*.cpp ${SOURCE_DIR}/desk/*.h)
list(FILTER code EXCLUDE REGEX "^desk/(common|server|app|tools|tests)/|/tests/")

set(found "")
foreach(file IN LISTS code)
  # A list item is a line: the semicolons that end statements would part one line in two,
  # and a bracket left open would join lines.
  file(READ ${SOURCE_DIR}/${file} content)
  string(REGEX REPLACE "[][;]" " " content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  list(FILTER lines INCLUDE REGEX "${reader}")
  list(FILTER lines EXCLUDE REGEX "^[ \t]*(//|/?\\*)")
  list(LENGTH lines count)
  found_entry("${file}|${what}" ${count})
endforeach()

set(rows "")
foreach(row IN LISTS QV_NUMBER_READERS)
  if(NOT row MATCHES "^([^ ]+) ([0-9]+): (.+)$")
    message(FATAL_ERROR "cmake/NumberReaders.cmake: \"${row}\" is not \"file count: reason\"")
  endif()
  list(APPEND rows "${CMAKE_MATCH_1}|${what}|${CMAKE_MATCH_2}")
endforeach()
counted_row_faults(faults "${found}" "${rows}")
if(faults)
  message(FATAL_ERROR "A window reads a typed number only through its box (desk/common/NumberBox.h):\n${faults}")
endif()
message(STATUS "every number a window reads from text is a box's or a row's")

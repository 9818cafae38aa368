# cmake -DSOURCE_DIR=<repo> -P CheckBoxWidths.cmake
#
# A box of the desktop program takes its limit from the one table of the fields' widths
# (desk/common/BoxWidth.h over the records' widths), never from a number of its own: a
# number written into a form or into code drifts from the field it guards, and a box
# shorter than its field cuts what the server holds. Fails on a maximum length in a form
# (.ui), and on setMaxLength in desk code anywhere but the width helpers and the boxes listed
# below, which hold only what is used on this machine: a limit written as a named constant
# drifts from its field as surely as a number does.
cmake_minimum_required(VERSION 3.25)

# The width helpers, and the boxes of values kept on this machine (the page number of the
# Go To Page box, as wide as the last page's number).
set(kept_limits desk/common/BoxWidth.cpp desk/reportwin/frmGotoPage.cpp)

file(GLOB_RECURSE forms RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/desk/*.ui)
file(GLOB_RECURSE code RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/desk/*.cpp ${SOURCE_DIR}/desk/*.h)
set(faults "")
foreach(file IN LISTS forms)
  file(STRINGS ${SOURCE_DIR}/${file} hits REGEX "name=\"maxLength\"")
  if(hits)
    string(APPEND faults "${file}: a maximum length written into the form\n")
  endif()
endforeach()
foreach(file IN LISTS code)
  # The check's own tests plant faults on purpose.
  if(file MATCHES "/tests/")
    continue()
  endif()
  if(file IN_LIST kept_limits)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} hits REGEX "setMaxLength[ \t]*\\(")
  if(hits)
    string(APPEND faults "${file}: setMaxLength outside the field width helpers\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "Box limits must come from the field width table (desk/common/BoxWidth.h):\n${faults}")
endif()
message(STATUS "every box limit comes from the field width table")

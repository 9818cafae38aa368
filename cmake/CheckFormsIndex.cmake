# cmake -DSOURCE_DIR=<repo> -P CheckFormsIndex.cmake
#
# docs/FORMS.md lists every form with its folder, written by scripts/forms-index from the
# sources. A form added, moved or removed without running the script leaves the index
# wrong; this fails then, showing the rows that differ. The script is this tree's own,
# whatever tree it checks, so a planted tree needs no copy of it.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
execute_process(
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/forms-index --check ${SOURCE_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${out}${err}")
endif()

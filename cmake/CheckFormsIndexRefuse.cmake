# cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P CheckFormsIndexRefuse.cmake
#
# Plants small trees of forms, writes each one's index with scripts/forms-index and then
# spoils it as a forgotten run would: a form the index lacks, a row left by a form that
# went, a form moved to another folder. The check has to fail on each, naming the form;
# a tree whose index was written from it passes.
cmake_minimum_required(VERSION 3.25)

set(CHECK_SCRIPT CheckFormsIndex.cmake)
set(CHECK_NAME "forms index check")
include(${SOURCE_DIR}/cmake/PlantedTrees.cmake)

set(layout "<ui version=\"4.0\"/>")
set(widget "class frmPlantedView : public QWidget {\n};")

# plant(<name> <path=content>...): the tree with its index written from its own sources.
function(plant name)
  plant_tree(${name} "" "" ${ARGN})
  execute_process(COMMAND ${SOURCE_DIR}/scripts/forms-index ${WORK_DIR}/${name}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: scripts/forms-index could not write the index")
  endif()
endfunction()

# spoil(<name> <row to find> <row to put instead>): the index changed as a missed run leaves it.
function(spoil name from to)
  set(index ${WORK_DIR}/${name}/docs/FORMS.md)
  file(READ ${index} text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the written index has no row '${from}'")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${index} "${text}")
endfunction()

set(forms "desk/users/frmPlanted.ui=${layout}" "desk/users/frmPlantedView.h=${widget}"
  "desk/access/frmKept.ui=${layout}")

plant(unlisted ${forms})
spoil(unlisted "| frmPlanted | desk/users | `frmPlanted.ui` |\n" "")
expect_refused(unlisted "frmPlanted \\| desk/users")

plant(row-left ${forms})
spoil(row-left "| frmKept |" "| frmGone | desk/access | `frmGone.ui` |\n| frmKept |")
expect_refused(row-left "frmGone \\| desk/access")

plant(moved ${forms})
spoil(moved "| frmKept | desk/access |" "| frmKept | desk/users |")
expect_refused(moved "frmKept \\| desk/access")

plant(built-in-code ${forms})
spoil(built-in-code "| frmPlantedView | desk/users | none, built in code |\n" "")
expect_refused(built-in-code "frmPlantedView")

plant(clean ${forms})
expect_passed(clean)

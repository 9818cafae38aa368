# cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P CheckIncludesRefuse.cmake
#
# Plants the faults the include check must refuse in small trees of their own and runs the
# check on each: it has to fail, naming the fault. A check that let them through would let
# the folder layers decay unnoticed.
cmake_minimum_required(VERSION 3.25)

set(CHECK_SCRIPT CheckIncludes.cmake)
set(CHECK_NAME "include check")
include(${SOURCE_DIR}/cmake/PlantedTrees.cmake)

# plant(<name> <layer entries> <file=content>...)
function(plant name rows)
  plant_tree(${name} cmake/FolderLayers.cmake "set(QV_FOLDER_LAYERS ${rows})" ${ARGN})
endfunction()

set(rows [["desk/common:" "desk/mainwin: desk/common" "desk/reportwin: desk/common desk/mainwin"]])

# The base reaching up into a window folder.
plant(upward "${rows}"
  "desk/mainwin/Window.h=#pragma once"
  "desk/reportwin/Report.h=#pragma once"
  "desk/common/Base.cpp=#include \"desk/mainwin/Window.h\"")
expect_refused(upward "desk/common may not include desk/mainwin")

# Two window folders that include each other, each allowed by its row.
set(cyclic_rows
  [["desk/common:" "desk/mainwin: desk/common desk/reportwin" "desk/reportwin: desk/common desk/mainwin"]])
plant(cycle "${cyclic_rows}"
  "desk/common/Base.h=#pragma once"
  "desk/mainwin/Window.cpp=#include \"desk/reportwin/Report.h\""
  "desk/reportwin/Report.h=#include \"desk/mainwin/Window.h\""
  "desk/mainwin/Window.h=#include \"desk/common/Base.h\"")
expect_refused(cycle "reaches itself")

# And the same trees without the faults pass, so the failures above are the faults'.
plant(clean "${rows}"
  "desk/common/Base.h=#pragma once"
  "desk/mainwin/Window.h=#include \"desk/common/Base.h\""
  "desk/reportwin/Report.cpp=#include \"desk/mainwin/Window.h\"")
expect_passed(clean)

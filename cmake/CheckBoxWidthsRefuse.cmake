# cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P CheckBoxWidthsRefuse.cmake
#
# Plants a maximum length in a form and a setMaxLength with a number in code, each in a
# small tree of its own, and runs the box width check on each: it has to fail, naming the
# file. The same trees without the fault pass.
cmake_minimum_required(VERSION 3.25)

set(CHECK_SCRIPT CheckBoxWidths.cmake)
set(CHECK_NAME "box width check")
include(${SOURCE_DIR}/cmake/PlantedTrees.cmake)

# A tree of one planted file beside a clean one; the check has to refuse it naming the file.
function(plant name path content)
  plant_tree(${name} "" "" "desk/common/Base.cpp=void base() {}" "${path}=${content}")
endfunction()

function(expect_refused_file name path content)
  plant(${name} ${path} "${content}")
  expect_refused(${name} "${path}")
endfunction()

function(expect_passed_file name path content)
  plant(${name} ${path} "${content}")
  expect_passed(${name})
endfunction()

expect_refused_file(form desk/users/frmUser.ui
  "<widget class=\"QLineEdit\" name=\"edtUserID\"><property name=\"maxLength\"><number>8</number></property></widget>")
expect_refused_file(code desk/users/frmUser.cpp "    ui_->edtUserID->setMaxLength(8);")
expect_refused_file(spaced desk/users/frmUser.h "    box.setMaxLength( 30 );")
expect_refused_file(named desk/users/frmUser.cpp
  "constexpr int kNameLength = 30;\n    ui_->edtUserName->setMaxLength(kNameLength);")
expect_passed_file(clean-form desk/users/frmUser.ui
  "<widget class=\"QLineEdit\" name=\"edtUserID\"></widget>")
expect_passed_file(clean-code desk/users/frmUser.cpp "    setBoxWidth(*ui_->edtUserID, boxWidth(widths::UserId));")

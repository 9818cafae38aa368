# cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P CheckBoxRoomsRefuse.cmake
#
# Plants a maximum length in a form and a setMaxLength with a number in code, each in a
# small tree of its own, and runs the box room check on each: it has to fail, naming the
# file. The same trees without the fault pass.
cmake_minimum_required(VERSION 3.25)

function(plant name path content)
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/desk/common/Base.cpp "void base() {}\n")
  file(WRITE ${root}/${path} "${content}\n")
endfunction()

function(run name result_var out_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/${name}
            -P ${SOURCE_DIR}/cmake/CheckBoxRooms.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_refused name path content)
  plant(${name} ${path} "${content}")
  run(${name} result out)
  if(result EQUAL 0)
    message(FATAL_ERROR "${name}: the box room check passed a planted fault")
  endif()
  if(NOT "${out}" MATCHES "${path}")
    message(FATAL_ERROR "${name}: the box room check failed without naming ${path}:\n${out}")
  endif()
  message(STATUS "${name}: refused as it should be")
endfunction()

function(expect_passed name path content)
  plant(${name} ${path} "${content}")
  run(${name} result out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the box room check refused a clean tree:\n${out}")
  endif()
endfunction()

expect_refused(form desk/users/frmUser.ui
  "<widget class=\"QLineEdit\" name=\"edtUserID\"><property name=\"maxLength\"><number>8</number></property></widget>")
expect_refused(code desk/users/frmUser.cpp "    ui_->edtUserID->setMaxLength(8);")
expect_refused(spaced desk/users/frmUser.h "    box.setMaxLength( 30 );")
expect_refused(named desk/users/frmUser.cpp
  "constexpr int kNameLength = 30;\n    ui_->edtUserName->setMaxLength(kNameLength);")
expect_passed(clean-form desk/users/frmUser.ui
  "<widget class=\"QLineEdit\" name=\"edtUserID\"></widget>")
expect_passed(clean-code desk/users/frmUser.cpp "    setRoom(*ui_->edtUserID, boxRoom(rooms::UserId));")

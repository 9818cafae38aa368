# What the refuse tests of the source checks share: a small tree of planted files of its
# own below WORK_DIR, and the check run over it, which has to refuse it, naming the fault,
# or pass it. Set CHECK_SCRIPT (the check's file below cmake/) and CHECK_NAME (how the
# messages name it) before use.

# plant_tree(<name> <table file> <table> <path=content>...): the tree <name>, holding the
# check's table (none for an empty file name) and each planted file.
function(plant_tree name table content)
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  if(table)
    file(WRITE ${root}/${table} "${content}\n")
  endif()
  # A semicolon in a file's content splits it into list items on the way here: an item
  # that does not begin with a path and "=" goes on the file before it.
  set(plantings "")
  set(planting "")
  foreach(piece IN LISTS ARGN)
    if(piece MATCHES "^[A-Za-z0-9_./-]+=")
      list(APPEND plantings "${planting}")
      set(planting "${piece}")
    else()
      string(APPEND planting "\;${piece}")
    endif()
  endforeach()
  list(APPEND plantings "${planting}")
  foreach(planting IN LISTS plantings)
    if(planting STREQUAL "")
      continue()
    endif()
    string(REPLACE "\;" ";" planting "${planting}")
    string(FIND "${planting}" "=" at)
    string(SUBSTRING "${planting}" 0 ${at} path)
    math(EXPR from "${at} + 1")
    string(SUBSTRING "${planting}" ${from} -1 planted)
    file(WRITE ${root}/${path} "${planted}\n")
  endforeach()
endfunction()

# run_check(<name> <result var> <output var>): the check over the tree <name>.
function(run_check name result_var out_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/${name}
            -P ${SOURCE_DIR}/cmake/${CHECK_SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

# The check has to fail on the tree <name>, saying what matches `expected`.
function(expect_refused name expected)
  run_check(${name} result out)
  if(result EQUAL 0)
    message(FATAL_ERROR "${name}: the ${CHECK_NAME} passed a planted fault")
  endif()
  if(NOT "${out}" MATCHES "${expected}")
    message(FATAL_ERROR "${name}: the ${CHECK_NAME} failed without naming the fault:\n${out}")
  endif()
  message(STATUS "${name}: refused as it should be")
endfunction()

# The check has to pass the tree <name>.
function(expect_passed name)
  run_check(${name} result out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the ${CHECK_NAME} refused a clean tree:\n${out}")
  endif()
endfunction()

# What the checks of a table of counted rows share (cmake/CheckFixedWaits.cmake,
# cmake/CheckNumberReaders.cmake): each row says how many of a thing a file holds, with its
# reason, and the check fails on a file that holds another number of them than its row says,
# or holds them without a row, so that the table stays the true list.
#
# found_entry(<entry> <count>): notes that the sources hold `count` (more than 0) of the entry
# "<file>|<what>", in the caller's `found` and found_<C identifier of the entry>.
macro(found_entry entry count)
  if(${count} GREATER 0)
    string(MAKE_C_IDENTIFIER "${entry}" found_key)
    set(found_${found_key} ${count})
    list(APPEND found "${entry}")
  endif()
endmacro()

# counted_row_faults(<out var> <found> <rows>): `found` lists the entries the sources hold,
# "<file>|<what>", each counted in found_<C identifier of the entry>; `rows` lists the table's
# rows as "<file>|<what>|<count>". Sets <out var> to the faults, a line each.
function(counted_row_faults out_var found rows)
  set(faults "")
  set(listed "")
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" parts "${row}")
    list(GET parts 0 file)
    list(GET parts 1 what)
    list(GET parts 2 count)
    string(MAKE_C_IDENTIFIER "${file}|${what}" key)
    set(have 0)
    if(DEFINED found_${key})
      set(have ${found_${key}})
    endif()
    list(APPEND listed "${file}|${what}")
    if(NOT have EQUAL count)
      string(APPEND faults "${file}: ${have} ${what} where the table says ${count}\n")
    endif()
  endforeach()
  foreach(entry IN LISTS found)
    if(NOT entry IN_LIST listed)
      string(REPLACE "|" ";" parts "${entry}")
      list(GET parts 0 file)
      list(GET parts 1 what)
      string(MAKE_C_IDENTIFIER "${entry}" key)
      string(APPEND faults "${file}: ${found_${key}} ${what} without a row\n")
    endif()
  endforeach()
  set(${out_var} "${faults}" PARENT_SCOPE)
endfunction()

# The system's calls that open, make, replace or remove a file by its whole name follow any
# link another user planted on the way and wait on a pipe. In the program's own code they do
# not compile: every C++ file of a program or library target gets
# platform/win/ByNameCallsRefused.h before anything else, and a name the user, a setting or
# another program gives is opened through win::UserPath. Test code, the test support, the
# stand-in server and the benchmarks open their own fixtures by name and are left out.
#
# The few files that may still call by name are each a row below, with why: the opener
# itself, and files that only touch names of the program's own inside a folder it checked to
# be the user's alone, or the system's own files. Such a file compiles alone, without the
# refusal (QV_BY_NAME_CALLS_ALLOWED).
set(QV_BY_NAME_ALLOWED_FILES
  # The opener: it walks a name from "/" or "." a part at a time.
  platform/win/UserPath.cpp
  # The folder of one running program below the cache directory: made 0700 and checked to be
  # the user's alone before any name inside is used.
  platform/win/ProgramCacheFolder.cpp
  # The named objects' files inside the folder private to the user (made and checked by
  # makePrivateDirectory).
  platform/ipc/ObjectFile.cpp
  # The services' run files and control sockets inside the user's private folder (made and
  # checked by makePrivateDirectory).
  platform/svc/RunState.cpp
  platform/svc/ControlChannel.cpp
  platform/svc/ServiceManager.cpp
  platform/svc/ServiceDispatcher.cpp
  # The message folders below the cache directory, used only when the user's alone (isOwnFolder)
  # and each message's made new (mkdtemp).
  platform/mail/AttachmentCopies.cpp
)

# Gives the refusal to every program and library target of `dir` and the folders below it.
function(qv_refuse_by_name_calls_in dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    # Test programs and their helpers are built from sources in a tests/ folder.
    get_target_property(sources ${target} SOURCES)
    set(test_code FALSE)
    foreach(source IN LISTS sources)
      if(source MATCHES "(^|/)tests/")
        set(test_code TRUE)
        break()
      endif()
    endforeach()
    if(test_code)
      continue()
    endif()
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include platform/win/ByNameCallsRefused.h>")
    set_property(GLOBAL APPEND PROPERTY QV_BY_NAME_REFUSED_TARGETS ${target})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    qv_refuse_by_name_calls_in(${subdir})
  endforeach()
endfunction()

# `modules`: the module folders (absolute) whose targets are the program's own.
function(qv_refuse_by_name_calls modules)
  foreach(dir IN LISTS modules)
    qv_refuse_by_name_calls_in(${dir})
  endforeach()
  foreach(file IN LISTS QV_BY_NAME_ALLOWED_FILES)
    # A file-level definition also keeps the file out of its target's unity units.
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${file} DIRECTORY ${modules}
      PROPERTIES COMPILE_DEFINITIONS QV_BY_NAME_CALLS_ALLOWED SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

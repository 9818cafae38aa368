# qv_test_code(<target>...)
# Test code is compiled for a quick build: line tables only (-g1, which failure reports
# and the sanitizers' stack traces need) and, where the build type optimises, -Og rather
# than its -O2: half the compile time of a test file, and the warnings that need data-flow
# analysis stay. A debug build (the sanitizers' preset) keeps -O0, which compiles fastest
# and lets no access be optimised away.
# The code under test keeps the build type's flags.
function(qv_test_code)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -g1 $<$<NOT:$<CONFIG:Debug>>:-Og>)
  endforeach()
endfunction()

# qv_add_tests(<module> [X11] SOURCES ... [LIBS ...] [ENV ...])
# One test executable per module, named <module>_tests, whose ctest names start
# with "<module>." so that `ctest -R ^<module>` runs that module alone.
# X11: the tests need the X servers of the Xvfb fixture (testing/CMakeLists.txt); they
# take turns on them, since keyboard focus is the whole display's.
function(qv_add_tests module)
  cmake_parse_arguments(ARG "X11" "" "SOURCES;LIBS;ENV" ${ARGN})
  set(target ${module}_tests)
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE qvtesting ${ARG_LIBS})
  qv_test_code(${target})
  if(QV_UNITY_TESTS)
    # Test files share heavy headers (GoogleTest, Qt, the kits): compiled six to a unit,
    # they are parsed once per unit rather than once per file. Names a test file keeps to
    # itself (its anonymous namespace) must therefore differ between the files of a
    # program; GCC's warning about types of such names in members is no fault here.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  set(properties "")
  if(ARG_X11)
    # One variable: gtest_discover_tests cannot pass a second ENVIRONMENT entry.
    set(properties ENVIRONMENT_MODIFICATION "QV_XVFB=set:${QV_XVFB_DIR}"
                   FIXTURES_REQUIRED Xvfb RESOURCE_LOCK qv_x11_display)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${target}
    TEST_PREFIX "${module}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}" ${properties})
endfunction()

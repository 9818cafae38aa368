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

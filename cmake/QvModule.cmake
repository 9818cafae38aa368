# qv_add_tests(<module> SOURCES ... [LIBS ...] [ENV ...])
# One test executable per module, named <module>_tests, whose ctest names start
# with "<module>." so that `ctest -R ^<module>` runs that module alone.
function(qv_add_tests module)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  set(target ${module}_tests)
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE qvtesting ${ARG_LIBS})
  include(GoogleTest)
  gtest_discover_tests(${target}
    TEST_PREFIX "${module}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}")
endfunction()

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

# qv_add_tests(<module> [X11] [SHARDS <n>] SOURCES ... [LIBS ...] [ENV ...])
# One test executable per module, named <module>_tests, whose ctest names start
# with "<module>." so that `ctest -R ^<module>` runs that module alone.
# X11: the tests need the X servers of the Xvfb fixture (testing/CMakeLists.txt); they
# take turns on them, since keyboard focus is the whole display's.
# SHARDS: where the program's tests are sharded, this many shards rather than one to about
# four source files, for a program whose few files hold far more work than most.
function(qv_add_tests module)
  cmake_parse_arguments(ARG "X11" "SHARDS" "SOURCES;LIBS;ENV" ${ARGN})
  set(target ${module}_tests)
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE qvtesting ${ARG_LIBS})
  qv_test_code(${target})
  # The X11 programs keep a process per test in every build: their tests share the displays'
  # windows and focus, which a test's own process leaves clean behind it.
  if(QV_TEST_SHARDS AND NOT ARG_X11)
    qv_add_test_shards(${target} ${module} "${ARG_ENV}" "${ARG_SHARDS}")
    return()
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

# qv_add_test_shards(<target> <module> <env> <shards>)
# The sanitizer build runs each test program as a few processes that share its tests out
# between them (GoogleTest's sharding), "<module>.shard<k>of<n>", rather than one process per
# test: a sanitized program takes most of a second to start and its fixtures are built
# again in every process, which made starting up most of that build's test time. Every
# test still runs, in a process of its own in the other builds and here in its shard.
# <shards> empty: about four test files to a shard.
function(qv_add_test_shards target module env shards)
  if(shards STREQUAL "")
    get_target_property(sources ${target} SOURCES)
    list(LENGTH sources count)
    # About four test files to a shard keeps a shard well inside the per-test time limit on
    # a slow machine and still gives a parallel run enough to share out.
    math(EXPR shards "(${count} + 3) / 4")
  endif()
  if(shards LESS 1)
    set(shards 1)
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards}" ${env})
  foreach(k RANGE 1 ${shards})
    math(EXPR index "${k} - 1")
    set(name "${module}.shard${k}of${shards}")
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

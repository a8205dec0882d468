# Shared build helpers of the suite.

# Adds each listed folder that has a CMakeLists.txt.
function(kiv_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Common warnings for the suite's own targets.
function(kiv_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# A GoogleTest executable registered with CTest.
#   kiv_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [WIDGETS] [OPENGL] [TURKISH [TURKISH_FILTER f]])
# WIDGETS runs the tests on Qt's offscreen platform, with one 1920x1200 screen
# so that every test window lies on it (pointer polls find the window under
# the pointer only on a screen); OPENGL runs them on the X server that the
# test command starts (xvfb-run).
# TURKISH registers the tests a second time, named "tr_TR." and the test's
# name, to run under the users' Turkish locale (tr_TR.UTF-8, compiled from the
# system's locale sources when the system has it not): what must not depend
# on the locale, letter case above all, is checked under both. TURKISH_FILTER
# (a gtest filter) chooses the tests registered so; all of them without it.
# Every test program runs under the locale KIV_TEST_LOCALE names when it is
# set (tests/support/locale_of_the_run.cpp).
function(kiv_add_test)
  cmake_parse_arguments(T "WIDGETS;OPENGL;TURKISH" "NAME;TURKISH_FILTER" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(TARGET kiv_test_locale_of_the_run)
    target_link_libraries(${T_NAME} PRIVATE kiv_test_locale_of_the_run)
  endif()
  file(RELATIVE_PATH source_subdir "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_definitions(${T_NAME} PRIVATE KIV_TEST_SOURCE_SUBDIR="${source_subdir}")
  kiv_target_warnings(${T_NAME})
  set(env "")
  set(lock "")
  if(T_WIDGETS)
    set(env "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/support/offscreen-screen.json")
  elseif(T_OPENGL)
    set(env "QT_QPA_PLATFORM=xcb")
    # The X server's pointer and window stacking are shared by every program on it: two tests moving the
    # pointer over their own windows at once steal each other's hovers, so these tests run one at a time.
    set(lock RESOURCE_LOCK kiv_x_server_pointer)
  endif()
  # An empty ENVIRONMENT would vanish from the property list and shift every property after it onto the wrong
  # name: the Turkish runs then got no KIV_TEST_LOCALE, ran under C in the C runs' scratch folders, and met them
  # there whenever the two ran at once.
  set(env_property "")
  if(env)
    set(env_property ENVIRONMENT "${env}")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    PROPERTIES ${env_property} TIMEOUT 600 ${lock})
  if(T_TURKISH)
    set(filter "")
    if(T_TURKISH_FILTER)
      set(filter TEST_FILTER "${T_TURKISH_FILTER}")
    endif()
    gtest_discover_tests(${T_NAME}
      DISCOVERY_MODE PRE_TEST
      TEST_PREFIX "tr_TR."
      ${filter}
      WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
      PROPERTIES ${env_property} ENVIRONMENT_MODIFICATION "KIV_TEST_LOCALE=set:tr_TR.UTF-8" TIMEOUT 600 ${lock})
  endif()
endfunction()

# A Google Benchmark executable.
function(kiv_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

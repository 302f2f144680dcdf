# Shared helpers for every folder's CMakeLists.txt.

function(brindle_add_subdirectory_if_present dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# Warnings for the project's own code (third-party headers come in as SYSTEM).
function(brindle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()

# brindle_library(name [INTERFACE] SOURCES ... DEPS ... INCLUDE dir)
# A static library of the project's own code.
function(brindle_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_INCLUDE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  brindle_warnings(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${ARG_PUBLIC_INCLUDE})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# brindle_test(name SOURCES ... DEPS ...)
# One GoogleTest executable; its cases are discovered when ctest runs.
function(brindle_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET brindle_test_main)
    add_library(brindle_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp)
    target_link_libraries(brindle_test_main PUBLIC GTest::gtest)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  brindle_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock brindle_test_main)
  target_compile_definitions(${name} PRIVATE
    BRINDLE_TEST_RESOURCES="${BRINDLE_RESOURCES_DIR}"
    BRINDLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  # The environment is fixed by tests/TestMain.cpp.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# brindle_bench(name SOURCES ... DEPS ...)
function(brindle_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  brindle_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()


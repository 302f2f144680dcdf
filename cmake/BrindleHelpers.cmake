# Shared helpers for every folder's CMakeLists.txt.

function(brindle_add_subdirectory_if_present dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# Warnings for the project's own code (third-party headers come in as SYSTEM).
function(brindle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(BRINDLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Include roots. Includes are written from the top of the tree ("engine/core/Event.h"), but
# no target gets the top of the tree as an include directory. Each unit of the layering
# (one engine folder, FrameworkTools, Runtime/Core, GameFramework, the game's logic, its
# screens and its composition root, app, tools/content, tests, bench, fuzz) has its own
# root in the build tree that holds only links to its folder (or, for the game's units, to
# its files and folders). A library publishes its unit's root, so a target sees its own unit
# and the units of what it links, which are the layers below it; an upward include does not
# compile.
set(BRINDLE_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include")

# The unit of a folder of the source tree: "engine/render", "Runtime/Core",
# "tools/content", or the top folder ("game", "GameFramework", "tests", ...).
function(brindle_unit_of out dir)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
  string(REPLACE "/" ";" folders "${rel}")
  list(GET folders 0 top)
  list(LENGTH folders count)
  if(top MATCHES "^(engine|Runtime|tools)$" AND count GREATER 1)
    list(GET folders 1 second)
    set(${out} "${top}/${second}" PARENT_SCOPE)
  else()
    set(${out} "${top}" PARENT_SCOPE)
  endif()
endfunction()

# <root>/<path> -> <source>/<path>, made or mended.
function(brindle_include_link root path)
  set(link "${root}/${path}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" target)
    if(NOT target STREQUAL "${PROJECT_SOURCE_DIR}/${path}")
      file(REMOVE "${link}")
    endif()
  endif()
  if(NOT IS_SYMLINK "${link}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${path}" "${link}" SYMBOLIC)
  endif()
endfunction()

# The include root of a unit (made on first use): <build>/include/<unit_key>/<unit> -> source.
function(brindle_include_root out unit)
  string(REPLACE "/" "_" key "${unit}")
  set(root "${BRINDLE_INCLUDE_ROOTS}/${key}")
  brindle_include_link("${root}" "${unit}")
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# The include root of a unit that is a list of files and folders rather than one folder
# (the game's halves): <build>/include/<key>/<path> -> source, for each path.
function(brindle_include_root_of out key)
  set(root "${BRINDLE_INCLUDE_ROOTS}/${key}")
  foreach(path IN LISTS ARGN)
    brindle_include_link("${root}" "${path}")
  endforeach()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# Gives `target` the include root of the unit its CMakeLists.txt is in, plus the roots of
# the units named after ROOTS (for sources of another unit compiled into it).
function(brindle_unit_includes target scope)
  cmake_parse_arguments(ARG "" "" "ROOTS" ${ARGN})
  brindle_unit_of(unit "${CMAKE_CURRENT_SOURCE_DIR}")
  foreach(u IN LISTS unit ARG_ROOTS)
    brindle_include_root(root "${u}")
    target_include_directories(${target} ${scope} "${root}")
  endforeach()
endfunction()

# Tests, benchmarks and fuzz targets sit on top and may include any unit.
function(brindle_top_includes target)
  file(GLOB engine_folders RELATIVE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/engine/*")
  set(units FrameworkTools Runtime/Core GameFramework game app tools/content)
  foreach(folder IN LISTS engine_folders)
    if(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}")
      list(APPEND units "${folder}")
    endif()
  endforeach()
  brindle_unit_includes(${target} PRIVATE ROOTS ${units})
endfunction()

# brindle_library(name [OBJECT] SOURCES ... DEPS ... [PUBLIC_INCLUDE dir] [ROOTS root...])
# A static (or object) library of the project's own code. It publishes its unit's include
# root, or the ROOTS given instead.
function(brindle_library name)
  cmake_parse_arguments(ARG "OBJECT" "" "SOURCES;DEPS;PUBLIC_INCLUDE;ROOTS" ${ARGN})
  if(ARG_OBJECT)
    add_library(${name} OBJECT ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  brindle_warnings(${name})
  if(ARG_ROOTS)
    target_include_directories(${name} PUBLIC ${ARG_ROOTS})
  else()
    brindle_unit_includes(${name} PUBLIC)
  endif()
  if(ARG_PUBLIC_INCLUDE)
    target_include_directories(${name} PUBLIC ${ARG_PUBLIC_INCLUDE})
  endif()
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# brindle_test(name SOURCES ... DEPS ...)
# One GoogleTest executable; its cases are discovered when ctest runs. Every one gets the
# engine reset that its fixtures share (tests/support/EngineReset.h).
function(brindle_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET brindle_test_main)
    add_library(brindle_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp)
    target_link_libraries(brindle_test_main PUBLIC GTest::gtest)
  endif()
  if(NOT TARGET brindle_test_support)
    add_library(brindle_test_support STATIC ${PROJECT_SOURCE_DIR}/tests/support/EngineReset.cpp)
    brindle_warnings(brindle_test_support)
    brindle_top_includes(brindle_test_support)
    target_link_libraries(brindle_test_support PUBLIC engine)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  brindle_warnings(${name})
  brindle_top_includes(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} brindle_test_support GTest::gtest GTest::gmock brindle_test_main)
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
  brindle_top_includes(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()


# The libraries of the browser build: static WebAssembly builds from Debian's source packages,
# made by scripts/web.sh into one prefix (BRINDLE_WEB_PREFIX), under the target names the
# native build gets from pkg-config and the find modules.
set(BRINDLE_WEB_PREFIX "" CACHE PATH "Prefix holding the libraries built for WebAssembly")
if(NOT IS_DIRECTORY "${BRINDLE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "BRINDLE_WEB_PREFIX must name the libraries built by scripts/web.sh")
endif()

# brindle_web_library(target INCLUDE dirs... LIBS names... [DEPS targets...])
function(brindle_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes "")
  foreach(dir IN LISTS ARG_INCLUDE)
    list(APPEND includes "${BRINDLE_WEB_PREFIX}/${dir}")
  endforeach()
  set(libs "")
  foreach(lib IN LISTS ARG_LIBS)
    set(file "${BRINDLE_WEB_PREFIX}/lib/lib${lib}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing: run scripts/web.sh")
    endif()
    list(APPEND libs "${file}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs};${ARG_DEPS}")
endfunction()

brindle_web_library(PkgConfig::SDL2 INCLUDE include/SDL2 include LIBS SDL2)
brindle_web_library(PkgConfig::FREETYPE INCLUDE include/freetype2 LIBS freetype)
brindle_web_library(PkgConfig::SDL2_TTF INCLUDE include/SDL2 LIBS SDL2_ttf DEPS PkgConfig::SDL2 PkgConfig::FREETYPE)
brindle_web_library(PkgConfig::SDL2_IMAGE INCLUDE include/SDL2 LIBS SDL2_image DEPS PkgConfig::SDL2)
brindle_web_library(PkgConfig::SDL2_MIXER INCLUDE include/SDL2 LIBS SDL2_mixer DEPS PkgConfig::SDL2)
brindle_web_library(PkgConfig::WEBP INCLUDE include LIBS webp)
brindle_web_library(OpenSSL::Crypto INCLUDE include LIBS crypto)
brindle_web_library(SQLite::SQLite3 INCLUDE include LIBS sqlite3)
brindle_web_library(nlohmann_json::nlohmann_json INCLUDE include)
# No shared-memory threads: a plain static server cannot give the headers they need.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Emscripten 3.1.6's libc++ has coroutines only as <experimental/coroutine>; clang 14 takes
# them from namespace std just as well. The game includes <coroutine>: this is that header,
# made from the experimental one with the names moved into std.
set(BRINDLE_WEB_COMPAT "${CMAKE_BINARY_DIR}/compat")
find_file(BRINDLE_EXPERIMENTAL_COROUTINE experimental/coroutine
  PATHS "${EMSCRIPTEN_SYSROOT}/include/c++/v1" "${CMAKE_SYSROOT}/include/c++/v1" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT BRINDLE_EXPERIMENTAL_COROUTINE)
  message(FATAL_ERROR "emscripten's <experimental/coroutine> was not found")
endif()
file(READ "${BRINDLE_EXPERIMENTAL_COROUTINE}" coroutine)
string(REPLACE "_LIBCPP_BEGIN_NAMESPACE_EXPERIMENTAL_COROUTINES" "_LIBCPP_BEGIN_NAMESPACE_STD" coroutine "${coroutine}")
string(REPLACE "_LIBCPP_END_NAMESPACE_EXPERIMENTAL_COROUTINES" "_LIBCPP_END_NAMESPACE_STD" coroutine "${coroutine}")
string(REPLACE "_VSTD_CORO::" "_VSTD::" coroutine "${coroutine}")
string(REPLACE "_LIBCPP_EXPERIMENTAL_COROUTINE" "BRINDLE_WEB_STD_COROUTINE" coroutine "${coroutine}")
file(CONFIGURE OUTPUT "${BRINDLE_WEB_COMPAT}/coroutine" CONTENT "${coroutine}" @ONLY)
include_directories(BEFORE SYSTEM "${BRINDLE_WEB_COMPAT}")

# cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DICON_SIZES=... -DGAMES_DIR=... -P InstallTest.cmake
# Installs the build into a temporary prefix and checks that the installed game stands on its own.
set(prefix "${WORK_DIR}/prefix")
set(elsewhere "${WORK_DIR}/elsewhere")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${elsewhere}")

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

set(share "${prefix}/share")
foreach(file IN ITEMS
        "${prefix}/${GAMES_DIR}/brindle"
        "${share}/man/man6/brindle.6.gz"
        "${share}/doc/brindle/copyright"
        "${share}/doc/brindle/changelog.gz"
        "${share}/brindle/Brindle/Configs/Config.bytes"
        "${share}/brindle/Brindle/Fonts/Main.ttf"
        "${share}/applications/${APP_ID}.desktop"
        "${share}/metainfo/${APP_ID}.metainfo.xml"
        "${share}/icons/hicolor/scalable/apps/${APP_ID}.svg")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(dir IN ITEMS bin "${GAMES_DIR}")
  if(EXISTS "${prefix}/${dir}/brindle-content")
    message(FATAL_ERROR "the content tool is a build tool and must not be installed")
  endif()
endforeach()

# Each icon is a PNG of its folder's size (width and height are the IHDR's first 8 bytes).
foreach(size IN LISTS ICON_SIZES)
  set(png "${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
  if(NOT EXISTS "${png}")
    message(FATAL_ERROR "not installed: ${png}")
  endif()
  file(READ "${png}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 magic)
  string(SUBSTRING "${header}" 32 16 dims)
  math(EXPR hex_w "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex_w "${hex_w}")
  string(LENGTH "${hex_w}" len)
  while(len LESS 8)
    string(PREPEND hex_w "0")
    math(EXPR len "${len} + 1")
  endwhile()
  if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT dims STREQUAL "${hex_w}${hex_w}")
    message(FATAL_ERROR "${png} is not a ${size}x${size} PNG (header ${header})")
  endif()
endforeach()

# The menu starts the installed program itself, wherever the prefix (its games folder need not
# be on PATH).
file(STRINGS "${share}/applications/${APP_ID}.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${prefix}/${GAMES_DIR}/brindle")
  message(FATAL_ERROR "the desktop entry does not start the installed game: ${exec}")
endif()

# The installed game, started from another folder without --resources, plays on its own content.
execute_process(COMMAND "${prefix}/${GAMES_DIR}/brindle" --headless --run-for 2 --data-dir "${WORK_DIR}/data"
                WORKING_DIRECTORY "${elsewhere}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}):\n${out}\n${err}")
endif()
file(READ "${WORK_DIR}/data/brindle.log" log)
string(FIND "${log}" "Resources: ${share}/brindle" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed game did not use ${share}/brindle:\n${log}")
endif()

# The validators are optional test tools (scripts/setup.sh installs them).
set(skipped "")
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${share}/applications/${APP_ID}.desktop"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${out}")
  endif()
else()
  list(APPEND skipped desktop-file-validate)
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --explain "${share}/metainfo/${APP_ID}.metainfo.xml"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate:\n${out}")
  endif()
else()
  list(APPEND skipped appstreamcli)
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
if(skipped)
  message("the installed game runs; validation skipped, not installed here: ${skipped}")
endif()

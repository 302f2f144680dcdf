# cmake -DMODE=build|lintian -DBUILD_DIR=... -DWORK_DIR=... -DCPACK=... -DAPP_ID=... -P DebTest.cmake
# build: makes the Debian package of the build and checks what Debian asks of a game's package.
# lintian: runs lintian on that package (skipped when lintian is not installed).
set(root "${WORK_DIR}/root")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(find_deb var)
  file(GLOB debs "${WORK_DIR}/*.deb")
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package in ${WORK_DIR}, found: ${debs}")
  endif()
  set(${var} "${debs}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "lintian")
  find_program(LINTIAN lintian)
  if(NOT LINTIAN)
    message("lintian is not installed: skipped")
    return()
  endif()
  find_deb(deb)
  execute_process(COMMAND "${LINTIAN}" --fail-on error,warning --tag-display-limit 0 "${deb}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian (${rc}):\n${out}\n${err}")
  endif()
  message("lintian: no errors or warnings\n${out}")
  return()
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
run("${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}")
file(REMOVE_RECURSE "${WORK_DIR}/_CPack_Packages")
find_deb(deb)

# The description: a summary, then lines of at most 80 characters.
run(dpkg-deb --field "${deb}" Description)
string(REGEX REPLACE "\n$" "" description "${out}")
string(REPLACE "\n" ";" description_lines "${description}")
foreach(line IN LISTS description_lines)
  string(LENGTH "${line}" length)
  if(length GREATER 80)
    message(FATAL_ERROR "a description line is ${length} characters long (80 at most):\n${line}")
  endif()
endforeach()
list(LENGTH description_lines count)
if(count LESS 2)
  message(FATAL_ERROR "the package has no extended description:\n${description}")
endif()
run(dpkg-deb --field "${deb}" Package Version Section)
if(NOT out MATCHES "Package: brindle\n" OR NOT out MATCHES "Section: games\n"
   OR NOT out MATCHES "Version: ([^\n]+)")
  message(FATAL_ERROR "unexpected control fields:\n${out}")
endif()
set(version "${CMAKE_MATCH_1}")

# Debian's places: the game in /usr/games, its manual in section 6, the documents under the
# package's name.
run(dpkg-deb --contents "${deb}")
set(contents "${out}")
foreach(entry IN ITEMS "-rwxr-xr-x [^\n]* ./usr/games/brindle\n"
                       " ./usr/share/man/man6/brindle.6.gz\n"
                       " ./usr/share/doc/brindle/copyright\n"
                       " ./usr/share/doc/brindle/changelog.gz\n"
                       " ./usr/share/applications/${APP_ID}.desktop\n")
  if(NOT contents MATCHES "${entry}")
    message(FATAL_ERROR "the package lacks ${entry}:\n${contents}")
  endif()
endforeach()
if(contents MATCHES " ./usr/bin/")
  message(FATAL_ERROR "a game's program goes to /usr/games, not /usr/bin:\n${contents}")
endif()
run(dpkg-deb --extract "${deb}" "${root}")

# Compressed with gzip -9n: no file name or time stamp in the header, best compression.
foreach(gz IN ITEMS usr/share/man/man6/brindle.6.gz usr/share/doc/brindle/changelog.gz)
  file(READ "${root}/${gz}" header LIMIT 10 HEX)
  if(NOT header MATCHES "^1f8b08000000000002")
    message(FATAL_ERROR "${gz} is not compressed with gzip -9n (header ${header})")
  endif()
endforeach()

# The newest changelog entry is this version.
run(gzip -dc "${root}/usr/share/doc/brindle/changelog.gz")
string(REGEX MATCH "^[^\n]*" first "${out}")
string(REPLACE "." "\\." version_pattern "${version}")
if(NOT first MATCHES "^brindle \\(${version_pattern}\\) [a-z]+; urgency=[a-z]+$")
  message(FATAL_ERROR "the changelog's newest entry is not version ${version}:\n${first}")
endif()

# The copyright file is machine-readable, and each file it names is in the package.
set(copyright "${root}/usr/share/doc/brindle/copyright")
file(STRINGS "${copyright}" format LIMIT_COUNT 1)
if(NOT format STREQUAL "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
  message(FATAL_ERROR "the copyright file is not in the machine-readable format: ${format}")
endif()
file(STRINGS "${copyright}" files REGEX "^Files: ")
foreach(line IN LISTS files)
  string(REGEX REPLACE "^Files: " "" patterns "${line}")
  string(REPLACE " " ";" patterns "${patterns}")
  foreach(pattern IN LISTS patterns)
    if(NOT pattern STREQUAL "*" AND NOT EXISTS "${root}/${pattern}")
      message(FATAL_ERROR "the copyright file names ${pattern}, which the package does not have")
    endif()
  endforeach()
endforeach()
# It credits Quicksand for the main font: the content build must have shipped that one.
# Its name table spells the family in ASCII or in UTF-16.
file(READ "${root}/usr/share/brindle/Brindle/Fonts/Main.ttf" font HEX)
string(FIND "${font}" "517569636b73616e64" ascii)
string(FIND "${font}" "0051007500690063006b00730061006e0064" utf16)
if(ascii EQUAL -1 AND utf16 EQUAL -1)
  message(FATAL_ERROR "the main font is not Quicksand, but the copyright file says so")
endif()

# The menu starts the packaged program.
file(STRINGS "${root}/usr/share/applications/${APP_ID}.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=/usr/games/brindle")
  message(FATAL_ERROR "the desktop entry does not start /usr/games/brindle: ${exec}")
endif()
file(REMOVE_RECURSE "${root}")
message("package ${deb} checked")

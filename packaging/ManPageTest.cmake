# cmake -DBINARY=... -DMAN_PAGE=... -P ManPageTest.cmake
# The manual page describes every option that --help lists, and no other.
execute_process(COMMAND "${BINARY}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BINARY} --help failed (${rc}):\n${err}")
endif()
# --help: an option opens its line, after two spaces.
string(REGEX MATCHALL "\n  --[a-z0-9-]+" listed "\n${help}")
list(TRANSFORM listed REPLACE "^\n  " "")

# The page: an option is the first word of the tag line after .TP (.B or .BI), with escaped
# hyphens.
file(STRINGS "${MAN_PAGE}" lines)
set(described "")
set(tag OFF)
foreach(line IN LISTS lines)
  if(tag AND line MATCHES "^\\.BI? +([^ ]+)")
    string(REPLACE "\\-" "-" word "${CMAKE_MATCH_1}")
    if(word MATCHES "^--")
      list(APPEND described "${word}")
    endif()
  endif()
  set(tag OFF)
  if(line STREQUAL ".TP")
    set(tag ON)
  endif()
endforeach()

list(SORT listed)
list(SORT described)
set(missing ${listed})
set(extra ${described})
if(described)
  list(REMOVE_ITEM missing ${described})
endif()
if(listed)
  list(REMOVE_ITEM extra ${listed})
endif()
if(NOT listed OR missing OR extra)
  message(FATAL_ERROR "the manual page and --help differ:\n"
                      "  in --help only: ${missing}\n  in the manual page only: ${extra}\n"
                      "  --help lists: ${listed}")
endif()
list(LENGTH listed count)
message("the manual page and --help list the same ${count} options")

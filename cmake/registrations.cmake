# kestova_registrations(NAME <name> SOURCES <files...> [GAUGE_STUBS <out>] [SYSTEM_STEPS <out>]
#                       [AIRCRAFT_SYSTEMS <out>])
# Generates, at build time, the tables assembled from the registrations in SOURCES (see
# generate_registrations.cmake). They are made again whenever one of the sources changes, and
# when a file joins or leaves the list. Call it in the folder of the target that compiles them.
function(kestova_registrations)
  cmake_parse_arguments(ARG "" "NAME;GAUGE_STUBS;SYSTEM_STEPS;AIRCRAFT_SYSTEMS" "SOURCES" ${ARGN})
  # The list of files, rewritten only when it changes, so that a file removed also makes the
  # tables again.
  set(list_file ${CMAKE_BINARY_DIR}/generated/${ARG_NAME}.sources)
  string(JOIN "\n" content ${ARG_SOURCES})
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL "${content}")
    file(WRITE ${list_file} "${content}")
  endif()

  set(script ${CMAKE_SOURCE_DIR}/cmake/generate_registrations.cmake)
  set(args -DSOURCES_FILE=${list_file} -DSOURCE_DIR=${CMAKE_SOURCE_DIR})
  set(outputs "")
  set(depends ${ARG_SOURCES} ${list_file} ${script})
  if(ARG_GAUGE_STUBS)
    list(APPEND args -DGAUGE_TABLE=${CMAKE_SOURCE_DIR}/module/gauge_table.def -DGAUGE_STUBS=${ARG_GAUGE_STUBS})
    list(APPEND outputs ${ARG_GAUGE_STUBS})
    list(APPEND depends ${CMAKE_SOURCE_DIR}/module/gauge_table.def)
  endif()
  foreach(kind SYSTEM_STEPS AIRCRAFT_SYSTEMS)
    if(ARG_${kind})
      list(APPEND args -D${kind}=${ARG_${kind}})
      list(APPEND outputs ${ARG_${kind}})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${outputs}
                     COMMAND ${CMAKE_COMMAND} ${args} -P ${script}
                     DEPENDS ${depends}
                     COMMENT "Collecting the registrations of the ${ARG_NAME}"
                     VERBATIM)
endfunction()

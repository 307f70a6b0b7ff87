# The cockpit artwork: the generator draws every bitmap of artwork/manifest.tsv into
# <build>/artwork/<number>.bmp and writes kestova.rc, which the Windows build compiles into
# Kestova.gau. The Windows build runs the generator built by the Linux preset (./kestova build
# builds Linux first); point KESTOVA_ARTWORK_TOOL elsewhere to use another one.
set(KESTOVA_ARTWORK_DIR ${CMAKE_BINARY_DIR}/artwork)
set(KESTOVA_ARTWORK_MANIFEST ${CMAKE_SOURCE_DIR}/artwork/manifest.tsv)
if(WIN32)
  set(KESTOVA_ARTWORK_TOOL "${CMAKE_SOURCE_DIR}/build/linux/tools/artwork/kestova-artwork"
      CACHE FILEPATH "The host-built artwork generator")
  if(NOT EXISTS ${KESTOVA_ARTWORK_TOOL})
    message(WARNING "No artwork generator at ${KESTOVA_ARTWORK_TOOL}: build the linux preset first")
  endif()
  set(artwork_tool ${KESTOVA_ARTWORK_TOOL})
else()
  set(artwork_tool $<TARGET_FILE:kestova-artwork>)
endif()
add_custom_command(
  OUTPUT ${KESTOVA_ARTWORK_DIR}/kestova.rc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTOVA_ARTWORK_DIR}
  COMMAND ${artwork_tool} --manifest ${KESTOVA_ARTWORK_MANIFEST} --out ${KESTOVA_ARTWORK_DIR}
  DEPENDS ${artwork_tool} ${KESTOVA_ARTWORK_MANIFEST}
  COMMENT "Drawing the cockpit artwork"
  VERBATIM)
add_custom_target(kestova_artwork_files ALL DEPENDS ${KESTOVA_ARTWORK_DIR}/kestova.rc)

if(WIN32)
  enable_language(RC)
  target_sources(Kestova PRIVATE ${KESTOVA_ARTWORK_DIR}/kestova.rc)
  target_include_directories(Kestova PRIVATE ${KESTOVA_ARTWORK_DIR})
  add_dependencies(Kestova kestova_artwork_files)

endif()

# The resources of the Windows program (packaging/windows/quantoramics.rc.in):
# its icon, its version information and its application manifest, compiled
# with mingw-w64's windres and linked into quantoramics.exe. Included once
# from the top CMakeLists.txt after the program's target is defined in a
# mingw-w64 build.

enable_language(RC)

# The four numbers of a Windows version from the project's (1.0 is 1,0,0,0).
set(version_numbers)
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    list(APPEND version_numbers 0)
  else()
    list(APPEND version_numbers ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN version_numbers "," QUANTORAMICS_VERSION_COMMAS)
list(JOIN version_numbers "." QUANTORAMICS_FILE_VERSION)

# The copyright line of the license, and the authors it names.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QUANTORAMICS_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT QUANTORAMICS_COPYRIGHT MATCHES "^Copyright \\(c\\) [0-9-]+ (.+)$")
  message(FATAL_ERROR "No line 'Copyright (c) <years> <authors>' in LICENSE")
endif()
set(QUANTORAMICS_AUTHORS ${CMAKE_MATCH_1})

set(QUANTORAMICS_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/quantoramics.ico)
set(QUANTORAMICS_MANIFEST ${PROJECT_BINARY_DIR}/quantoramics.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quantoramics.manifest ${QUANTORAMICS_MANIFEST}
  @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quantoramics.rc.in
  ${PROJECT_BINARY_DIR}/quantoramics.rc @ONLY)
target_sources(quantoramics PRIVATE ${PROJECT_BINARY_DIR}/quantoramics.rc)
# windres does not see that the resources' files changed.
set_source_files_properties(${PROJECT_BINARY_DIR}/quantoramics.rc PROPERTIES
  OBJECT_DEPENDS "${QUANTORAMICS_ICON};${QUANTORAMICS_MANIFEST}")

# Every quoted include in src/ names its header from the top of src/
# ("console/screen.h"), so that it is looked up in the includer's view of
# the layers. A path relative to the including file ("terminal/x.h" from
# console/) would reach past that view, and fails this check.
# Run as: cmake -DSOURCE_DIR=<project> -P include_paths.cmake
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.cc ${SOURCE_DIR}/src/*.h)
set(faults "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(NOT EXISTS ${SOURCE_DIR}/src/${header})
      file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
      string(APPEND faults "  ${where}: \"${header}\" is not a path from src/\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that bypass the layers:\n${faults}")
endif()

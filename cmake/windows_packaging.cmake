# The release of the Windows program: included once from the top
# CMakeLists.txt after the program's target is defined in a mingw-w64 build.
#
# `cpack -G ZIP` in the build folder makes quantoramics-<version>-win64.zip,
# which unpacks into one folder holding the program, its license, the
# license of the Boost headers compiled into it and a short README.txt.

install(TARGETS quantoramics RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/doc/windows/LICENSE-Boost.txt
  ${PROJECT_SOURCE_DIR}/doc/windows/README.txt DESTINATION .)

set(CPACK_PACKAGE_NAME quantoramics)
set(CPACK_PACKAGE_VENDOR "Quantoramics")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)

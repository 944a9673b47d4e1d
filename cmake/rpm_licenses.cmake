# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the tree it has installed for a
# package: for the RPM package only, puts the licenses where RPM systems keep
# them, /usr/share/licenses/quantoramics: the program's (LICENSE) and the
# Boost Software License of the Boost headers compiled into it. The Debian
# package has both in its copyright file instead.
if(NOT CPACK_GENERATOR STREQUAL "RPM")
  return()
endif()
set(folder
  ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/licenses/quantoramics)
file(MAKE_DIRECTORY ${folder})
file(COPY ${CPACK_QUANTORAMICS_LICENSE_FILES} DESTINATION ${folder}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                        WORLD_EXECUTE)

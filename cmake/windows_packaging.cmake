# The releases of the Windows program: included once from the top
# CMakeLists.txt after the program's target is defined in a mingw-w64 build.
#
# `cpack -G ZIP` in the build folder makes quantoramics-<version>-win64.zip,
# which unpacks into one folder holding the program, its license, the
# license of the Boost headers compiled into it and a short README.txt, the
# texts with Windows' line ends and names that Explorer opens. The zip is the
# same bytes from any folder, at any time and under any umask: the program's
# PE time stamp (which the strip writes) and every entry's time are the
# changelog's (cmake/source_date.cmake), files are 0644 and the program
# 0755.
#
# `cmake --build <build> --target msi` makes quantoramics-<version>-win64.msi
# from the same files (cmake/windows_installer.cmake), and
# `cmake --build <build> --target manifests` the zip, the installer and from
# them the winget and scoop manifests of the release, in <build>/manifests
# (cmake/windows_manifests.cmake), for the release whose files are uploaded
# to the folder -DQUANTORAMICS_RELEASE_URL=https://... names.

# The texts as a Windows user's editor wants them: CRLF line ends, and a
# .txt name that Explorer knows how to open.
set(windows_texts)
foreach(text IN ITEMS LICENSE:LICENSE.txt doc/windows/LICENSE-Boost.txt:LICENSE-Boost.txt
                      doc/windows/README.txt:README.txt)
  string(REPLACE ":" ";" text ${text})
  list(GET text 0 source)
  list(GET text 1 name)
  configure_file(${PROJECT_SOURCE_DIR}/${source} ${PROJECT_BINARY_DIR}/windows-texts/${name}
    @ONLY NEWLINE_STYLE CRLF)
  list(APPEND windows_texts ${PROJECT_BINARY_DIR}/windows-texts/${name})
endforeach()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS quantoramics RUNTIME DESTINATION .)
install(FILES ${windows_texts} DESTINATION .)

set(CPACK_PACKAGE_NAME quantoramics)
set(CPACK_PACKAGE_VENDOR "Quantoramics")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
# CPack's zip takes every entry's time from SOURCE_DATE_EPOCH, and the strip
# that it runs takes the program's PE time stamp from it: the one cpack runs
# with where it is set, otherwise the build's.
quantoramics_cpack_source_date()
include(CPack)

# The installer, from the same program (stripped the same way) and texts.
# Its settings are kept in a file of the build folder, so that a test can
# make the installer of a later version from the same build.
find_program(QUANTORAMICS_WIXL wixl)
find_program(QUANTORAMICS_MSIBUILD msibuild)
find_program(QUANTORAMICS_PYTHON python3)
set(msi ${PROJECT_BINARY_DIR}/quantoramics-${PROJECT_VERSION}-win64.msi)
set(installer_settings ${PROJECT_BINARY_DIR}/installer_settings.cmake)
set(settings "# What cmake/windows_installer.cmake makes the installer of this build from\n")
foreach(setting IN ITEMS "PROGRAM|$<TARGET_FILE:quantoramics>" "STRIP|${CMAKE_STRIP}"
                         "TEXTS|${windows_texts}" "ICON|${QUANTORAMICS_ICON}"
                         "TEMPLATE|${PROJECT_SOURCE_DIR}/packaging/windows/quantoramics.wxs.in"
                         "VERSION|${PROJECT_VERSION}" "AUTHORS|${QUANTORAMICS_AUTHORS}"
                         "EPOCH|${QUANTORAMICS_SOURCE_DATE_EPOCH}" "WIXL|${QUANTORAMICS_WIXL}"
                         "MSIBUILD|${QUANTORAMICS_MSIBUILD}" "PYTHON|${QUANTORAMICS_PYTHON}"
                         "TIMES|${PROJECT_SOURCE_DIR}/packaging/windows/msi_times.py"
                         "STAGE|${PROJECT_BINARY_DIR}/msi-stage"
                         "OUTPUT|${msi}")
  string(FIND "${setting}" "|" bar)
  string(SUBSTRING "${setting}" 0 ${bar} name)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${setting}" ${bar} -1 value)
  string(APPEND settings "if(NOT DEFINED ${name})\n  set(${name} [==[${value}]==])\nendif()\n")
endforeach()
file(GENERATE OUTPUT ${installer_settings} CONTENT "${settings}")
add_custom_command(OUTPUT ${msi}
  COMMAND ${CMAKE_COMMAND} -DSETTINGS=${installer_settings}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_installer.cmake
  DEPENDS quantoramics ${windows_texts} ${QUANTORAMICS_ICON} ${installer_settings}
          ${PROJECT_SOURCE_DIR}/packaging/windows/quantoramics.wxs.in
          ${PROJECT_SOURCE_DIR}/cmake/windows_installer.cmake
          ${PROJECT_SOURCE_DIR}/packaging/windows/msi_times.py
  COMMENT "Making quantoramics-${PROJECT_VERSION}-win64.msi" VERBATIM)
add_custom_target(msi DEPENDS ${msi})

# The winget and scoop manifests of the release, from its zip and installer.
set(QUANTORAMICS_RELEASE_URL "" CACHE STRING
  "The https:// address of the folder the release's zip and installer are uploaded to")
find_program(QUANTORAMICS_MSIINFO msiinfo)
add_custom_target(manifests
  COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP
  COMMAND ${CMAKE_COMMAND} -DSETTINGS=${installer_settings}
          -DZIP=${PROJECT_BINARY_DIR}/quantoramics-${PROJECT_VERSION}-win64.zip
          -DMSIINFO=${QUANTORAMICS_MSIINFO} -DRELEASE_URL=${QUANTORAMICS_RELEASE_URL}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DFOLDER=${PROJECT_BINARY_DIR}/manifests
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_manifests.cmake
  DEPENDS msi
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  COMMENT "Making the zip, and the winget and scoop manifests of the release" VERBATIM)

# Writes the winget and scoop manifests of a release from its built files:
# the templates of packaging/winget/ and packaging/scoop/ filled in with the
# version, the files' names and SHA-256 sums, the installer's product and
# upgrade codes (read from the installer itself) and the address of the
# folder the release is uploaded to; into FOLDER/winget and FOLDER/scoop.
#
#   cmake -DSETTINGS=<build>/installer_settings.cmake -DZIP=<zip>
#         -DMSIINFO=<msiinfo> -DRELEASE_URL=<https://.../folder>
#         -DSOURCE_DIR=<source> -DFOLDER=<folder> -P windows_manifests.cmake
#
# The installer is the one the build's settings name (OUTPUT).
foreach(variable SETTINGS ZIP MSIINFO RELEASE_URL SOURCE_DIR FOLDER)
  if("${${variable}}" STREQUAL "")
    message(FATAL_ERROR "windows_manifests.cmake needs -D${variable}=... "
                        "(RELEASE_URL: -DQUANTORAMICS_RELEASE_URL=... when configuring)")
  endif()
endforeach()
if(NOT RELEASE_URL MATCHES "^https://[^ ]+$")
  message(FATAL_ERROR "The release's folder is '${RELEASE_URL}', not an https:// address")
endif()
string(REGEX REPLACE "/+$" "" RELEASE_URL "${RELEASE_URL}")
include(${SETTINGS})
set(MSI ${OUTPUT})
foreach(file ${ZIP} ${MSI})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "No ${file}: make the zip (cpack -G ZIP) and the msi target first")
  endif()
endforeach()

get_filename_component(ZIP_NAME ${ZIP} NAME)
string(REGEX REPLACE "\\.zip$" "" ZIP_FOLDER "${ZIP_NAME}")
get_filename_component(MSI_NAME ${MSI} NAME)
file(SHA256 ${ZIP} ZIP_SHA256)
file(SHA256 ${MSI} MSI_SHA256)
string(TOUPPER ${MSI_SHA256} MSI_SHA256)

# The codes and the version as the installer has them.
execute_process(COMMAND ${MSIINFO} export ${MSI} Property OUTPUT_VARIABLE properties
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "msiinfo cannot read the properties of ${MSI}")
endif()
foreach(property ProductCode UpgradeCode ProductVersion)
  if(NOT properties MATCHES "\n${property}\t([^\r\n]+)")
    message(FATAL_ERROR "No ${property} in ${MSI}")
  endif()
  set(${property} ${CMAKE_MATCH_1})
endforeach()
set(PRODUCT_CODE ${ProductCode})
set(UPGRADE_CODE ${UpgradeCode})
set(MSI_VERSION ${ProductVersion})

file(STRINGS ${SOURCE_DIR}/LICENSE COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

set(templates winget/Quantoramics.Quantoramics.yaml.in
              winget/Quantoramics.Quantoramics.installer.yaml.in
              winget/Quantoramics.Quantoramics.locale.en-US.yaml.in
              scoop/quantoramics.json.in)
foreach(template IN LISTS templates)
  string(REGEX REPLACE "\\.in$" "" manifest ${template})
  configure_file(${SOURCE_DIR}/packaging/${template} ${FOLDER}/${manifest} @ONLY)
  message(STATUS "Wrote ${FOLDER}/${manifest}")
endforeach()

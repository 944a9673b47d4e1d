# Makes the Windows installer, quantoramics-<version>-win64.msi, with msitools:
# stages the program (stripped, its PE time stamp the changelog's) and its
# texts, fills in packaging/windows/quantoramics.wxs.in, builds it with wixl,
# then adds with msibuild what wixl cannot write: the program's folder on
# the system's PATH while it is installed (the Environment table and
# the two actions that write and remove it), and a package code of its own;
# last, the summary information's times, which msitools takes from the
# clock, are set to EPOCH (packaging/windows/msi_times.py), so that the
# same source makes the same installer.
#
#   cmake -DSETTINGS=<build>/installer_settings.cmake [-D<NAME>=<value>...]
#         -P windows_installer.cmake
#
# The build's settings file names everything the installer is made from:
# PROGRAM, STRIP, TEXTS (a list), ICON, TEMPLATE, VERSION, AUTHORS, EPOCH
# (the time stamp of every file and of the installer), WIXL, MSIBUILD,
# PYTHON, TIMES (msi_times.py), STAGE (a scratch folder) and OUTPUT; a -D
# given beside it wins.
if(NOT DEFINED SETTINGS)
  message(FATAL_ERROR "windows_installer.cmake needs -DSETTINGS=...")
endif()
include(${SETTINGS})
foreach(tool WIXL MSIBUILD PYTHON)
  if(NOT ${tool})
    message(FATAL_ERROR "No ${tool} found for the installer (Debian: wixl, msitools, python3)")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE ${OUTPUT})  # no half-made installer
    message(FATAL_ERROR "Failed (${status}): ${ARGN}")
  endif()
endfunction()

set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
set(ENV{TZ} UTC)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
run(${STRIP} -o ${STAGE}/quantoramics.exe ${PROGRAM})
file(COPY ${TEXTS} ${ICON} DESTINATION ${STAGE})
# The cabinet keeps each file's time.
string(TIMESTAMP stamp "%Y%m%d%H%M.%S" UTC)
file(GLOB staged ${STAGE}/*)
run(touch -t ${stamp} ${staged})

# The one upgrade code of every release, and a product code for each
# version, named from it; the package code names the files too, so that
# another build of one version is another package.
set(UPGRADE_CODE C5ED1E4E-C47A-4375-89D4-142547EAE741)
string(UUID QUANTORAMICS_PRODUCT_CODE NAMESPACE ${UPGRADE_CODE} NAME "product ${VERSION}"
       TYPE SHA1 UPPER)
set(contents "package ${VERSION}")
foreach(file IN LISTS staged)
  file(SHA256 ${file} hash)
  string(APPEND contents " ${hash}")
endforeach()
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "${contents}" TYPE SHA1 UPPER)
# Windows Installer reads three numbers of a version (1.0 is 1.0.0).
string(REGEX MATCHALL "[0-9]+" numbers ${VERSION})
list(APPEND numbers 0 0 0)
list(SUBLIST numbers 0 3 numbers)
list(JOIN numbers "." QUANTORAMICS_MSI_VERSION)
set(QUANTORAMICS_UPGRADE_CODE ${UPGRADE_CODE})
set(QUANTORAMICS_AUTHORS ${AUTHORS})
set(PROJECT_VERSION ${VERSION})
configure_file(${TEMPLATE} ${STAGE}/quantoramics.wxs @ONLY)

file(REMOVE ${OUTPUT})
run(${WIXL} --arch x64 --output ${OUTPUT} quantoramics.wxs)
# PATH: "=" sets it at install, "-" takes it away at uninstall, "*" makes it
# the machine's; ";[~]" keeps what PATH held after the folder, and only the
# folder is removed again. The folder goes first, not last, since wine's
# installer leaves the ";" of a last part behind at uninstall; it holds
# nothing but this program, so it hides no other.
# (Called here, not through run(), since a value holds a ";".)
execute_process(COMMAND ${MSIBUILD} ${OUTPUT}
  -q "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)"
  -q "INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) VALUES ('PATH', '=-*PATH', '[INSTALLDIR];[~]', 'Program')"
  -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)"
  -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)"
  -s "Quantoramics ${VERSION}" "${AUTHORS}" "x64;1033" "{${package_code}}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "Failed (${status}): msibuild on ${OUTPUT}")
endif()
run(${PYTHON} -B ${TIMES} ${OUTPUT} ${EPOCH})

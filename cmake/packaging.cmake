# Installation and the Debian and RPM packages of the terminal program:
# included once from the top CMakeLists.txt after the program's target is
# defined.
#
# `cmake --install` puts the program, its manual page (compressed, as Debian
# wants every manual page) and, under share/doc/quantoramics, the copyright
# file and the changelog. `cpack -G DEB` in the build folder makes
# quantoramics_<version>_<architecture>.deb from the same files, for the
# machine the build is for: arm64 in the aarch64 cross build. `cpack -G RPM`
# makes quantoramics-<version>-1.<architecture>.rpm (x86_64, aarch64) from
# them and the licenses.

include(GNUInstallDirs)

# Directories as Debian wants them (0755) whatever the umask of the build.
# `cmake --install` makes those it creates so, but the folders of the tree
# that CPack installs a package's files into come out with the umask all the
# same, so the packages' modes are set again on that tree before it is packed
# (cmake/package_modes.cmake).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/rpm_licenses.cmake
  ${PROJECT_SOURCE_DIR}/cmake/package_modes.cmake)
# The members of a Debian package's archive too (cmake/deb_member_modes.cmake).
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_member_modes.cmake)

# The manual page and the changelog are installed compressed with
# `gzip -9n`: best compression, and no name or time stamp in the header, so
# the same source always gives the same bytes.
find_program(QUANTORAMICS_GZIP gzip REQUIRED)
function(quantoramics_compressed source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${QUANTORAMICS_GZIP} -9n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${output}")
endfunction()

configure_file(doc/quantoramics.1.in ${PROJECT_BINARY_DIR}/quantoramics.1 @ONLY)
quantoramics_compressed(${PROJECT_BINARY_DIR}/quantoramics.1 ${PROJECT_BINARY_DIR}/quantoramics.1.gz)
quantoramics_compressed(${PROJECT_SOURCE_DIR}/doc/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_target(quantoramics_documents ALL
  DEPENDS ${PROJECT_BINARY_DIR}/quantoramics.1.gz ${PROJECT_BINARY_DIR}/changelog.gz)

# The copyright file names the Boost release whose headers were compiled in.
configure_file(doc/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)

install(TARGETS quantoramics RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/quantoramics.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME quantoramics)
set(CPACK_PACKAGE_VENDOR "Quantoramics")
set(CPACK_PACKAGE_CONTACT "Quantoramics developers <quantoramics@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small, exact numeric utility on an 80x25 colour text screen")
set(CPACK_PACKAGE_DESCRIPTION "Lottery odds, base conversion, combinations and permutations,\n\
greatest common divisor and least common multiple, a binomial odds table\n\
and a colour-band screen effect, in any Unix terminal.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies are read from the program's shared libraries by
# dpkg-shlibdeps, which goes by the ELF machine of the program: for an
# aarch64 program it looks in the arm64 library folders and the symbols files
# of the :arm64 packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Stripped with the CMAKE_STRIP of the build, the cross strip in a cross build.
set(CPACK_STRIP_FILES ON)

# The RPM package: its name as rpmbuild gives it, the summary and
# description of the Debian package's (the summary capitalised, as RPM
# systems write it), the licenses in SPDX's words, and only its own folders:
# not /usr/share/man, /usr/share/man/man1 or /usr/share/licenses, which
# belong to the system. It installs where its files are named (/usr), as a
# distribution's packages do, not wherever rpm --prefix says.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_SUMMARY "Small, exact numeric utility on an 80x25 colour text screen")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_LICENSE "MIT AND BSL-1.0")
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
  /usr/share/man /usr/share/man/man1 /usr/share/licenses)
# The licenses are added to the RPM package's tree only
# (cmake/rpm_licenses.cmake), and marked as licenses.
set(CPACK_QUANTORAMICS_LICENSE_FILES ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/web/BOOST-LICENSE.txt)
set(CPACK_RPM_USER_FILELIST
  "%license /usr/share/licenses/quantoramics/LICENSE"
  "%license /usr/share/licenses/quantoramics/BOOST-LICENSE.txt")
include(cmake/rpm_changelog.cmake)
quantoramics_rpm_changelog(${PROJECT_SOURCE_DIR}/doc/changelog ${CPACK_RPM_PACKAGE_RELEASE}
  ${PROJECT_BINARY_DIR}/rpm-changelog)
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm-changelog)
# The packager is the Debian package's maintainer (CPack has no setting of
# its own for it). The same source gives the same bytes, as for the Debian
# package: the build time and every file's time are SOURCE_DATE_EPOCH (set
# below), and the build host is a fixed name instead of the builder's.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${CPACK_PACKAGE_CONTACT}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1")

# CPack names the build machine's architecture (dpkg --print-architecture);
# a cross build names the one it is for, which dpkg-architecture reads from
# the compiler's GNU triplet (aarch64-linux-gnu gives arm64).
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
    OUTPUT_VARIABLE target_triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_program(QUANTORAMICS_DPKG_ARCHITECTURE dpkg-architecture)
  if(QUANTORAMICS_DPKG_ARCHITECTURE AND target_triplet)
    execute_process(COMMAND ${QUANTORAMICS_DPKG_ARCHITECTURE} -t${target_triplet} -qDEB_HOST_ARCH
      OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
  endif()
  if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    message(WARNING "No Debian architecture for '${target_triplet}' (dpkg-architecture "
      "comes with dpkg-dev): a Debian package of this build would name the wrong one")
  endif()
  # RPM's name of the machine is the triplet's first part (uname -m) for the
  # 64-bit machines (x86_64, aarch64); rpmbuild makes the package for it.
  string(REGEX REPLACE "-.*" "" CPACK_RPM_PACKAGE_ARCHITECTURE "${target_triplet}")
endif()
# Every time stamp of the package (its members, the files in them, and their
# gzip headers) is SOURCE_DATE_EPOCH, which CPack's DEB generator and
# rpmbuild read from their environment: the one cpack runs with where it is
# set, otherwise the build's (cmake/source_date.cmake). Paths and owners are CPack's own and
# the files are listed sorted, so two builds of the same source give the
# same bytes.
quantoramics_cpack_source_date()
include(CPack)

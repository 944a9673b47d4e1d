# What makes the page work offline and installable (a service worker, a web
# app manifest and its icons), and the web release:
# `cmake --build build-web --target web-release` packs the served folder,
# with the licenses and a short README.txt, as
# quantoramics-web-<version>.tar.gz and .zip in the build folder.

foreach(file BOOST-LICENSE.txt icons/icon-192.png icons/icon-512.png
             icons/icon.svg)
  get_filename_component(name ${file} NAME)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${file} ${page_dir}/${name} COPYONLY)
endforeach()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/manifest.webmanifest.in ${page_dir}/manifest.webmanifest @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${page_dir}/LICENSE COPYONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/README.txt.in ${page_dir}/README.txt @ONLY)

# The service worker lists every file of the served folder and names its
# cache after the version and a digest of those files, so that any change of
# the page is a new cache. Made after the program is linked, on every build.
add_custom_target(web-offline ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${page_dir} -DVERSION=${PROJECT_VERSION}
          -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/service_worker.js.in
          -P ${CMAKE_CURRENT_SOURCE_DIR}/service_worker.cmake
  COMMENT "Listing the page's files for its service worker"
  VERBATIM)
add_dependencies(web-offline quantoramics_web web-npm web-first-start)

# The archives are the same bytes from every build of the same source
# (cmake/release_archives.cmake), with the time stamp of the changelog's
# latest entry, or SOURCE_DATE_EPOCH where it is set.
find_program(QUANTORAMICS_TAR NAMES gtar tar REQUIRED)
find_program(QUANTORAMICS_GZIP gzip REQUIRED)
find_program(QUANTORAMICS_ZIP zip REQUIRED)
set(release_name quantoramics-web-${PROJECT_VERSION})
set(release_dir ${CMAKE_BINARY_DIR}/release)
add_custom_target(web-release
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${release_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${release_dir}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${page_dir} ${release_dir}/${release_name}
  COMMAND ${CMAKE_COMMAND} -DROOT=${release_dir} -DNAME=${release_name}
          -DEPOCH=${QUANTORAMICS_SOURCE_DATE_EPOCH} -DOUTPUT=${CMAKE_BINARY_DIR}
          -DTAR=${QUANTORAMICS_TAR} -DGZIP=${QUANTORAMICS_GZIP} -DZIP=${QUANTORAMICS_ZIP}
          -P ${PROJECT_SOURCE_DIR}/cmake/release_archives.cmake
  COMMENT "Packing ${release_name}.tar.gz and .zip"
  VERBATIM)
add_dependencies(web-release web-offline)

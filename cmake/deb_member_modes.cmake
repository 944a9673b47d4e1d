# Run by CPack (CPACK_POST_BUILD_SCRIPTS) on the packages it has made: in
# each Debian package, the modes of the three members of its ar archive
# (debian-binary, control.tar.gz, data.tar.gz) are set to 0644, as dpkg-deb
# makes them. CPack writes each member as a file first and takes its mode
# from that file, which the builder's umask made (0600 under umask 077).
#
# An ar member's header is 60 bytes: the name (16), the time (12), the owner
# (6), the group (6), the mode in octal (8), the size (10) and "`\n"; the
# member's bytes follow, with a newline after an odd size.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(READ ${package} magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package} is not an ar archive")
  endif()
  file(SIZE ${package} package_size)
  set(offset 8)
  while(offset LESS package_size)
    file(READ ${package} header OFFSET ${offset} LIMIT 60)
    string(LENGTH "${header}" header_length)
    if(NOT header_length EQUAL 60 OR NOT header MATCHES "`\n$")
      message(FATAL_ERROR "${package} has no ar member header at byte ${offset}")
    endif()
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    math(EXPR mode_offset "${offset} + 40")
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E echo_append "100644  "
      COMMAND dd of=${package} bs=1 seek=${mode_offset} conv=notrunc
      RESULTS_VARIABLE statuses ERROR_VARIABLE errors)
    foreach(status IN LISTS statuses)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "Could not set a member's mode in ${package}: ${errors}")
      endif()
    endforeach()
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()

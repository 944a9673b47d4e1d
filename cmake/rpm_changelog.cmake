# The RPM package's %changelog, made from doc/changelog, whose entries are in
# Debian's form: for each entry, newest first,
#
#   * Thu Dec 24 2026 Quantoramics developers <...> - 1.0-1
#   - First release: lottery odds, ...
#     permutations, ...
#
# with the entry's version and the package's release, its items as "- "
# lines and their wrapped lines kept, indented by two blanks. rpmbuild takes
# the newest entry's date as the package's time where SOURCE_DATE_EPOCH is
# not set.
#
# quantoramics_rpm_changelog(<changelog> <release> <output>) writes the
# %changelog's lines to <output>. An entry without a version line, a trailer
# or a date of the form "Thu, 24 Dec 2026 20:00:00 +0000" stops the
# configure.
function(quantoramics_rpm_changelog changelog release output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  file(STRINGS ${changelog} lines)
  set(text "")
  set(version "")
  set(items "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
      set(items "")
    elseif(line MATCHES "^  \\* (.*)$")
      string(APPEND items "- ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^    +(.*)$")
      string(APPEND items "  ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^ -- (.+>)  ([A-Z][a-z][a-z]), ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      if(version STREQUAL "")
        message(FATAL_ERROR "A trailer without its entry's version line in ${changelog}: '${line}'")
      endif()
      set(maintainer ${CMAKE_MATCH_1})
      set(weekday ${CMAKE_MATCH_2})
      set(day ${CMAKE_MATCH_3})
      set(month ${CMAKE_MATCH_4})
      set(year ${CMAKE_MATCH_5})
      # RPM's day of the month has two places, the first a zero.
      if(day MATCHES "^[0-9]$")
        set(day 0${day})
      endif()
      if(NOT text STREQUAL "")
        string(APPEND text "\n")
      endif()
      string(APPEND text "* ${weekday} ${month} ${day} ${year} ${maintainer} - "
             "${version}-${release}\n${items}")
      set(version "")
    elseif(line MATCHES "^ -- ")
      message(FATAL_ERROR "No date of the usual form in ${changelog}: '${line}'")
    endif()
  endforeach()
  if(text STREQUAL "" OR NOT version STREQUAL "")
    message(FATAL_ERROR "An entry of ${changelog} has no trailer line")
  endif()
  # Written only when it changes, so that an unchanged changelog leaves the
  # file's time as it was.
  set(previous "")
  if(EXISTS ${output})
    file(READ ${output} previous)
  endif()
  if(NOT previous STREQUAL text)
    file(WRITE ${output} "${text}")
  endif()
endfunction()

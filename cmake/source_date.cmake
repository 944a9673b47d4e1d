# The one time stamp of everything the build packs (the Debian package's
# files and members, the web release's archives), so that the same source
# gives the same bytes whenever and wherever it is built.
#
# It is SOURCE_DATE_EPOCH where the environment sets it (as a distribution's
# build does), and otherwise the date of the latest entry of doc/changelog:
# the date of the release the source is, which a tarball without git has as
# well as a checkout, and which changes only with a new entry.
#
# quantoramics_source_date(<changelog> <variable>) sets the variable to the
# seconds since 1970-01-01 00:00 UTC. A changelog whose latest entry has no
# date of the form "Thu, 24 Dec 2026 20:00:00 +0000" stops the configure.
function(quantoramics_source_date changelog epoch_variable)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
    if(NOT epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${epoch}', not a number of seconds")
    endif()
  else()
    # The first trailer line is the latest entry's.
    file(STRINGS ${changelog} trailers REGEX "^ -- ")
    list(GET trailers 0 trailer)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    if(NOT trailer MATCHES
       ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])$")
      message(FATAL_ERROR "No date in the latest entry of ${changelog}: '${trailer}'")
    endif()
    # Each part without its leading zeros, which math(EXPR) would not read
    # as decimal.
    set(matches)
    foreach(index RANGE 1 9)
      list(APPEND matches "${CMAKE_MATCH_${index}}")
    endforeach()
    set(parts)
    foreach(match IN LISTS matches)
      string(REGEX REPLACE "^0+(.)" "\\1" part "${match}")
      list(APPEND parts ${part})
    endforeach()
    list(GET parts 0 day)
    list(GET parts 1 month_name)
    list(GET parts 2 year)
    list(GET parts 3 hour)
    list(GET parts 4 minute)
    list(GET parts 5 second)
    list(GET parts 6 zone_sign)
    list(GET parts 7 zone_hours)
    list(GET parts 8 zone_minutes)
    list(FIND months ${month_name} month)
    if(month LESS 0)
      message(FATAL_ERROR "No month '${month_name}' in the latest entry of ${changelog}")
    endif()
    math(EXPR month "${month} + 1")
    # Days since 1970-01-01 of a date of the proleptic Gregorian calendar,
    # counted in years that start on 1 March, so that the leap day is the
    # last of its year (years from 1970 on, so no era is negative).
    if(month LESS_EQUAL 2)
      math(EXPR year "${year} - 1")
      math(EXPR shifted_month "${month} + 9")
    else()
      math(EXPR shifted_month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era
         "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    # The entry's time less its offset from UTC.
    math(EXPR offset "${zone_sign}(${zone_hours} * 3600 + ${zone_minutes} * 60)")
    math(EXPR epoch "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second} - (${offset})")
  endif()
  set(${epoch_variable} ${epoch} PARENT_SCOPE)
endfunction()

# quantoramics_cpack_source_date() makes cpack run with SOURCE_DATE_EPOCH:
# the one cpack's environment sets where it is set, otherwise the build's
# (QUANTORAMICS_SOURCE_DATE_EPOCH), through CPack's project config file.
macro(quantoramics_cpack_source_date)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
  file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @QUANTORAMICS_SOURCE_DATE_EPOCH@)
endif()
]] @ONLY)
endmacro()

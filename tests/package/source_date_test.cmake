# The time stamp read from a changelog's latest entry, against the seconds
# that `date -u -d` gives for the same dates: offsets east and west of UTC,
# a leap day and the day after it, a day of one digit, the first second of
# 1970; only the first entry counts; a SOURCE_DATE_EPOCH in the environment
# wins. A failure stops the script, which fails the test.
#
#   cmake -DSOURCE_DIR=<source> -DWORK_DIR=<scratch folder> -P source_date_test.cmake
include(${SOURCE_DIR}/cmake/source_date.cmake)
unset(ENV{SOURCE_DATE_EPOCH})
set(changelog ${WORK_DIR}/changelog)

function(check date expected)
  file(WRITE ${changelog} "quantoramics (2.0) unstable; urgency=medium\n\n  * New.\n\n"
       " -- Quantoramics developers <q@example.org>  ${date}\n\n"
       "quantoramics (1.0) unstable; urgency=medium\n\n  * Old.\n\n"
       " -- Quantoramics developers <q@example.org>  Thu, 01 Jan 2015 00:00:00 +0000\n")
  quantoramics_source_date(${changelog} epoch)
  if(NOT epoch EQUAL expected)
    message(FATAL_ERROR "'${date}' read as ${epoch}, not ${expected}")
  endif()
endfunction()

check("Thu, 24 Dec 2026 20:00:00 +0000" 1798142400)
check("Thu, 24 Dec 2026 21:00:00 +0100" 1798142400)
check("Tue, 29 Feb 2028 09:05:07 -0530" 1835447707)
check("Wed, 1 Mar 2028 00:00:00 +0000" 1835481600)
check("Fri, 31 Dec 1999 23:59:59 +0000" 946684799)
check("Thu, 01 Jan 1970 00:00:00 +0000" 0)

set(ENV{SOURCE_DATE_EPOCH} 1234)
check("Thu, 24 Dec 2026 20:00:00 +0000" 1234)
message(STATUS "every changelog date read as the seconds it stands for")

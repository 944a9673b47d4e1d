# Every link between the project's documents leads somewhere: a relative link
# in README.md, bench/README.md or a page of doc/ names a file or folder of
# the source tree, and a link to a heading (page.md#heading, or #heading in
# the same page) names a heading that page has, by the anchor a Markdown
# viewer makes of it (lower case, punctuation dropped, blanks as hyphens).
# Links to other sites are not followed.
# Run as: cmake -DSOURCE_DIR=<project> -P relative_links.cmake
cmake_minimum_required(VERSION 3.20)

# The text of `page` with its fenced code blocks left out, where a line
# starting with # is no heading.
function(prose_of page out)
  file(READ ${page} text)
  string(REGEX REPLACE "```[^`]*```" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The anchors of the headings of `page`.
function(anchors_of page out)
  prose_of(${page} text)
  string(REGEX MATCHALL "(^|\n)#+ [^\n]*" headings "${text}")
  set(anchors "")
  foreach(heading IN LISTS headings)
    string(REGEX REPLACE "^\n?#+ " "" anchor "${heading}")
    string(TOLOWER "${anchor}" anchor)
    string(REGEX REPLACE "[^a-z0-9 _-]" "" anchor "${anchor}")
    string(REPLACE " " "-" anchor "${anchor}")
    list(APPEND anchors "${anchor}")
  endforeach()
  set(${out} "${anchors}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE pages ${SOURCE_DIR}/doc/*.md)
list(APPEND pages ${SOURCE_DIR}/README.md ${SOURCE_DIR}/bench/README.md)
set(faults "")
foreach(page IN LISTS pages)
  prose_of(${page} text)
  # A code span shows a link's form without being one.
  string(REGEX REPLACE "`[^`]*`" "" text "${text}")
  # Each link's target, as the text after its "](" up to the ")".
  string(REPLACE "](" "\n@link:" text "${text}")
  string(REGEX MATCHALL "\n@link:[^)\n]*\\)" links "${text}")
  get_filename_component(folder ${page} DIRECTORY)
  file(RELATIVE_PATH where ${SOURCE_DIR} ${page})
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\n@link:([^)]*)\\)$" "\\1" target "${link}")
    if(target MATCHES "^[a-z]+:")
      continue()
    endif()
    string(REGEX REPLACE "#.*" "" file_part "${target}")
    string(REGEX MATCH "#.*" anchor "${target}")
    string(REGEX REPLACE "^#" "" anchor "${anchor}")
    if(file_part STREQUAL "")
      set(linked ${page})
    else()
      get_filename_component(linked ${file_part} ABSOLUTE BASE_DIR ${folder})
    endif()
    if(NOT EXISTS ${linked})
      string(APPEND faults "  ${where}: ${target}: no such file\n")
    elseif(anchor AND NOT IS_DIRECTORY ${linked})
      anchors_of(${linked} anchors)
      if(NOT anchor IN_LIST anchors)
        string(APPEND faults "  ${where}: ${target}: no such heading\n")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Links that lead nowhere:\n${faults}")
endif()

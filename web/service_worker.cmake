# Writes PAGE_DIR/service_worker.js from TEMPLATE: every file in PAGE_DIR
# (the page itself as "./" too) with the SHA-256 digest of its contents, and
# a cache named after VERSION and a digest of them all. The file is
# rewritten only when it changes, so that an unchanged page keeps its
# worker.
file(GLOB names RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(REMOVE_ITEM names service_worker.js)
list(SORT names)
set(file_list "")
set(contents "")
foreach(name IN LISTS names)
  if(IS_DIRECTORY ${PAGE_DIR}/${name})
    continue()
  endif()
  file(SHA256 ${PAGE_DIR}/${name} digest)
  if(name STREQUAL "index.html")
    string(PREPEND file_list "  [\"./\", \"${digest}\"],\n")
  endif()
  string(APPEND file_list "  [\"${name}\", \"${digest}\"],\n")
  string(APPEND contents "${name} ${digest}\n")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 12 digest)
set(build_name "${VERSION}-${digest}")
configure_file(${TEMPLATE} ${PAGE_DIR}/service_worker.js @ONLY)

# Writes PAGE_DIR/index.html from TEMPLATE with the size in bytes of each of
# FILES (those of PAGE_DIR that the page's first start loads), so that the
# page counts their kB from its first byte. The file is rewritten only when
# it changes, so that an unchanged page keeps its service worker.
set(sizes "")
foreach(name IN LISTS FILES)
  file(SIZE ${PAGE_DIR}/${name} size)
  list(APPEND sizes "\"${name}\": ${size}")
endforeach()
list(JOIN sizes ", " sizes)
set(first_start_sizes "{ ${sizes} }")
configure_file(${TEMPLATE} ${PAGE_DIR}/index.html @ONLY)

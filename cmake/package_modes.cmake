# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the tree it has installed for a
# package, before it packs it: every folder 0755, every file 0644, or 0755
# where its owner may run it. The install step makes the files' modes
# itself but the folders with the builder's umask (0700 under umask 077),
# and the packages take the tree's modes as they find them.
execute_process(COMMAND chmod -R u+rwX,go=u-w ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not set the modes of ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()

# Packs one folder as NAME.tar.gz and NAME.zip, the same bytes from the same
# files whoever packs them, wherever and whenever: the entries sorted by
# name, every time stamp SOURCE_DATE_EPOCH's (in the zip's local times as
# UTC), every file 0644 and folder 0755, owned by root, with no other
# attributes and no name or time in the gzip header.
#
#   cmake -DROOT=<dir> -DNAME=<folder in ROOT> -DEPOCH=<seconds>
#         -DOUTPUT=<dir> -DTAR=<GNU tar> -DGZIP=<gzip> -DZIP=<Info-ZIP zip>
#         -P release_archives.cmake
foreach(variable ROOT NAME EPOCH OUTPUT TAR GZIP ZIP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "release_archives.cmake needs -D${variable}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${ROOT} RESULTS_VARIABLE statuses)
  foreach(status IN LISTS statuses)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "Failed (${statuses}): ${ARGN}")
    endif()
  endforeach()
endfunction()

# The folder and its files, in one order, the same on every file system
# (GLOB sorts them).
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/${NAME}/*)
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/${NAME}/*)
list(REMOVE_ITEM folders ${files})
list(TRANSFORM files PREPEND ${ROOT}/ OUTPUT_VARIABLE file_paths)
list(TRANSFORM folders PREPEND ${ROOT}/ OUTPUT_VARIABLE folder_paths)
file(CHMOD ${file_paths} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(CHMOD ${ROOT}/${NAME} ${folder_paths} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A zip keeps local times without a zone, so every time is UTC's; the files
# get the time stamp first, as zip takes each file's own.
set(ENV{TZ} UTC)
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
string(TIMESTAMP stamp "%Y%m%d%H%M.%S" UTC)
run(touch -t ${stamp} ${NAME} ${folders} ${files})

file(REMOVE ${OUTPUT}/${NAME}.tar.gz ${OUTPUT}/${NAME}.zip)
run(${TAR} --create --file=- --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
    --mtime=@${EPOCH} ${NAME}
    COMMAND ${GZIP} -9n OUTPUT_FILE ${OUTPUT}/${NAME}.tar.gz)
# -X: no extra attributes (owners, further times); the folder entries first,
# then the files, each list sorted.
run(${ZIP} -X -q ${OUTPUT}/${NAME}.zip ${NAME}/ ${folders} ${files})

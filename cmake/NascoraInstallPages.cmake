# Run by `cmake --install` (and by CPack's installation): installs the
# manual pages. For the Debian package (NASCORA_DEBIAN_PACKAGE, set by
# CPack) they are compressed as Debian wants them, with gzip -9n (no name
# or time inside, so the same page gives the same bytes), and the Debian
# changelog goes beside the copyright.
set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
if(NOT NASCORA_DEBIAN_PACKAGE)
  list(TRANSFORM NASCORA_MANUAL_PAGES PREPEND ${NASCORA_DATA_OUT}/)
  file(INSTALL ${NASCORA_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_PREFIX}/${NASCORA_MAN6_DIR}
       FILE_PERMISSIONS ${mode})
  return()
endif()

set(packed ${NASCORA_DATA_OUT}/debian)
file(MAKE_DIRECTORY ${packed})
function(gzip_into source target)
  execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
set(pages)
foreach(page IN LISTS NASCORA_MANUAL_PAGES)
  gzip_into(${NASCORA_DATA_OUT}/${page} ${packed}/${page}.gz)
  list(APPEND pages ${packed}/${page}.gz)
endforeach()
file(INSTALL ${pages} DESTINATION ${CMAKE_INSTALL_PREFIX}/${NASCORA_MAN6_DIR}
     FILE_PERMISSIONS ${mode})
# A native package (no Debian revision): changelog.gz, not changelog.Debian.gz.
gzip_into(${NASCORA_DATA_OUT}/changelog ${packed}/changelog.gz)
file(INSTALL ${packed}/changelog.gz DESTINATION ${CMAKE_INSTALL_PREFIX}/${NASCORA_DOC_INSTALL_DIR}
     FILE_PERMISSIONS ${mode})

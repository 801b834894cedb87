# SPDX-License-Identifier: MIT
# Run by `cmake --install` (and by CPack's installation). Makes and installs
# the files that name installed paths, for the prefix being installed into:
# the menu entry (the program by its full path, which need not be on PATH:
# Debian's /usr/games is not on root's) and the manual pages; the README
# and the documents it leads to (docs/*.md, in docs/ beside it, so that its
# links hold); and the licence, outside the Debian package. For the Debian
# package (NASCORA_DEBIAN_PACKAGE, set by CPack) the pages and documents are
# compressed as Debian wants documents over 4 KB, with gzip -9n (no name or
# time inside), the Debian changelog goes beside the copyright, and the
# programs lose the compilers' notes (.comment) as dh_strip takes them out.
set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(NASCORA_PROGRAM ${CMAKE_INSTALL_PREFIX}/${NASCORA_BINDIR}/nascora)
set(NASCORA_DOC_DIR ${CMAKE_INSTALL_PREFIX}/${NASCORA_DOC_INSTALL_DIR})
set(NASCORA_DATA_DIR ${CMAKE_INSTALL_PREFIX}/${NASCORA_DATADIR})
# In the manual pages a path may break after any slash (groff's \:), or
# a long prefix would make lines too long to fill.
foreach(dir DOC_DIR DATA_DIR)
  string(REPLACE "/" "/\\:" NASCORA_MAN_${dir} "${NASCORA_${dir}}")
endforeach()
set(made ${NASCORA_DATA_OUT}/installed)
file(REMOVE_RECURSE ${made})

if(NASCORA_WINDOW)
  configure_file(${NASCORA_SOURCE_DATA}/nascora.desktop.in ${made}/nascora.desktop @ONLY)
  file(INSTALL ${made}/nascora.desktop DESTINATION ${NASCORA_DATA_DIR}/applications
       FILE_PERMISSIONS ${mode})
endif()

function(gzip_into source target)
  execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(pages)
foreach(page IN LISTS NASCORA_MANUAL_PAGES)
  configure_file(${NASCORA_SOURCE_DATA}/${page}.in ${made}/${page} @ONLY)
  if(NASCORA_DEBIAN_PACKAGE)
    gzip_into(${made}/${page} ${made}/${page}.gz)
    list(APPEND pages ${made}/${page}.gz)
  else()
    list(APPEND pages ${made}/${page})
  endif()
endforeach()
file(INSTALL ${pages} DESTINATION ${CMAKE_INSTALL_PREFIX}/${NASCORA_MAN6_DIR}
     FILE_PERMISSIONS ${mode})

# Read when installing, so that a document added since the build was
# configured goes too.
file(GLOB documents ${NASCORA_SOURCE_DOCS}/*.md)
list(SORT documents)
if(NASCORA_DEBIAN_PACKAGE)
  gzip_into(${NASCORA_README} ${made}/README.md.gz)
  file(INSTALL ${made}/README.md.gz DESTINATION ${NASCORA_DOC_DIR} FILE_PERMISSIONS ${mode})
  file(MAKE_DIRECTORY ${made}/docs)
  set(packed)
  foreach(document IN LISTS documents)
    get_filename_component(name ${document} NAME)
    gzip_into(${document} ${made}/docs/${name}.gz)
    list(APPEND packed ${made}/docs/${name}.gz)
  endforeach()
  file(INSTALL ${packed} DESTINATION ${NASCORA_DOC_DIR}/docs FILE_PERMISSIONS ${mode})
else()
  file(INSTALL ${NASCORA_README} DESTINATION ${NASCORA_DOC_DIR} FILE_PERMISSIONS ${mode})
  file(INSTALL ${documents} DESTINATION ${NASCORA_DOC_DIR}/docs FILE_PERMISSIONS ${mode})
endif()

# The licence goes with every copy; in the Debian package the copyright
# file carries it, as Debian wants.
if(NOT NASCORA_DEBIAN_PACKAGE)
  file(INSTALL ${NASCORA_LICENSE} DESTINATION ${NASCORA_DOC_DIR} FILE_PERMISSIONS ${mode})
endif()

if(NASCORA_DEBIAN_PACKAGE)
  # A native package (no Debian revision): changelog.gz, not changelog.Debian.gz.
  gzip_into(${NASCORA_DATA_OUT}/changelog ${made}/changelog.gz)
  file(INSTALL ${made}/changelog.gz DESTINATION ${NASCORA_DOC_DIR} FILE_PERMISSIONS ${mode})
endif()

if(NASCORA_DEBIAN_PACKAGE)
  set(programs nascora-headless)
  if(NASCORA_WINDOW)
    list(APPEND programs nascora)
  endif()
  foreach(program IN LISTS programs)
    execute_process(
      COMMAND ${NASCORA_STRIP} --remove-section=.comment --remove-section=.note
              $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${NASCORA_BINDIR}/${program}
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()

# SPDX-License-Identifier: MIT
# Writes SITE/service_worker.js from TEMPLATE: its cache is named after the
# content of every other file in SITE, which it lists to keep with each
# file's size and SHA-256, so that it keeps only the bytes this build made.
#
#   cmake -DSITE=DIR -DTEMPLATE=FILE -P make_service_worker.cmake
if(NOT SITE OR NOT TEMPLATE)
  message(FATAL_ERROR "usage: cmake -DSITE=DIR -DTEMPLATE=FILE -P make_service_worker.cmake")
endif()
file(GLOB_RECURSE site_files RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM site_files service_worker.js)
# The compressed copies are the server's, not files of the site.
list(FILTER site_files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT site_files)
set(contents "")
set(listed "")
foreach(name ${site_files})
  file(SHA256 ${SITE}/${name} hash)
  file(SIZE ${SITE}/${name} size)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND listed "\n    { name: '${name}', size: ${size}, sha256: '${hash}' },")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 NASCORA_BUILD)
set(NASCORA_FILES "${listed}\n")
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)

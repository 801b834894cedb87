# SPDX-License-Identifier: MIT
# The build's own tools for a cross build (the web page, Windows): the font
# converters and the icon tool of a native build, which run on this machine.
set(NASCORA_HOST_TOOLS "" CACHE PATH "Folder of a native build's psf_to_cpp and jhf_to_cpp")
foreach(tool psf_to_cpp jhf_to_cpp)
  if(NOT EXISTS ${NASCORA_HOST_TOOLS}/${tool})
    message(FATAL_ERROR "${tool} not found in NASCORA_HOST_TOOLS (${NASCORA_HOST_TOOLS}): build it natively first")
  endif()
  add_executable(${tool} IMPORTED)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${NASCORA_HOST_TOOLS}/${tool})
endforeach()
# The icons are drawn by the native build's icon tool.
set(NASCORA_HOST_MAKE_ICONS "" CACHE FILEPATH "A native build's make_icons")
if(NOT EXISTS "${NASCORA_HOST_MAKE_ICONS}")
  message(FATAL_ERROR "make_icons not found at NASCORA_HOST_MAKE_ICONS (${NASCORA_HOST_MAKE_ICONS}): build it natively first")
endif()
add_executable(make_icons IMPORTED)
set_target_properties(make_icons PROPERTIES IMPORTED_LOCATION ${NASCORA_HOST_MAKE_ICONS})

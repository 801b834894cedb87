# SPDX-License-Identifier: MIT
# The Windows build: nascora-headless.exe and the window, nascora.exe, linked
# statically so that they need nothing but Windows' own libraries, and the
# zip a Windows user unpacks. The build's tools come from a native build.
include(cmake/NascoraHostTools.cmake)

# No SDL for Windows here: the window is the Win32 backend's.
set(NASCORA_WINDOW OFF)
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)

add_subdirectory(src)

# build/windows/nascora-windows-x86_64.zip, everything in one folder of
# the same name, so that unpacking it makes one folder and scatters
# nothing. The README is written for Windows users; the notice names what
# the programs contain: the fonts' data, and MinGW-w64's runtime and zlib,
# linked in, whose terms Debian's copyright files give.
set(NASCORA_WINDOWS_FOLDER nascora-windows-${CMAKE_SYSTEM_PROCESSOR})
set(NASCORA_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${NASCORA_WINDOWS_FOLDER}.zip)
set(NASCORA_WINDOWS_THIRD_PARTY /usr/share/doc/mingw-w64-x86-64-dev/copyright
    /usr/share/doc/libz-mingw-w64-dev/copyright CACHE STRING
    "The terms of the libraries linked into the Windows programs")
list(JOIN NASCORA_WINDOWS_THIRD_PARTY "," third_party)
set(zip_programs $<TARGET_FILE:nascora-headless>)
set(zip_program_list $<TARGET_FILE:nascora-headless>)
if(TARGET nascora)
  list(APPEND zip_programs $<TARGET_FILE:nascora>)
  string(APPEND zip_program_list "|$<TARGET_FILE:nascora>")
endif()
add_custom_command(OUTPUT ${NASCORA_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${PROJECT_BINARY_DIR}/zip -DZIP=${NASCORA_WINDOWS_ZIP}
          -DFOLDER=${NASCORA_WINDOWS_FOLDER}
          "-DPROGRAMS=${zip_program_list}"
          "-DTEXTS=README.txt=${PROJECT_SOURCE_DIR}/data/windows-readme.txt|LICENSE.txt=${PROJECT_SOURCE_DIR}/LICENSE|NOTICE.txt=${PROJECT_SOURCE_DIR}/NOTICE,${third_party}"
          -P ${PROJECT_SOURCE_DIR}/cmake/NascoraWindowsZip.cmake
  DEPENDS ${zip_programs} ${PROJECT_SOURCE_DIR}/data/windows-readme.txt ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/NOTICE ${NASCORA_WINDOWS_THIRD_PARTY}
          ${PROJECT_SOURCE_DIR}/cmake/NascoraWindowsZip.cmake
  COMMENT "Packing the Windows zip" VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${NASCORA_WINDOWS_ZIP})

# The window's figures compare it with the least a Win32 program does to
# show a picture; not part of the zip.
add_executable(minimal_win32 WIN32 ${PROJECT_SOURCE_DIR}/tests/windows/minimal_win32_main.cpp)
set_target_properties(minimal_win32 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

# SPDX-License-Identifier: MIT
# The programs for Windows. Each entry point is the same file as elsewhere,
# its main taken through windows_utf8_main.cpp, which hands it the command
# line in UTF-8.
add_library(nascora_windows_entry STATIC windows_utf8_main.cpp standard_streams_windows.cpp
                                         file_size_limit_windows.cpp read_only_file_windows.cpp)
target_include_directories(nascora_windows_entry PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(nascora_windows_entry PUBLIC nascora_windows_text nascora_program)
target_link_options(nascora_windows_entry INTERFACE -municode)

# The icon, drawn by the native icon tool, and the manifest, in both programs.
enable_language(RC)
set(NASCORA_WINDOWS_ICON ${CMAKE_CURRENT_BINARY_DIR}/nascora.ico)
set(NASCORA_WINDOWS_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/nascora.manifest)
add_custom_command(OUTPUT ${NASCORA_WINDOWS_ICON}
  COMMAND make_icons --windows ${NASCORA_WINDOWS_ICON}
  DEPENDS make_icons
  COMMENT "Drawing the Windows icon")
set(resources ${CMAKE_CURRENT_BINARY_DIR}/windows_resources.rc)
configure_file(windows_resources.rc.in ${resources} @ONLY)
set_source_files_properties(${resources} PROPERTIES
  OBJECT_DEPENDS "${NASCORA_WINDOWS_ICON};${NASCORA_WINDOWS_MANIFEST}")

# The command-line grammar both programs share.
add_library(nascora_command_line STATIC command_line_grammar.cpp)
target_include_directories(nascora_command_line PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(nascora_command_line PUBLIC nascora_platform)

add_executable(nascora-headless headless_main.cpp headless_command_line.cpp output_paths_windows.cpp
                                ${resources})
target_compile_definitions(nascora-headless PRIVATE NASCORA_VERSION="${PROJECT_VERSION}")
set_source_files_properties(headless_main.cpp PROPERTIES COMPILE_DEFINITIONS main=nascora_utf8_main)
target_link_libraries(nascora-headless PRIVATE nascora_program nascora_headless nascora_command_line
                                               nascora_windows_entry)
set_target_properties(nascora-headless PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# The window: a Windows program (no console of its own) on the Win32 backend.
include(GNUInstallDirs)
add_library(nascora_window_command_line STATIC window_command_line.cpp window_usage_windows.cpp)
target_include_directories(nascora_window_command_line PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(nascora_window_command_line PRIVATE
  NASCORA_VERSION="${PROJECT_VERSION}" NASCORA_DOCUMENTS="README.txt")
target_link_libraries(nascora_window_command_line PUBLIC nascora_command_line)
add_executable(nascora WIN32 win32_window_main.cpp ${resources})
set_source_files_properties(win32_window_main.cpp PROPERTIES COMPILE_DEFINITIONS main=nascora_utf8_main)
target_link_libraries(nascora PRIVATE nascora_program nascora_win32 nascora_window_command_line
                                      nascora_windows_entry)
set_target_properties(nascora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

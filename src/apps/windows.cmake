# The programs for Windows. Each entry point is the same file as elsewhere,
# its main taken through windows_utf8_main.cpp, which hands it the command
# line in UTF-8.
add_library(nascora_windows_entry STATIC windows_utf8_main.cpp standard_streams_windows.cpp
                                         read_only_file_windows.cpp)
target_include_directories(nascora_windows_entry PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(nascora_windows_entry PUBLIC nascora_windows_text nascora_program)
target_link_options(nascora_windows_entry INTERFACE -municode)

add_executable(nascora-headless headless_main.cpp ${NASCORA_WINDOWS_RESOURCES})
set_source_files_properties(headless_main.cpp PROPERTIES COMPILE_DEFINITIONS main=nascora_utf8_main)
target_link_libraries(nascora-headless PRIVATE nascora_program nascora_headless nascora_windows_entry)
set_target_properties(nascora-headless PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

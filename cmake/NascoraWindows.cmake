# The Windows build: nascora-headless.exe and the window, nascora.exe, linked
# statically so that they need nothing but Windows' own libraries, and the
# zip a Windows user unpacks. The build's tools come from a native build.
include(cmake/NascoraHostTools.cmake)

# No SDL for Windows here: the window is the Win32 backend's.
set(NASCORA_WINDOW OFF)
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
add_link_options(-static -static-libgcc -static-libstdc++)

add_subdirectory(src)

// The user's Pictures folder on Windows, as Windows keeps it (it may be
// moved, or kept in the cloud's folder).
#include <shlobj.h>
#include <windows.h>

#include "backends/sdl/pictures_folder.h"
#include "backends/windows_text/wide_text.h"

namespace nascora {

std::string pictures_folder(const Environment&) {
    PWSTR path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DONT_VERIFY, nullptr, &path) == S_OK) {
        DWORD attributes = GetFileAttributesW(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            folder = utf8_text(path);
    }
    CoTaskMemFree(path);
    return folder;
}

}  // namespace nascora

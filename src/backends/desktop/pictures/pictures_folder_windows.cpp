// SPDX-License-Identifier: MIT
// The user's Pictures folder on Windows, as Windows keeps it (it may be
// moved, or kept in the cloud's folder), made if missing; else the user's
// own folder, as the home folder is elsewhere.
#include <shlobj.h>
#include <windows.h>

#include "backends/desktop/pictures/pictures_folder.h"
#include "backends/windows_text/wide_text.h"

namespace nascora {

namespace {

std::string known_folder(REFKNOWNFOLDERID id, DWORD flags) {
    PWSTR path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, flags, nullptr, &path) == S_OK) {
        DWORD attributes = GetFileAttributesW(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            folder = utf8_text(path);
    }
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

std::string settings_text(const std::string& path) {
    // Shared for reading, so that an editor holding it open does not keep
    // it from us; read only when it is a plain file on a disk.
    HANDLE file = CreateFileW(wide_text(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string text;
    if (GetFileType(file) == FILE_TYPE_DISK) {
        text.resize(kLargestSettingsFile);
        DWORD got = 0, total = 0;
        while (total < text.size() &&
               ReadFile(file, text.data() + total, static_cast<DWORD>(text.size() - total), &got,
                        nullptr) &&
               got > 0)
            total += got;
        text.resize(total);
    }
    CloseHandle(file);
    return text;
}

std::string pictures_folder(const Environment&) {
    std::string folder = known_folder(FOLDERID_Pictures, KF_FLAG_CREATE);
    return folder.empty() ? known_folder(FOLDERID_Profile, 0) : folder;
}

}  // namespace nascora

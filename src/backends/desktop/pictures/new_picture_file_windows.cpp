// SPDX-License-Identifier: MIT
// A new picture file, never one that is there already: CREATE_NEW, by its
// name in UTF-16.
#include <windows.h>

#include "backends/desktop/endings/ending_signals.h"
#include "backends/desktop/pictures/screenshot.h"
#include "backends/windows_text/wide_text.h"

namespace nascora {

SavedFile save_new_file(const std::string& folder, const std::tm& when,
                        const std::vector<unsigned char>& bytes) {
    std::string name = picture_file_name(when);
    std::string stem = (folder.empty() ? std::string() : folder + "\\") +
                       name.substr(0, name.size() - 4);  // without ".png"
    SavedFile result;
    for (int copy = 1; copy <= 100; ++copy) {
        result.path = stem;
        if (copy > 1) result.path.append("-").append(std::to_string(copy));
        result.path.append(".png");
        std::wstring path = wide_text(result.path);
        WholeFileWrite whole;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE &&
            (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS))
            continue;
        if (file == INVALID_HANDLE_VALUE) {
            result.error = windows_error_text(GetLastError());
            return result;
        }
        DWORD error = 0, written = 0;
        if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
            error = GetLastError();
        else if (written != bytes.size())
            error = ERROR_DISK_FULL;
        if (!CloseHandle(file) && error == 0) error = GetLastError();
        if (error != 0) {
            result.error = windows_error_text(error);
            DeleteFileW(path.c_str());  // no half-written picture left behind
            return result;
        }
        result.saved = true;
        return result;
    }
    result.error = "too many pictures taken in one second";
    return result;
}

}  // namespace nascora

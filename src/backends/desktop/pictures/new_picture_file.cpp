// SPDX-License-Identifier: MIT
// A new picture file, never one that is there already, whole under its
// name from the first moment: written under a name of its own beside it,
// then renamed to the first name not taken.
#include "backends/desktop/endings/ending_signals.h"
#include "backends/desktop/pictures/screenshot.h"
#include "backends/png/whole_file.h"

namespace nascora {

SavedFile save_new_file(const std::string& folder, const std::tm& when,
                        const std::vector<unsigned char>& bytes) {
    std::string name = picture_file_name(when);
    std::string stem = (folder.empty() ? std::string() : folder + kFolderSeparator) +
                       name.substr(0, name.size() - 4);  // without ".png"
    // A picture being written when its program was killed is left as a
    // part; its program is gone, so no one will finish it.
    remove_leftover_parts(folder, is_picture_file_name);
    SavedFile result;
    for (int copy = 1; copy <= 100; ++copy) {
        result.path = stem;
        if (copy > 1) result.path.append("-").append(std::to_string(copy));
        result.path.append(".png");
        WholeFileWrite whole;
        bool exists = false;
        // Never over a file that is there already, nor one a symbolic link
        // points at.
        if (write_new_whole_file(result.path, bytes, &result.error, &exists)) {
            result.saved = true;
            result.error.clear();
            return result;
        }
        if (!exists) return result;
    }
    result.error = "too many pictures taken in one second";
    return result;
}

}  // namespace nascora

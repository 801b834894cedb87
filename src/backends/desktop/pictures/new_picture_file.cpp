// SPDX-License-Identifier: MIT
// A new picture file, never one that is there already: the POSIX way.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "backends/desktop/endings/ending_signals.h"
#include "backends/desktop/pictures/screenshot.h"
#include "backends/png/whole_file.h"

namespace nascora {

SavedFile save_new_file(const std::string& folder, const std::tm& when,
                        const std::vector<unsigned char>& bytes) {
    std::string name = picture_file_name(when);
    std::string stem = (folder.empty() ? std::string() : folder + "/") +
                       name.substr(0, name.size() - 4);  // without ".png"
    SavedFile result;
    for (int copy = 1; copy <= 100; ++copy) {
        result.path = stem;
        if (copy > 1) result.path.append("-").append(std::to_string(copy));
        result.path.append(".png");
        WholeFileWrite whole;
        // O_EXCL: never a file that is there already, nor one a symbolic
        // link points at.
        int fd = open(result.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            result.error = std::strerror(errno);
            return result;
        }
        int write_error = write_all(fd, bytes);
        if (close(fd) != 0 && write_error == 0) write_error = errno;
        if (write_error != 0) {
            result.error = std::strerror(write_error);
            unlink(result.path.c_str());  // no half-written picture left behind
            return result;
        }
        result.saved = true;
        return result;
    }
    result.error = "too many pictures taken in one second";
    return result;
}

}  // namespace nascora

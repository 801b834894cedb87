// SPDX-License-Identifier: MIT
#include "backends/sdl/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backends/png/whole_file.h"
#include "backends/sdl/ending_signals.h"
#include "backends/sharp_scaling/sharp_scaler.h"
#include "platform/display.h"

namespace nascora {

// Renders a page into a scaled pixel buffer, and writes finished bytes to a file that did not
// exist before. Saving tries one name after another until the system creates one, so the check and
// the creation are a single step and two programs cannot take the same name. A failed save returns
// the path tried along with the reason.
std::vector<uint32_t> scaled_picture(const Page& page, const Palette& palette, Size size) {
    if (size.w <= 0 || size.h <= 0) return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    page_rows_to_argb(page, palette, pixels.data(), kScreenWidth, 0, kScreenHeight - 1);
    std::vector<uint32_t> picture(static_cast<size_t>(size.w) * size.h);
    SharpScaler scaler(kScreenWidth, kScreenHeight, size.w, size.h);
    scaler.paint_all(pixels.data(), kScreenWidth * sizeof(uint32_t), picture.data(),
                     size.w * sizeof(uint32_t));
    return picture;
}

std::string picture_file_name(const std::tm& when) {
    char name[64];
    std::snprintf(name, sizeof name, "nascora-%04d%02d%02d-%02d%02d%02d.png", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return name;
}

SavedFile save_new_file(const std::string& folder, const std::tm& when,
                        const std::vector<unsigned char>& bytes) {
    std::string name = picture_file_name(when);
    // The stem, such as nascora-20250307-140509, leaves space for a number before the extension.
    std::string stem = (folder.empty() ? std::string() : folder + "/") +
                       name.substr(0, name.size() - 4);  // without ".png"
    SavedFile result;
    // The first try has no number and the rest run from -2 to -100.
    for (int copy = 1; copy <= 100; ++copy) {
        result.path = stem;
        if (copy > 1) result.path.append("-").append(std::to_string(copy));
        result.path.append(".png");
        WholeFileWrite whole;
        // O_EXCL: never a file that is there already, nor one a symbolic
        // link points at.
        int fd = open(result.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another try; other errors, such as a missing folder, end the
        // search.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            result.error = std::strerror(errno);
            return result;
        }
        int write_error = write_all(fd, bytes);
        // Closing can report a write that failed late, so its error counts too, but it never hides
        // an earlier one. Keeping the code in a variable also protects it from unlink, which may
        // change errno.
        if (close(fd) != 0 && write_error == 0) write_error = errno;
        if (write_error != 0) {
            result.error = std::strerror(write_error);
            unlink(result.path.c_str());  // no half-written picture left behind
            return result;
        }
        result.saved = true;
        return result;
    }
    // Reached only when all hundred names were taken; path then holds the last one.
    result.error = "too many pictures taken in one second";
    return result;
}

}  // namespace nascora

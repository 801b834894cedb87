// SPDX-License-Identifier: MIT
#include "backends/sdl/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "backends/png/whole_file.h"
#include "backends/sdl/ending_signals.h"

namespace nascora {

namespace {

// For each pixel along one side of the picture, the one or two page
// pixels it shows and how much of the second: where the linear scale down
// samples the page scaled up by a whole factor.
struct Sample {
    int first;
    int second;
    float weight;  // of `second`
};

std::vector<Sample> samples(int page_size, int size) {
    int factor = std::max(1, (size + page_size - 1) / page_size);
    int scaled = page_size * factor;
    std::vector<Sample> along(size);
    for (int i = 0; i < size; ++i) {
        // The centre of pixel i, in pixels of the page scaled up; their
        // centres lie on whole numbers.
        double at = (i + 0.5) * scaled / size - 0.5;
        at = std::clamp(at, 0.0, scaled - 1.0);
        int left = static_cast<int>(std::floor(at));
        int right = std::min(left + 1, scaled - 1);
        along[i] = {left / factor, right / factor, static_cast<float>(at - left)};
    }
    return along;
}

uint32_t mix(uint32_t a, uint32_t b, float weight) {
    if (weight == 0 || a == b) return a;
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        float ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * weight)) << shift;
    }
    return out;
}

}  // namespace

std::vector<uint32_t> scaled_picture(const Page& page, const Palette& palette, Size size) {
    if (size.w <= 0 || size.h <= 0) return {};
    std::vector<Sample> across = samples(kScreenWidth, size.w);
    std::vector<Sample> down = samples(kScreenHeight, size.h);
    // Each page row scaled across once, then the picture's rows mixed from
    // two of them.
    auto row_across = [&](int y) {
        std::vector<uint32_t> row(size.w);
        const uint8_t* pixels = page.row(y);
        for (int x = 0; x < size.w; ++x) {
            const Sample& s = across[x];
            row[x] = mix(palette[pixels[s.first] & 15], palette[pixels[s.second] & 15], s.weight);
        }
        return row;
    };
    std::vector<std::vector<uint32_t>> rows(kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) rows[y] = row_across(y);
    std::vector<uint32_t> picture(static_cast<size_t>(size.w) * size.h);
    for (int y = 0; y < size.h; ++y) {
        const Sample& s = down[y];
        uint32_t* out = picture.data() + static_cast<size_t>(y) * size.w;
        for (int x = 0; x < size.w; ++x)
            out[x] = mix(rows[s.first][x], rows[s.second][x], s.weight);
    }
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

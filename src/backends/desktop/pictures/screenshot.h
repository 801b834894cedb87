// SPDX-License-Identifier: MIT
// What PrtSc saves: the picture at the 4:3 shape and size the window shows
// it, as a new PNG file named after the moment it was taken.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "backends/desktop/window_geometry.h"
#include "platform/page.h"

namespace nascora {

// The page scaled to `size` as the window scales it ("sharp bilinear":
// nearest neighbour up by whole factors, then linear down), 0x..RRGGBB row
// by row.
std::vector<uint32_t> scaled_picture(const Page& page, const Palette& palette, Size size);

// "nascora-YYYYMMDD-HHMMSS.png" for the local time `when`.
std::string picture_file_name(const std::tm& when);

// A name picture_file_name gives, with or without save_new_file's "-N".
bool is_picture_file_name(std::string_view name);

#ifdef _WIN32
inline constexpr const char* kFolderSeparator = "\\";
#else
inline constexpr const char* kFolderSeparator = "/";
#endif

struct SavedFile {
    bool saved = false;
    std::string path;   // the file written, or the one that could not be
    std::string error;  // why not, when not saved
};

// Writes `bytes` into a new file in `folder` (the current folder when
// empty) named for `when`, whole under that name or not there at all. An
// existing file is never replaced: the name then takes "-2", "-3", ...
// before ".png". What a killed writer left of a picture in `folder` is
// removed first.
SavedFile save_new_file(const std::string& folder, const std::tm& when,
                        const std::vector<unsigned char>& bytes);

}  // namespace nascora

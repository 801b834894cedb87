// SPDX-License-Identifier: MIT
#include "backends/desktop/pictures/screenshot.h"

#include <cstdio>

#include "backends/sharp_scaling/sharp_scaler.h"
#include "platform/display.h"

namespace nascora {

std::vector<uint32_t> scaled_picture(const Page& page, const Palette& palette, Size size) {
    if (size.w <= 0 || size.h <= 0) return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    // The last row is given inclusively, hence kScreenHeight - 1. The scaler below takes its row
    // lengths in bytes instead of pixels.
    page_rows_to_argb(page, palette, pixels.data(), kScreenWidth, 0, kScreenHeight - 1);
    std::vector<uint32_t> picture(static_cast<size_t>(size.w) * size.h);
    SharpScaler scaler(kScreenWidth, kScreenHeight, size.w, size.h);
    scaler.paint_all(pixels.data(), kScreenWidth * sizeof(uint32_t), picture.data(),
                     size.w * sizeof(uint32_t));
    return picture;
}

std::string picture_file_name(const std::tm& when) {
    char name[64];
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 is written as
    // 202401.
    std::snprintf(name, sizeof name, "nascora-%04d%02d%02d-%02d%02d%02d.png", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return name;
}

bool is_picture_file_name(std::string_view name) {
    constexpr std::string_view start = "nascora-", end = ".png";
    if (!name.starts_with(start) || !name.ends_with(end)) return false;
    // The size cannot wrap below zero: no tail of "nascora-" begins ".png", so the two matches
    // never share characters and the name has at least 12.
    name = name.substr(start.size(), name.size() - start.size() - end.size());
    // YYYYMMDD-HHMMSS, then -N for a copy.
    if (name.size() < 15 || name[8] != '-') return false;
    auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(name.substr(0, 8)) || !digits(name.substr(9, 6))) return false;
    // "20240131-120000" is 15 characters and passes, as it does with "-2" after it. With a bare
    // "-" it fails, since digits refuses empty text.
    return name.size() == 15 || (name[15] == '-' && digits(name.substr(16)));
}

}  // namespace nascora

// SPDX-License-Identifier: MIT
// The program's icon as a Windows .ico file, for the executables' resources.
#pragma once

#include <string>
#include <vector>

namespace nascora::icon {

// An .ico of every size in kSizes: the 256-pixel one as PNG, the smaller
// ones as 32-bit bitmaps, which every part of Windows reads.
std::vector<unsigned char> windows_icon();

bool write_windows_icon(const std::string& path);

}  // namespace nascora::icon

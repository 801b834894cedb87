// SPDX-License-Identifier: MIT
// The headless program's second oracle: the visible page's texts as plain
// text beside each picture.
#pragma once

#include <string>

namespace nascora {

// Writes the file at `path` whole, as the pictures are, with the lines a
// screen reader gets of the visible page now, one a line; false when it
// cannot, with the reason in `why` when given.
bool write_screen_text(const std::string& path, std::string* why = nullptr);

}  // namespace nascora

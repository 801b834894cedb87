// The headless program's second oracle: the visible page's texts as plain
// text beside each picture.
#pragma once

#include <string>

namespace nascora {

// Writes (or overwrites) the file at `path` with the lines a screen reader
// gets of the visible page now, one a line; false when it cannot.
bool write_screen_text(const std::string& path);

}  // namespace nascora

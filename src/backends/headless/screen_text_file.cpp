// SPDX-License-Identifier: MIT
#include "backends/headless/screen_text_file.h"

#include <vector>

#include "backends/png/whole_file.h"
#include "backends/screen_text/screen_reading.h"

namespace nascora {

// Saves the visible page's reading as a text file, passing on the writer's success or its reason
// for failing.
bool write_screen_text(const std::string& path, std::string* why) {
    std::string text = reading_text(read_screen());
    return write_whole_file(path, std::vector<unsigned char>(text.begin(), text.end()), why);
}

}  // namespace nascora

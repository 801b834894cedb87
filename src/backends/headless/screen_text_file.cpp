#include "backends/headless/screen_text_file.h"

#include <fstream>

#include "backends/screen_text/screen_reading.h"

namespace nascora {

bool write_screen_text(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << reading_text(read_screen());
    file.close();
    return static_cast<bool>(file);
}

}  // namespace nascora

// make_icons: draws the program's icon in every size at build time.
//
//   make_icons ICON_DIR WINDOW_ICON_SOURCE
//
// writes ICON_DIR/NxN/apps/nascora.png for each size (the layout of an icon
// theme) and WINDOW_ICON_SOURCE, a C++ file with the pixels the window sets
// as its icon.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/window_icon.h"
#include "backends/png/png.h"
#include "icon_picture.h"
#include "platform/page.h"

namespace {

bool write_window_icon(const std::string& path) {
    nascora::icon::Picture picture = nascora::icon::draw(nascora::kWindowIconSize);
    std::ofstream out(path);
    out << "// Made by tools/icon/make_icons at build time; do not edit.\n"
        << "#include \"apps/window_icon.h\"\n\n"
        << "namespace nascora {\n\n"
        << "const uint32_t kWindowIcon[kWindowIconSize * kWindowIconSize] = {\n";
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        char pixel[16];
        std::snprintf(pixel, sizeof pixel, "0x%08X,",
                      0xFF000000u | nascora::kEgaPalette[picture.pixels[i]]);
        out << (i % 8 == 0 ? "    " : " ") << pixel << (i % 8 == 7 ? "\n" : "");
    }
    out << "};\n\n}  // namespace nascora\n";
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons ICON_DIR WINDOW_ICON_SOURCE\n");
        return 2;
    }
    for (int size : nascora::icon::kSizes) {
        std::string dir = std::string(argv[1]) + "/" + std::to_string(size) + "x" +
                          std::to_string(size) + "/apps";
        std::error_code made;
        std::filesystem::create_directories(dir, made);
        nascora::icon::Picture picture = nascora::icon::draw(size);
        if (made || !nascora::write_png(dir + "/nascora.png", picture.pixels.data(), size, size,
                                        nascora::kEgaPalette)) {
            std::fprintf(stderr, "make_icons: cannot write %s/nascora.png\n", dir.c_str());
            return 1;
        }
    }
    if (!write_window_icon(argv[2])) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

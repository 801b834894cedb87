// SPDX-License-Identifier: MIT
// make_icons: draws the program's icon in every size at build time.
//
//   make_icons ICON_DIR WINDOW_ICON_SOURCE
//   make_icons --web SITE_DIR
//   make_icons --windows ICO_FILE
//
// The first writes ICON_DIR/NxN/apps/nascora.png for each size (the layout
// of an icon theme) and WINDOW_ICON_SOURCE, a C++ file with the pixels the
// window sets as its icon. The second writes the web page's icons into
// SITE_DIR: the web app manifest's (192 and 512 pixels, and a maskable 512)
// and the icon a phone's home screen shows, drawn bold to be read on a
// launcher, and the favicon. The third writes the icon of the Windows executables.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/window_icon.h"
#include "backends/png/png.h"
#include "icon_picture.h"
#include "platform/page.h"
#include "windows_icon.h"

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

bool write_icon(const std::string& path, const nascora::icon::Picture& picture) {
    if (nascora::write_png(path, picture.pixels.data(), picture.size, picture.size,
                           nascora::kEgaPalette))
        return true;
    std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
    return false;
}

struct WebIcon {
    const char* name;
    int size;
    bool maskable;
};

constexpr WebIcon kLauncherIcons[] = {
    {"icon-192.png", 192, false},
    {"icon-512.png", 512, false},
    {"apple-touch-icon.png", 180, false},
    {"icon-maskable-512.png", 512, true},
};

int write_web_icons(const std::string& dir) {
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (made) return 1;
    for (const WebIcon& icon : kLauncherIcons)
        if (!write_icon(dir + "/" + icon.name,
                        nascora::icon::draw_launcher(icon.size, icon.maskable)))
            return 1;
    return write_icon(dir + "/favicon.png", nascora::icon::draw(32)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--web") return write_web_icons(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--windows")
        return nascora::icon::write_windows_icon(argv[2]) ? 0 : 1;
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: make_icons ICON_DIR WINDOW_ICON_SOURCE | make_icons --web SITE_DIR |"
                     " make_icons --windows ICO_FILE\n");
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

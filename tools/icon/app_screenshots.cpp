// SPDX-License-Identifier: MIT
#include "app_screenshots.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "backends/desktop/pictures/screenshot.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/key_script.h"
#include "backends/png/png.h"
#include "backends/png/whole_file.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace nascora::icon {

namespace {

// The gallery's graph: husband born on 10 May, wife on 23 August, the
// cursor moved into the year.
constexpr char kGraphScript[] =
    "Enter Down Right*4 Down Right*9 Down Right*7 Down Right*22 Down Enter Right*130";

std::optional<Page> graph_page() {
    std::string error;
    std::optional<KeyScript> script = parse_key_script(kGraphScript, error);
    if (!script) return std::nullopt;
    HeadlessBackend backend(std::move(*script));
    std::optional<Page> last;
    backend.on_wait = [&last](int64_t, const Page& page) { last = page; };
    run_program(backend, [] { nascora::main(); });
    return last;
}

bool write_rgb(const std::string& path, int w, int h, const std::vector<uint32_t>& rgb) {
    std::string why;
    if (write_whole_file(path, encode_rgb_png(w, h, rgb), &why)) return true;
    std::fprintf(stderr, "make_icons: cannot write %s: %s\n", path.c_str(), why.c_str());
    return false;
}

}  // namespace

bool write_app_screenshots(const std::string& dir) {
    std::optional<Page> page = graph_page();
    if (!page) {
        std::fprintf(stderr, "make_icons: the program showed no graph\n");
        return false;
    }
    std::vector<uint32_t> wide = scaled_picture(*page, kEgaPalette, {1280, 960});
    if (!write_rgb(dir + "/screenshot-wide.png", 1280, 960, wide)) return false;
    // Portrait: the picture across the width at the top, black below, as
    // the page lays it out above the touch pad.
    constexpr int kW = 720, kH = 1280, kPictureH = 540;
    std::vector<uint32_t> picture = scaled_picture(*page, kEgaPalette, {kW, kPictureH});
    std::vector<uint32_t> narrow(static_cast<size_t>(kW) * kH, 0);
    std::copy(picture.begin(), picture.end(), narrow.begin());
    return write_rgb(dir + "/screenshot-narrow.png", kW, kH, narrow);
}

}  // namespace nascora::icon

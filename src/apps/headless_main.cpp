// nascora-headless: the program without a window, driven by a key script.
//
//   nascora-headless --keys "SCRIPT" --out DIR
//   nascora-headless --help
//
// At every wait for a key it writes the visible page as DIR/NNN.png, its
// texts as DIR/NNN.txt, and prints "wait NNN"; each tone prints
// "beep HZ MS"; the end prints "exit CODE" and writes DIR/final.png and
// DIR/final.txt. When the script is used up and the
// program waits again it prints "out of keys" and exits with code 3.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "backends/headless/headless_backend.h"
#include "backends/headless/screen_text_file.h"
#include "backends/png/png.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {

constexpr const char kUsageLine[] = "usage: nascora-headless --keys \"SCRIPT\" --out DIR\n";

int usage() {
    std::fprintf(stderr, "%s", kUsageLine);
    return 2;
}

int help() {
    std::printf(
        "%s"
        "       nascora-headless --help\n"
        "\n"
        "Runs Nascora without a window. At every wait for a key it writes the\n"
        "visible page as DIR/NNN.png and its texts, one line of the screen a\n"
        "line, as DIR/NNN.txt, and prints \"wait NNN\"; each tone prints\n"
        "\"beep HZ MS\"; the end prints \"exit CODE\" and writes DIR/final.png\n"
        "and DIR/final.txt.\n"
        "When the script is used up it prints \"out of keys\" and exits with 3.\n"
        "\n"
        "SCRIPT is blank-separated key names (Enter Esc Space Tab Backspace Up\n"
        "Down Left Right Home End PgUp PgDn Ins Del F1 to F12) or single\n"
        "characters; Right*5 repeats a key; { Enter Up } types a group at once.\n"
        "\n"
        "Exit status: the program's own (1 from the title or the end screen),\n"
        "3 out of keys, 2 for a bad command line or script.\n",
        kUsageLine);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string keys, out;
    bool have_keys = false, have_out = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) return help();
        if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc) {
            keys = argv[++i];
            have_keys = true;
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
            have_out = true;
        } else {
            return usage();
        }
    }
    if (!have_keys || !have_out) return usage();

    std::string error;
    std::optional<nascora::KeyScript> script = nascora::parse_key_script(keys, error);
    if (!script) {
        std::fprintf(stderr, "nascora-headless: %s\n", error.c_str());
        return 2;
    }
    std::error_code made;
    std::filesystem::create_directories(out, made);
    if (made) {
        std::fprintf(stderr, "nascora-headless: cannot create %s: %s\n", out.c_str(),
                     made.message().c_str());
        return 2;
    }

    bool written = true;
    auto picture = [&](const std::string& name, const nascora::Page& page) {
        written = nascora::write_png(out + "/" + name, page, nascora::kEgaPalette) && written;
    };
    // The visible page's texts, beside its picture.
    auto texts = [&](const std::string& name) {
        written = nascora::write_screen_text(out + "/" + name) && written;
    };
    nascora::HeadlessBackend backend(std::move(*script));
    backend.on_wait = [&](int wait, const nascora::Page& page) {
        char name[32];
        std::snprintf(name, sizeof name, "%03d", wait);
        picture(name + std::string(".png"), page);
        texts(name + std::string(".txt"));
        std::printf("wait %03d\n", wait);
    };
    backend.on_beep = [](int hz, int ms) { std::printf("beep %d %d\n", hz, ms); };

    int code = nascora::run_program(backend, [] { nascora::main(); });
    if (backend.out_of_keys()) {
        std::printf("out of keys\n");
        code = nascora::kOutOfKeysCode;
    } else {
        picture("final.png", nascora::framebuffer().visible());
        texts("final.txt");
        std::printf("exit %d\n", code & 0xFF);
    }
    std::fflush(stdout);
    if (!written)
        std::fprintf(stderr, "nascora-headless: could not write every picture to %s\n",
                     out.c_str());
    return code & 0xFF;
}

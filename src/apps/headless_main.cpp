// SPDX-License-Identifier: MIT
// nascora-headless: the program without a window, driven by a key script.
//
//   nascora-headless --keys "SCRIPT" --out DIR
//   nascora-headless --keys-file FILE --out DIR
//   nascora-headless --help
//
// At every wait for a key it writes the visible page as DIR/NNN.png, its
// texts as DIR/NNN.txt, and prints "wait NNN"; each tone prints
// "beep HZ MS"; the end prints "exit CODE" and writes DIR/final.png and
// DIR/final.txt. When the script is used up and the
// program waits again it prints "out of keys" and exits with code 3.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "apps/standard_streams.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/key_script.h"
#include "backends/headless/screen_text_file.h"
#include "backends/png/png.h"
#include "platform/platform.h"
#include "platform/quoted.h"
#include "shell/shell.h"

namespace {

// A picture that could not be written; the program's own codes are 1 and
// the out-of-keys 3, a bad command line 2.
constexpr int kPictureNotWrittenCode = 4;

constexpr const char kUsageLines[] =
    "usage: nascora-headless --keys \"SCRIPT\" --out DIR\n"
    "       nascora-headless --keys-file FILE --out DIR\n";

int refuse(const std::string& why) {
    std::fprintf(stderr, "nascora-headless: %s; try --help\n", why.c_str());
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
        "SCRIPT is key names (Enter Esc Space Tab Backspace Up Down Left Right\n"
        "Home End PgUp PgDn Ins Del F1 to F12) or single characters, between\n"
        "any whitespace; Right*5 repeats a key (up to 1000000000 times);\n"
        "{ Enter Up } types a group at once. --keys-file reads the script from\n"
        "FILE, of any length, or from standard input for -.\n"
        "\n"
        "Exit status:\n"
        "  1    the program ended (from the title or the end screen)\n"
        "  2    a bad command line or script; nothing was run\n"
        "  3    out of keys\n"
        "  4    a picture could not be written (the message names it); no\n"
        "       part of one is left behind\n",
        kUsageLines);
    return 0;
}

// Reads the script from `path` ("-": standard input) as it comes, so that
// a wrong script stops the reading early; false with `error` set when the
// file cannot be read or the script is wrong.
std::optional<nascora::KeyScript> read_script_file(const std::string& path, std::string& error) {
    bool standard_input = path == "-";
    int fd = standard_input ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    auto cannot_read = [&] {
        error = "cannot read " + nascora::in_quotes(path) + ": " + std::strerror(errno);
        return std::nullopt;
    };
    if (fd < 0) return cannot_read();
    nascora::KeyScriptReader reader;
    static char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int why = errno;
            if (!standard_input) ::close(fd);
            errno = why;
            return cannot_read();
        }
        if (n == 0 || !reader.add(std::string_view(buffer, static_cast<size_t>(n)))) break;
    }
    if (!standard_input) ::close(fd);
    std::optional<nascora::KeyScript> script = reader.finish(error);
    if (!script) error = "in " + nascora::in_quotes(path) + ": " + error;
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    nascora::open_standard_streams();
    std::optional<std::string> keys, keys_file, out;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--help") return help();
        std::optional<std::string>* value = argument == "--keys"        ? &keys
                                            : argument == "--keys-file" ? &keys_file
                                            : argument == "--out"       ? &out
                                                                        : nullptr;
        if (!value) {
            if (argument.starts_with("-") && argument != "-")
                return refuse("unknown option " + nascora::in_quotes(argument));
            return refuse("unexpected argument " + nascora::in_quotes(argument));
        }
        if (i + 1 == argc) return refuse(argument + " needs a value");
        *value = argv[++i];
    }
    if (keys && keys_file) return refuse("--keys and --keys-file together");
    if (!keys && !keys_file) return refuse("no script: give --keys or --keys-file");
    if (!out) return refuse("no folder for the pictures: give --out");
    const std::string& folder = *out;

    std::string error;
    std::optional<nascora::KeyScript> script;
    try {
        script = keys_file ? read_script_file(*keys_file, error)
                           : nascora::parse_key_script(*keys, error);
    } catch (const std::bad_alloc&) {
        // Some 65 bytes a key: tens of millions of keys, hours of running.
        error = "the script is too long to hold in memory";
    }
    if (!script) {
        std::fprintf(stderr, "nascora-headless: %s\n", error.c_str());
        return 2;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        std::fprintf(stderr, "nascora-headless: cannot create %s: %s\n",
                     nascora::in_quotes(folder).c_str(), made.message().c_str());
        return kPictureNotWrittenCode;
    }

    // The first picture, or texts beside it, that cannot be written ends
    // the run.
    std::string not_written;
    auto picture = [&](const std::string& name, const nascora::Page& page) {
        std::string png = folder + "/" + name + ".png", txt = folder + "/" + name + ".txt", why;
        if (!nascora::write_png(png, page, nascora::kEgaPalette, &why)) {
            not_written = "cannot write " + nascora::in_quotes(png) + ": " + why;
            return false;
        }
        if (!nascora::write_screen_text(txt, &why)) {
            not_written = "cannot write " + nascora::in_quotes(txt) + ": " + why;
            return false;
        }
        return true;
    };
    nascora::HeadlessBackend backend(std::move(*script));
    backend.on_wait = [&](int64_t wait, const nascora::Page& page) {
        char name[32];
        std::snprintf(name, sizeof name, "%03" PRId64, wait);
        if (!picture(name, page)) throw nascora::ProgramExit{kPictureNotWrittenCode};
        std::printf("wait %03" PRId64 "\n", wait);
    };
    backend.on_beep = [](int hz, int ms) { std::printf("beep %d %d\n", hz, ms); };

    int code = nascora::run_program(backend, [] { nascora::main(); });
    if (not_written.empty()) {
        if (backend.out_of_keys()) {
            std::printf("out of keys\n");
            code = nascora::kOutOfKeysCode;
        } else if (picture("final", nascora::framebuffer().visible())) {
            std::printf("exit %d\n", code & 0xFF);
        }
    }
    std::fflush(stdout);
    if (!not_written.empty()) {
        std::fprintf(stderr, "nascora-headless: %s\n", not_written.c_str());
        return kPictureNotWrittenCode;
    }
    return code & 0xFF;
}

// SPDX-License-Identifier: MIT
// nascora-headless: the program without a window, driven by a key script.
//
//   nascora-headless --keys "SCRIPT" --out DIR
//   nascora-headless --keys-file FILE --out DIR
//   nascora-headless --help | --version
//
// At every wait for a key it writes the visible page as DIR/NNN.png, its
// texts as DIR/NNN.txt, and prints "wait NNN"; each tone prints
// "beep HZ MS"; the end prints "exit CODE" and writes DIR/final.png and
// DIR/final.txt. When the script is used up and the
// program waits again it prints "out of keys" and exits with code 3.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "apps/command_line_grammar.h"
#include "apps/file_size_limit.h"
#include "apps/headless_command_line.h"
#include "apps/output_paths.h"
#include "apps/read_only_file.h"
#include "apps/standard_streams.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/key_script.h"
#include "backends/headless/screen_text_file.h"
#include "backends/headless/script_encoding.h"
#include "backends/headless/wait_name.h"
#include "backends/png/png.h"
#include "backends/png/whole_file.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {

// Output that could not be written, a picture or the lines on standard
// output; the program's own codes are 1 and the out-of-keys 3, a bad command
// line 2.
constexpr int kOutputNotWrittenCode = 4;

// One line of the events, on standard output at once, so that a run whose
// output is lost stops at the first line lost; false when it could not be
// written.
bool say(const std::string& line) {
    errno = 0;
    bool written = std::fputs(line.c_str(), stdout) >= 0;
    if (std::fflush(stdout) != 0) written = false;
    if (!written && errno == 0) errno = EIO;
    return written;
}

std::string output_lost() {
    return std::string("cannot write to standard output: ") + std::strerror(errno);
}

// Reads the script from `path` ("-": standard input, which must not have
// been closed at the start) as it comes, so that
// a wrong script stops the reading early; false with `error` set when the
// file cannot be read or the script is wrong.
std::optional<nascora::KeyScript> read_script_file(const std::string& path, bool input_closed,
                                                   std::string& error) {
    bool standard_input = path == "-";
    if (standard_input && input_closed) {
        // What stands in for it is /dev/null: an empty script, no error.
        error = "cannot read the script from standard input: it is closed";
        return std::nullopt;
    }
    int fd = standard_input ? STDIN_FILENO : nascora::open_read_only(path);
    bool opened = fd >= 0;
    auto why_read_failed = [&] {
        return opened ? std::string(std::strerror(errno)) : nascora::why_not_opened();
    };
    auto cannot_read = [&] {
        error = "cannot read " + nascora::quoted_path(path) + ": " + why_read_failed();
        return std::nullopt;
    };
    if (fd < 0) return cannot_read();
    nascora::ScriptDecoder decoder;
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
        if (n == 0) {
            reader.add(decoder.finish());
            break;
        }
        if (!reader.add(decoder.add(std::string_view(buffer, static_cast<size_t>(n))))) break;
    }
    if (!standard_input) ::close(fd);
    std::optional<nascora::KeyScript> script = reader.finish(error);
    if (!script) error = "in " + nascora::quoted_path(path) + ": " + error;
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    nascora::ignore_broken_pipes();
    bool input_closed = nascora::open_standard_streams() & 1;
    nascora::fail_writes_past_file_size_limit();
    nascora::end_on_signals_leaving_no_part();
    nascora::HeadlessCommandLine line = nascora::read_headless_command_line(argc, argv);
    using Action = nascora::HeadlessCommandLine::Action;
    if (line.action == Action::help)
        return nascora::print_answer("nascora-headless", nascora::headless_usage());
    if (line.action == Action::version)
        return nascora::print_answer("nascora-headless", nascora::headless_version());
    if (line.action == Action::refuse) {
        nascora::print_error_line(line.error);
        return 2;
    }
    const std::string& folder = line.out;

    std::string error;
    std::optional<nascora::KeyScript> script;
    try {
        script = line.keys_file ? read_script_file(*line.keys_file, input_closed, error)
                                : nascora::parse_key_script(*line.keys, error);
    } catch (const std::bad_alloc&) {
        // Some 65 bytes a key: tens of millions of keys, hours of running.
        error = "the script is too long to hold in memory";
    }
    if (!script) {
        nascora::print_error_line("nascora-headless: " + error);
        return 2;
    }
    std::string not_made = nascora::make_folders(folder);
    if (!not_made.empty()) {
        nascora::print_error_line("nascora-headless: cannot create " +
                                  nascora::quoted_path(folder) + ": " + not_made);
        return kOutputNotWrittenCode;
    }
    // What a run that was killed left half written.
    nascora::remove_leftover_parts(folder, nascora::session_file_name);

    // The first picture, texts beside it or line of the events that cannot
    // be written ends the run.
    std::string not_written;
    auto picture = [&](const std::string& name, const nascora::Page& page) {
        std::string png = nascora::path_in(folder, name + ".png"),
                    txt = nascora::path_in(folder, name + ".txt"), why;
        if (!nascora::write_png(png, page, nascora::kEgaPalette, &why)) {
            not_written = "cannot write " + nascora::quoted_path(png) + ": " + why;
            return false;
        }
        if (!nascora::write_screen_text(txt, &why)) {
            not_written = "cannot write " + nascora::quoted_path(txt) + ": " + why;
            return false;
        }
        return true;
    };
    nascora::HeadlessBackend backend(std::move(*script));
    backend.on_wait = [&](int64_t wait, const nascora::Page& page) {
        std::string name = nascora::wait_name(wait);
        if (!picture(name, page)) throw nascora::ProgramExit{kOutputNotWrittenCode};
        if (!say("wait " + name + "\n")) {
            not_written = output_lost();
            throw nascora::ProgramExit{kOutputNotWrittenCode};
        }
    };
    backend.on_beep = [&](int hz, int ms) {
        if (say("beep " + std::to_string(hz) + " " + std::to_string(ms) + "\n")) return;
        not_written = output_lost();
        throw nascora::ProgramExit{kOutputNotWrittenCode};
    };

    int code = nascora::run_program(backend, [] { nascora::main(); });
    if (not_written.empty()) {
        if (backend.out_of_keys()) {
            if (!say("out of keys\n")) not_written = output_lost();
            code = nascora::kOutOfKeysCode;
        } else if (picture("final", nascora::framebuffer().visible())) {
            if (!say("exit " + std::to_string(code & 0xFF) + "\n")) not_written = output_lost();
        }
    }
    if (!not_written.empty()) {
        nascora::print_error_line("nascora-headless: " + not_written);
        return kOutputNotWrittenCode;
    }
    return code & 0xFF;
}

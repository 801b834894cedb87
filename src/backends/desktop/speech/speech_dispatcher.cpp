// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/speech_dispatcher.h"

#include <dlfcn.h>

#include <cstdlib>

namespace nascora {

namespace {

// The library's reasons run over several lines: said in one, blanks
// between words.
std::string one_line(const char* text) {
    std::string line;
    for (const char* c = text; *c; ++c) {
        bool blank = *c == ' ' || *c == '\n' || *c == '\r' || *c == '\t';
        if (!blank)
            line += *c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    if (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// libspeechd's calls, as its ABI has them: the connection is only passed
// on, and the priority and mode are plain enums.
constexpr int kModeSingle = 0;    // SPD_MODE_SINGLE: no thread of its own
constexpr int kPriorityText = 3;  // SPD_TEXT: queued behind each other

struct Library {
    using Open = void* (*)(const char*, const char*, const char*, int, const void*, int, char**);
    using Say = int (*)(void*, int, const char*);
    using Cancel = int (*)(void*);
    using Close = void (*)(void*);

    Open open = nullptr;
    Say say = nullptr;
    Cancel cancel = nullptr;
    Close close = nullptr;
    std::string error;

    bool loaded() const { return open && say && cancel && close; }
};

template <typename F>
void find(void* handle, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(handle, name));
}

// Loaded once, never unloaded nor destroyed: a thread left behind in it
// may still run while the program ends.
const Library& library() {
    static const Library& loaded = *new Library([] {
        Library l;
        void* handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            l.error = why ? why : "libspeechd.so.2 cannot be loaded";
            return l;
        }
        find(handle, "spd_open2", l.open);
        find(handle, "spd_say", l.say);
        find(handle, "spd_cancel", l.cancel);
        find(handle, "spd_close", l.close);
        if (!l.loaded()) l.error = "libspeechd.so.2 lacks the calls it should have";
        return l;
    }());
    return loaded;
}

}  // namespace

bool SpeechDispatcher::open(std::string& why) {
    if (connection_) return true;
    const Library& l = library();
    if (!l.loaded()) {
        why = l.error;
        return false;
    }
    char* error = nullptr;
    connection_ = l.open("nascora", "main", nullptr, kModeSingle, nullptr, 1, &error);
    if (!connection_) {
        why = error ? one_line(error) : "speech-dispatcher does not answer";
        // Made by the library with malloc.
        std::free(error);
        return false;
    }
    std::free(error);
    return true;
}

bool SpeechDispatcher::say(const std::vector<std::string>& sentences) {
    if (!connection_) return false;
    const Library& l = library();
    if (l.cancel(connection_) != 0) return false;
    for (const std::string& sentence : sentences)
        if (l.say(connection_, kPriorityText, sentence.c_str()) < 0) return false;
    return true;
}

void SpeechDispatcher::cancel() {
    if (connection_) library().cancel(connection_);
}

void SpeechDispatcher::close() {
    if (!connection_) return;
    library().close(connection_);
    connection_ = nullptr;
}

}  // namespace nascora

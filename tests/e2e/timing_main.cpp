// e2e_timing: how long a window program takes, as its user sees it.
//
//   e2e_timing startup RUNS NAME=COMMAND [NAME=COMMAND...]
//       From the start of each command to the first moment its window shows
//       a pixel that is not black. The commands take turns, RUNS times
//       each, so that a machine busy for a while slows them alike.
//   e2e_timing keys PRESSES COMMAND
//       Starts COMMAND (the program), waits for its title prompt, types
//       Return, and then Down and Up by turns PRESSES times, each once the
//       picture before has settled: from each key to the first change of
//       the window's picture.
//
// Prints every figure in milliseconds and the median (keys: and the
// largest), one line a measurement; asserts nothing. Keys go through the
// XTEST extension, as xdotool types them; pictures are read with MIT-SHM.
// Needs no window manager: the programs' windows are children of the root.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

// One window's picture, read into shared memory.
class Grabber {
public:
    Grabber(Display* display, Window window) : display_(display), window_(window) {}
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;
    ~Grabber() { release(); }

    // Reads the picture; false while the window cannot be read (not yet
    // mapped, gone).
    bool grab() {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window_, &attributes) ||
            attributes.map_state != IsViewable)
            return false;
        if (!image_ || image_->width != attributes.width || image_->height != attributes.height)
            if (!allocate(attributes)) return false;
        return XShmGetImage(display_, window_, image_, 0, 0, AllPlanes);
    }
    size_t size() const { return image_ ? image_->bytes_per_line * image_->height : 0; }
    const char* pixels() const { return image_ ? image_->data : nullptr; }
    bool any_colour() const {
        if (image_->bits_per_pixel == 32) {
            // The common case, read as words: a poll must not take long.
            for (int y = 0; y < image_->height; ++y) {
                auto* row =
                    reinterpret_cast<const uint32_t*>(image_->data + y * image_->bytes_per_line);
                for (int x = 0; x < image_->width; ++x)
                    if (row[x] & 0xFFFFFF) return true;
            }
            return false;
        }
        for (int y = 0; y < image_->height; ++y)
            for (int x = 0; x < image_->width; ++x)
                if (XGetPixel(image_, x, y) & 0xFFFFFF) return true;
        return false;
    }

private:
    bool allocate(const XWindowAttributes& attributes) {
        release();
        image_ = XShmCreateImage(display_, attributes.visual, attributes.depth, ZPixmap, nullptr,
                                 &segment_, attributes.width, attributes.height);
        if (!image_) return false;
        segment_.shmid =
            shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        XShmAttach(display_, &segment_);
        XSync(display_, False);
        shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once both sides detach
        return true;
    }
    void release() {
        if (!image_) return;
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        image_->data = nullptr;
        XDestroyImage(image_);
        shmdt(segment_.shmaddr);
        image_ = nullptr;
    }

    Display* display_;
    Window window_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
};

class Program {
public:
    explicit Program(const std::string& command) {
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool running() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
        return pid_ > 0;
    }

private:
    pid_t pid_;
};

class XScreenWatch {
public:
    XScreenWatch() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        XSetErrorHandler(ignore_errors);
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    }
    ~XScreenWatch() {
        if (display_) XCloseDisplay(display_);
    }
    Display* display() const { return display_; }

    // Forgets the windows of earlier programs.
    void forget() {
        XSync(display_, True);
        mapped_.clear();
    }
    // Top-level windows mapped since forget().
    const std::vector<Window>& mapped() {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display_))
                mapped_.push_back(event.xmap.window);
        }
        return mapped_;
    }
    void press(KeySym sym) {
        KeyCode code = XKeysymToKeycode(display_, sym);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
    }

private:
    Display* display_;
    std::vector<Window> mapped_;
};

void pause_briefly() {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void print(const char* name, const std::vector<double>& values, bool with_largest) {
    std::printf("%s: median %.1f ms", name, median(values));
    if (with_largest)
        std::printf(", largest %.1f ms", *std::max_element(values.begin(), values.end()));
    std::printf(" (");
    for (size_t i = 0; i < values.size(); ++i) std::printf("%s%.0f", i ? " " : "", values[i]);
    std::printf(")\n");
}

constexpr auto kLimit = std::chrono::seconds(30);

// Waits for a window of the program that shows some colour; returns it, or
// 0 when the program ended first or took too long.
Window first_picture(XScreenWatch& screen, Program& program, Clock::time_point start) {
    while (Clock::now() - start < kLimit && program.running()) {
        for (Window window : screen.mapped()) {
            Grabber grabber(screen.display(), window);
            if (grabber.grab() && grabber.any_colour()) return window;
        }
        pause_briefly();
    }
    return 0;
}

int startup(XScreenWatch& screen, int runs, const std::vector<std::string>& names,
            const std::vector<std::string>& commands) {
    std::vector<std::vector<double>> times(commands.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < commands.size(); ++i) {
            screen.forget();
            Clock::time_point start = Clock::now();
            Program program(commands[i]);
            if (!first_picture(screen, program, start)) {
                std::fprintf(stderr, "e2e_timing: %s showed no picture\n", names[i].c_str());
                return 1;
            }
            times[i].push_back(ms_since(start));
        }
    }
    for (size_t i = 0; i < commands.size(); ++i)
        print(("start-up " + names[i]).c_str(), times[i], false);
    if (commands.size() == 2)
        std::printf("start-up ratio %s / %s: %.2f\n", names[0].c_str(), names[1].c_str(),
                    median(times[0]) / median(times[1]));
    return 0;
}

// Waits until the picture differs from `before`; the time it took, or -1.
double until_changed(Grabber& grabber, const std::vector<char>& before, Clock::time_point start) {
    while (Clock::now() - start < kLimit) {
        if (grabber.grab() && std::memcmp(grabber.pixels(), before.data(), before.size()) != 0)
            return ms_since(start);
        pause_briefly();
    }
    return -1;
}

// Waits until the picture has not changed for `quiet`, and keeps it.
void settle(Grabber& grabber, std::vector<char>& picture, std::chrono::milliseconds quiet) {
    Clock::time_point unchanged = Clock::now();
    while (Clock::now() - unchanged < quiet) {
        if (grabber.grab() && (picture.size() != grabber.size() ||
                               std::memcmp(grabber.pixels(), picture.data(), picture.size()))) {
            picture.assign(grabber.pixels(), grabber.pixels() + grabber.size());
            unchanged = Clock::now();
        }
        pause_briefly();
    }
}

int keys(XScreenWatch& screen, int presses, const std::string& command) {
    screen.forget();
    Program program(command);
    Window window = first_picture(screen, program, Clock::now());
    if (!window) {
        std::fprintf(stderr, "e2e_timing: the program showed no picture\n");
        return 1;
    }
    XSetInputFocus(screen.display(), window, RevertToPointerRoot, CurrentTime);
    Grabber grabber(screen.display(), window);
    std::vector<char> picture;
    settle(grabber, picture, std::chrono::milliseconds(300));  // the title prompt
    screen.press(XK_Return);
    if (until_changed(grabber, picture, Clock::now()) < 0) {
        std::fprintf(stderr, "e2e_timing: Return did not open the menu\n");
        return 1;
    }
    std::vector<double> times;
    for (int i = 0; i < presses; ++i) {
        settle(grabber, picture, std::chrono::milliseconds(100));
        Clock::time_point start = Clock::now();
        screen.press(i % 2 ? XK_Up : XK_Down);
        double ms = until_changed(grabber, picture, start);
        if (ms < 0) {
            std::fprintf(stderr, "e2e_timing: key %d changed nothing\n", i + 1);
            return 1;
        }
        times.push_back(ms);
    }
    print("key to picture", times, true);
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: e2e_timing startup RUNS NAME=COMMAND [NAME=COMMAND...]\n"
                 "       e2e_timing keys PRESSES COMMAND\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    std::string what = argv[1];
    int count = std::atoi(argv[2]);
    if (count <= 0) return usage();
    XScreenWatch screen;
    if (!screen.display()) {
        std::fprintf(stderr, "e2e_timing: cannot open the display\n");
        return 1;
    }
    int event, error, major, minor;
    if (!XShmQueryExtension(screen.display()) ||
        !XTestQueryExtension(screen.display(), &event, &error, &major, &minor)) {
        std::fprintf(stderr, "e2e_timing: the X server lacks MIT-SHM or XTEST\n");
        return 1;
    }
    if (what == "keys" && argc == 4) return keys(screen, count, argv[3]);
    if (what != "startup") return usage();
    std::vector<std::string> names, commands;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        size_t eq = arg.find('=');
        if (eq == std::string::npos) return usage();
        names.push_back(arg.substr(0, eq));
        commands.push_back(arg.substr(eq + 1));
    }
    return startup(screen, count, names, commands);
}

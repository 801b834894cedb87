// SPDX-License-Identifier: MIT
// e2e_timing: how long a window program takes, as its user sees it.
//
//   e2e_timing startup RUNS NAME=COMMAND [NAME=COMMAND...]
//       From the start of each command to the first moment its window shows
//       a pixel that is not black. The commands take turns, RUNS times
//       each, so that a machine busy for a while slows them alike.
//   e2e_timing keys PRESSES NAME=COMMAND [NAME=COMMAND...]
//       Starts each command in turn, waits for its first picture to settle
//       (the program's title prompt) and reads its resident memory there,
//       types Return, and then Down and Up by turns PRESSES times, each
//       once the picture before has settled: from each key to the first
//       change of the window's picture, and the processor time all the
//       program's threads spent from the key until the picture settled.
//
// Prints every figure in milliseconds and the median (keys: and the
// largest), one line a measurement, and with two commands or more the
// ratios of each median to the last command's; asserts nothing. Keys go
// through the XTEST extension, as xdotool types them; pictures are read
// with MIT-SHM. Needs no window manager; under one, the program's window
// in its frame is the one focused and read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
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
#include <fstream>
#include <sstream>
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
    pid_t pid() const { return pid_; }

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

// The processor time all threads of `pid` have had, in milliseconds, from
// the scheduler's own accounts (nanoseconds, unlike the clock ticks of
// /proc/PID/stat).
double cpu_ms(pid_t pid) {
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return 0;
    double ns = 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double running = 0;
        if (stat >> running) ns += running;
    }
    closedir(dir);
    return ns / 1e6;
}

// The resident memory of `pid` in megabytes (VmRSS).
double rss_mb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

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

void print_ratios(const char* what, const std::vector<std::string>& names,
                  const std::vector<double>& medians) {
    if (names.size() < 2) return;
    for (size_t i = 0; i + 1 < names.size(); ++i)
        std::printf("%s ratio %s / %s: %.2f\n", what, names[i].c_str(), names.back().c_str(),
                    medians[i] / medians.back());
}

constexpr auto kLimit = std::chrono::seconds(30);

// The window under `window` (itself included) that a window manager keeps
// its state on, the program's own; 0 when none is.
Window managed_under(Display* display, Window window) {
    static const Atom state = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format;
    unsigned long items, left;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, state, 0, 0, False, AnyPropertyType, &type, &format, &items,
                       &left, &data);
    if (data) XFree(data);
    if (type != None) return window;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
        for (unsigned int i = 0; i < count && !found; ++i)
            found = managed_under(display, children[i]);
    if (children) XFree(children);
    return found;
}

// The program's window, under a window manager's frame where one frames it.
Window client_of(Display* display, Window window) {
    Window managed = managed_under(display, window);
    return managed ? managed : window;
}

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
    std::vector<double> medians;
    for (size_t i = 0; i < commands.size(); ++i) {
        print(("start-up " + names[i]).c_str(), times[i], false);
        medians.push_back(median(times[i]));
    }
    print_ratios("start-up", names, medians);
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

struct KeyFigures {
    std::vector<double> to_picture;  // ms
    std::vector<double> cpu;         // ms
    double rss = 0;                  // MB at the first picture
};

bool keys(XScreenWatch& screen, int presses, const std::string& name, const std::string& command,
          KeyFigures& figures) {
    screen.forget();
    Program program(command);
    Window window = first_picture(screen, program, Clock::now());
    if (!window) {
        std::fprintf(stderr, "e2e_timing: %s showed no picture\n", name.c_str());
        return false;
    }
    window = client_of(screen.display(), window);
    XSetInputFocus(screen.display(), window, RevertToPointerRoot, CurrentTime);
    Grabber grabber(screen.display(), window);
    std::vector<char> picture;
    settle(grabber, picture, std::chrono::milliseconds(300));  // the title prompt
    figures.rss = rss_mb(program.pid());
    screen.press(XK_Return);
    if (until_changed(grabber, picture, Clock::now()) < 0) {
        std::fprintf(stderr, "e2e_timing: Return changed nothing in %s\n", name.c_str());
        return false;
    }
    settle(grabber, picture, std::chrono::milliseconds(100));
    for (int i = 0; i < presses; ++i) {
        double cpu_before = cpu_ms(program.pid());
        Clock::time_point start = Clock::now();
        screen.press(i % 2 ? XK_Up : XK_Down);
        double ms = until_changed(grabber, picture, start);
        if (ms < 0) {
            std::fprintf(stderr, "e2e_timing: key %d changed nothing in %s\n", i + 1, name.c_str());
            return false;
        }
        settle(grabber, picture, std::chrono::milliseconds(100));
        figures.to_picture.push_back(ms);
        figures.cpu.push_back(cpu_ms(program.pid()) - cpu_before);
    }
    return true;
}

int keys(XScreenWatch& screen, int presses, const std::vector<std::string>& names,
         const std::vector<std::string>& commands) {
    std::vector<double> to_picture, cpu, rss;
    for (size_t i = 0; i < commands.size(); ++i) {
        KeyFigures figures;
        if (!keys(screen, presses, names[i], commands[i], figures)) return 1;
        print(("key to picture " + names[i]).c_str(), figures.to_picture, true);
        print(("CPU per picture " + names[i]).c_str(), figures.cpu, true);
        std::printf("RSS at the first picture %s: %.1f MB\n", names[i].c_str(), figures.rss);
        to_picture.push_back(median(figures.to_picture));
        cpu.push_back(median(figures.cpu));
        rss.push_back(figures.rss);
    }
    print_ratios("key to picture", names, to_picture);
    print_ratios("CPU per picture", names, cpu);
    print_ratios("RSS", names, rss);
    return 0;
}

bool named_commands(int argc, char** argv, std::vector<std::string>& names,
                    std::vector<std::string>& commands) {
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        size_t eq = arg.find('=');
        if (eq == std::string::npos) return false;
        names.push_back(arg.substr(0, eq));
        commands.push_back(arg.substr(eq + 1));
    }
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: e2e_timing startup RUNS NAME=COMMAND [NAME=COMMAND...]\n"
                 "       e2e_timing keys PRESSES NAME=COMMAND [NAME=COMMAND...]\n");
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
    std::vector<std::string> names, commands;
    if (!named_commands(argc, argv, names, commands)) return usage();
    if (what == "keys") return keys(screen, count, names, commands);
    if (what != "startup") return usage();
    return startup(screen, count, names, commands);
}

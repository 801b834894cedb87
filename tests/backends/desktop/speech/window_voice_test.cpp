// SPDX-License-Identifier: MIT
// The window's voice never holds the program up: not when the speech
// server does not answer, not when the desktop has no bus to ask.
#include "backends/desktop/speech/window_voice.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "backends/desktop/speech/accessibility_bus.h"
#include "backends/desktop/speech/orca_process.h"
#include "backends/desktop/speech/screen_reader_watch.h"

namespace nascora {
namespace {

// A unix socket in a folder of its own that takes connections (into its
// backlog) and never answers, as a stopped speech server does.
class SilentServer {
public:
    SilentServer() {
        char folder[] = "/tmp/nascora-voice-XXXXXX";
        folder_ = mkdtemp(folder) ? folder : "";
        path_ = folder_ + "/speechd.sock";
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path_.copy(address.sun_path, sizeof address.sun_path - 1);
        listening_ = fd_ >= 0 && !folder_.empty() &&
                     bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     listen(fd_, 4) == 0;
    }
    ~SilentServer() {
        if (fd_ >= 0) close(fd_);  // frees a voice still waiting on it
        unlink(path_.c_str());
        rmdir(folder_.c_str());
    }
    bool listening() const { return listening_; }
    // Whether a client connected (it waits in the backlog).
    bool has_caller() const {
        pollfd watched{fd_, POLLIN, 0};
        return poll(&watched, 1, 0) == 1;
    }
    const std::string& folder() const { return folder_; }
    const std::string& path() const { return path_; }

private:
    std::string folder_, path_;
    int fd_ = -1;
    bool listening_ = false;
};

// Sets a variable of the environment for one test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> was_;
};

const ScreenReading kTitle{"Title", {{"ESC aborts or press Any key to continue...", false}}};

TEST(WindowVoice, ClosingIsNotHeldUpByAServerThatNeverAnswers) {
    SilentServer server;
    ASSERT_TRUE(server.listening());
    ScopedVariable address("SPEECHD_ADDRESS", "unix_socket:" + server.path());
    for (int keys = 0; keys < 3; ++keys) {
        WindowVoice voice(WindowOptions::Speech::on);
        voice.start();
        voice.program_waits(&kTitle);
        for (int k = 0; k < keys; ++k) {
            voice.key_down(k);
            voice.key_up(k);
            voice.program_woke();
            voice.program_waits(&kTitle);
        }
        voice.close();  // returns: the voice's thread is left waiting
    }
}

// Off wins over everything: a server at hand and the screen reader's
// setting are never even looked at.
TEST(WindowVoice, OffNeverStartsAndEverythingIsANoOp) {
    SilentServer server;
    ASSERT_TRUE(server.listening());
    ScopedVariable address("SPEECHD_ADDRESS", "unix_socket:" + server.path());
    WindowVoice voice(WindowOptions::Speech::off);
    voice.start();
    EXPECT_FALSE(voice.started());
    voice.program_waits(&kTitle);
    voice.key_down(1);
    voice.key_up(1);
    voice.program_woke();
    voice.program_waits(&kTitle);
    voice.all_keys_up();
    voice.close();
    voice.close();
    EXPECT_FALSE(voice.started());
    EXPECT_FALSE(server.has_caller());
}

TEST(ScreenReaderSetting, TheSessionBusIsFoundWithoutStartingOne) {
    SilentServer bus;  // a socket called speechd.sock; a "bus" is made below
    ASSERT_TRUE(bus.listening());
    std::string runtime = bus.folder();
    ASSERT_EQ(symlink(bus.path().c_str(), (runtime + "/bus").c_str()), 0);
    char plain[] = "/tmp/nascora-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(plain), nullptr);
    std::string no_socket = plain;
    {
        FILE* f = std::fopen((no_socket + "/bus").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }

    struct Case {
        const char* bus_address;
        std::string runtime_dir;
        std::string found;
    } cases[] = {
        {"unix:path=/run/user/1000/bus", runtime, "unix:path=/run/user/1000/bus"},
        {nullptr, runtime, "unix:path=" + runtime + "/bus"},
        {"", runtime, "unix:path=" + runtime + "/bus"},
        {nullptr, no_socket, ""},  // a file that is no socket
        {nullptr, "/nonexistent-nascora", ""},
        {nullptr, "relative/run", ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(session_bus_address(c.bus_address,
                                      c.runtime_dir.empty() ? nullptr : c.runtime_dir.c_str()),
                  c.found)
            << (c.bus_address ? c.bus_address : "(unset)") << " " << c.runtime_dir;
    unlink((runtime + "/bus").c_str());
    unlink((no_socket + "/bus").c_str());
    rmdir(no_socket.c_str());
}

// A stand-in for Orca as the watch sees one: a process of this user named
// orca, started on the test's own display, that waits until ended.
class OrcaLookalike {
public:
    explicit OrcaLookalike(const std::string& display) {
        char made[] = "/tmp/nascora-orca-XXXXXX";
        if (!mkdtemp(made)) return;
        folder_ = made;
        std::string script = folder_ + "/orca";
        std::ofstream(script) << "#!/bin/sh\nwhile :; do sleep 1; done\n";
        chmod(script.c_str(), 0700);
        std::string display_variable = "DISPLAY=" + display;
        char path_variable[] = "PATH=/usr/bin:/bin";
        char* arguments[] = {script.data(), nullptr};
        char* environment[] = {display_variable.data(), path_variable, nullptr};
        if (posix_spawn(&pid_, script.c_str(), nullptr, nullptr, arguments, environment) != 0)
            pid_ = 0;
    }
    ~OrcaLookalike() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    bool started() const { return pid_ > 0; }

private:
    std::string folder_;
    pid_t pid_ = 0;
};

// Where a screen reader reads the window on the accessibility bus, the
// window's own voice keeps quiet, though the desktop's screen reader is on
// (here: an Orca runs); once it no longer reads the window, the voice
// speaks.
TEST(WindowVoice, KeepsQuietWhileAScreenReaderReadsTheWindow) {
    SilentServer server;
    ASSERT_TRUE(server.listening());
    ScopedVariable address("SPEECHD_ADDRESS", "unix_socket:" + server.path());
    std::string display = ":nascora-voice-" + std::to_string(getpid());
    ScopedVariable shown("DISPLAY", display);
    ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + server.folder() + "/no-bus");
    ScopedVariable path("PATH", "/nonexistent-nascora");  // no gsettings to ask
    OrcaLookalike orca(display);
    ASSERT_TRUE(orca.started());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!orca_runs(getuid(), this_desktop()) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(orca_runs(getuid(), this_desktop()));

    WindowVoice voice(WindowOptions::Speech::desktop);
    voice.screen_reader_reads_window(true);
    voice.start();
    voice.program_waits(&kTitle);
    // Only a voice that does speak can fail this: a slow one passes.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(server.has_caller());

    voice.screen_reader_reads_window(false);
    const ScreenReading end{"End", {{"Press Any key to Return to DOS.", false}}};
    voice.key_down(1);
    voice.key_up(1);
    voice.program_woke();
    voice.program_waits(&end);
    until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!server.has_caller() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(server.has_caller());
    voice.close();
}

// A bus that takes the connection and never says a word: the watch gives
// up, the screen reader counts as off, and the watch's end is not held up.
TEST(ScreenReaderWatch, ABusThatNeverAnswersMeansOff) {
    SilentServer bus;
    ASSERT_TRUE(bus.listening());
    ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus.path());
    ScopedVariable path("PATH", "/nonexistent-nascora");  // no gsettings to ask
    ScreenReaderWatch watch;
    EXPECT_FALSE(watch.on(std::chrono::milliseconds(100)));
    watch.look_soon();
    EXPECT_FALSE(watch.on(std::chrono::milliseconds(100)));
}

// Orca is found as Orca finds itself, a process of the user named orca,
// and on this display only.
TEST(OrcaProcess, FoundByNameOwnerAndDisplay) {
    char made[] = "/tmp/nascora-proc-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    std::string proc = made;
    auto process = [&](const char* pid, const char* name, int uid, const char* display) {
        std::string folder = proc + "/" + pid;
        mkdir(folder.c_str(), 0700);
        std::ofstream(folder + "/comm") << name << "\n";
        std::ofstream(folder + "/status") << "Name:\t" << name << "\nUid:\t" << uid << "\t" << uid
                                          << "\t" << uid << "\t" << uid << "\n";
        std::ofstream environment(folder + "/environ", std::ios::binary);
        environment << "HOME=/h" << '\0' << display << '\0' << "PATH=/bin" << '\0';
    };
    struct Case {
        const char *pid, *name;
        int uid;
        const char* display;
        bool found;  // user 1000 on :5, with the processes before it
    } cases[] = {
        {"self", "orca", 1000, "DISPLAY=:5", false},  // not a process
        {"10", "orcas", 1000, "DISPLAY=:5", false},
        {"11", "orca", 1001, "DISPLAY=:5", false},  // someone else's
        {"12", "python3", 1000, "DISPLAY=:5", false},
        {"13", "orca", 1000, "DISPLAY=:55", false},  // another display
        {"14", "orca", 1000, "XDISPLAY=:5", false},
        {"15", "orca", 1000, "DISPLAY=:5", true},
    };
    EXPECT_FALSE(orca_runs(1000, "DISPLAY=:5", proc));
    for (const Case& c : cases) {
        process(c.pid, c.name, c.uid, c.display);
        EXPECT_EQ(orca_runs(1000, "DISPLAY=:5", proc), c.found) << c.pid << " " << c.name;
    }
    EXPECT_TRUE(orca_runs(1000, "", proc));  // no display of its own: any
    EXPECT_FALSE(orca_runs(1000, "DISPLAY=:5", proc + "/missing"));
    std::filesystem::remove_all(proc);
}

}  // namespace
}  // namespace nascora

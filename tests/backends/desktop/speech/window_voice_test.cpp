// SPDX-License-Identifier: MIT
// The window's voice never holds the program up: not when the speech
// server does not answer, not when the desktop has no bus to ask.
#include "backends/desktop/speech/window_voice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "backends/desktop/speech/accessibility_bus.h"
#include "backends/desktop/speech/screen_reader_setting.h"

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

TEST(WindowVoice, OffNeverStartsAndEverythingIsANoOp) {
    WindowVoice voice(WindowOptions::Speech::off);
    voice.start();
    voice.program_waits(&kTitle);
    voice.key_down(1);
    voice.all_keys_up();
    voice.close();
    voice.close();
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

// A bus that takes the connection and never says a word: the look gives up
// and the screen reader counts as off.
TEST(ScreenReaderSetting, ABusThatNeverAnswersMeansOff) {
    SilentServer bus;
    ASSERT_TRUE(bus.listening());
    ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus.path());
    ScopedVariable path("PATH", "/nonexistent-nascora");  // no gsettings to ask
    EXPECT_FALSE(desktop_screen_reader_on(100));
}

}  // namespace
}  // namespace nascora

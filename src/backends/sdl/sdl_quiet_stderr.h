// Libraries SDL loads print to stderr while SDL probes them: ALSA naming
// sound cards that are not there, Wayland missing its runtime directory.
// Such probes are not worth a word (the program reports a failure that
// matters itself), so stderr goes to /dev/null for their time.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace nascora {

class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace nascora

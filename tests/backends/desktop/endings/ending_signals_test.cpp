// SPDX-License-Identifier: MIT
// The signals that end the window program, each in a child process of its
// own: the handlers end the process, and the test reads how.
#include "backends/desktop/endings/ending_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace nascora {
namespace {

struct Ending {
    bool exited = false;
    int code = -1;
    int signal = 0;
    bool finished_write = false;  // the child said so through the pipe
};

// Runs `body` in a child after `before` and end_on_signals(); the child
// writes 'w' into `out` to say what it got to.
Ending run_child(const std::function<void()>& before, const std::function<void(int out)>& body) {
    int pipe_fds[2];
    EXPECT_EQ(pipe(pipe_fds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(pipe_fds[0]);
        before();
        end_on_signals();
        body(pipe_fds[1]);
        _exit(0);
    }
    close(pipe_fds[1]);
    Ending ending;
    char said = 0;
    ending.finished_write = read(pipe_fds[0], &said, 1) == 1 && said == 'w';
    close(pipe_fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    ending.exited = WIFEXITED(status);
    if (ending.exited) ending.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
    return ending;
}

void nothing() {}

TEST(EndingSignals, EachEndsTheProgramWithCodeOne) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        Ending ending = run_child(nothing, [signal](int) {
            raise(signal);
            pause();  // not reached
        });
        EXPECT_TRUE(ending.exited) << strsignal(signal) << " killed it: " << ending.signal;
        EXPECT_EQ(ending.code, 1) << strsignal(signal);
    }
}

TEST(EndingSignals, AFileBeingWrittenIsFinishedFirst) {
    Ending ending = run_child(nothing, [](int out) {
        {
            WholeFileWrite whole;
            raise(SIGTERM);
            // Still here: the rest of the file goes out.
            (void)!write(out, "w", 1);
        }
        pause();  // not reached: the end of the write ends the program
    });
    EXPECT_TRUE(ending.finished_write);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.code, 1);
}

TEST(EndingSignals, AWriteWithoutSignalGoesOnAsUsual) {
    Ending ending = run_child(nothing, [](int out) {
        { WholeFileWrite whole; }
        (void)!write(out, "w", 1);
    });
    EXPECT_TRUE(ending.finished_write);
    EXPECT_EQ(ending.code, 0);
}

TEST(EndingSignals, HangUpOrInterruptIgnoredByWhoeverStartedItStaysIgnored) {
    // nohup ignores SIGHUP; a non-interactive shell ignores SIGINT for a
    // program it starts with `&`.
    for (int signal : {SIGHUP, SIGINT}) {
        Ending ending = run_child([signal] { ::signal(signal, SIG_IGN); },
                                  [signal](int out) {
                                      raise(signal);
                                      (void)!write(out, "w", 1);
                                  });
        EXPECT_TRUE(ending.finished_write) << strsignal(signal);
        EXPECT_EQ(ending.code, 0) << strsignal(signal);
    }
}

}  // namespace
}  // namespace nascora

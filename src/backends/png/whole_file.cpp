// SPDX-License-Identifier: MIT
#include "backends/png/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace nascora {

namespace {

// Writes a file under a temporary name in the target's folder, then puts it in place with one
// rename or link, so the final name never shows a half-written file. create_temporary() records
// the temporary name in a shared buffer where the signal handler finds it, and part_done()
// withdraws it once the file is moved or removed. remove_leftover_parts() parses the same names to
// clear what killed processes left.
constexpr const char* kPartEnd = ".part";

// The part being written, for a signal's handler to remove.
char part_being_written[4096];
std::atomic<bool> writing_part{false};
// The handler may interrupt at any point; a lock held by the interrupted code would never be
// released to it.
static_assert(std::atomic<bool>::is_always_lock_free);

// The flag goes down before the buffer changes and up only after, so the handler never reads a
// half-copied name. A name that does not fit the buffer stays unrecorded.
void name_part(const std::string& temporary) {
    writing_part.store(false);
    if (temporary.size() >= sizeof part_being_written) return;
    std::memcpy(part_being_written, temporary.c_str(), temporary.size() + 1);
    writing_part.store(true);
}

void part_done() {
    writing_part.store(false);
}

// Raising the signal again under its default action lets the parent process see a death by that
// signal, not an ordinary exit.
void remove_part_and_end(int signal) {
    if (writing_part.load()) ::unlink(part_being_written);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The whole file at `bytes` under the temporary name beside `path`; 0 with
// `temporary` named, or the error (nothing left behind).
int write_temporary(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string& temporary);

// NAME and PID of ".NAME.PID-N.part"; false for any other name.
bool part_of(std::string_view file, std::string_view& name, pid_t& pid) {
    std::string_view end = kPartEnd;
    if (file.size() < 2 + end.size() || file.front() != '.' || !file.ends_with(end)) return false;
    file.remove_prefix(1);
    file.remove_suffix(end.size());
    // Searching from the right lets NAME hold dots and dashes: ".a-b.png.123-4.part" gives
    // "a-b.png" and 123.
    size_t dash = file.rfind('-');
    if (dash == std::string_view::npos) return false;
    for (char c : file.substr(dash + 1))
        if (c < '0' || c > '9') return false;
    size_t dot = file.rfind('.', dash);
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == dash) return false;
    long number = 0;
    for (char c : file.substr(dot + 1, dash - dot - 1)) {
        if (c < '0' || c > '9' || number > 1'000'000'000) return false;
        number = number * 10 + (c - '0');
    }
    name = file.substr(0, dot);
    pid = static_cast<pid_t>(number);
    return pid > 0;
}

// A file of our own beside `path`, made new (never through a link); -1 with
// errno when none can be made.
int create_temporary(const std::string& path, std::string& temporary) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                    std::to_string(serial++) + kPartEnd;
        // Recorded before the open, so a signal just after the file appears can still remove it.
        name_part(temporary);
        int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another serial number; any other error goes straight
        // to the caller in errno.
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) part_done();
            return fd;
        }
    }
    part_done();
    return -1;
}

}  // namespace

int write_all(int fd, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is reported as a full disk instead of looping
        // forever.
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

namespace {

int write_temporary(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string& temporary) {
    int fd = create_temporary(path, temporary);
    if (fd < 0) return errno;
    int error = write_all(fd, bytes);
    // Closing can report a write error that came late; an earlier error from write_all() is kept
    // over it.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        part_done();
    }
    return error;
}

}  // namespace

bool write_whole_file(const std::string& path, const std::vector<unsigned char>& bytes,
                      std::string* why) {
    std::string temporary;
    int error = write_temporary(path, bytes, temporary);
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved before the unlink, which may overwrite errno.
        error = errno;
        ::unlink(temporary.c_str());
    }
    part_done();
    if (error == 0) return true;
    if (why) *why = std::strerror(error);
    return false;
}

bool write_new_whole_file(const std::string& path, const std::vector<unsigned char>& bytes,
                          std::string* why, bool* exists) {
    if (exists) *exists = false;
    std::string temporary;
    int error = write_temporary(path, bytes, temporary);
    // A rename that never replaces: the new name or nothing, in one step.
    if (error == 0 &&
        renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        // A file system without it: a hard link, which never replaces either.
        if (error == EINVAL || error == ENOSYS) {
            // A link leaves the file under both names, so the unlink below is needed on success as
            // well.
            error = ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
        }
        ::unlink(temporary.c_str());
    }
    part_done();
    if (error == 0) return true;
    // Judged on the final error, so a refusal by the link counts just as one by the rename does.
    if (exists) *exists = error == EEXIST;
    if (why) *why = std::strerror(error);
    return false;
}

// Signal 0 only probes for the process, and only ESRCH proves it gone: a process we may not signal
// gives EPERM and its file stays. Leftovers also stay while an unrelated process has the same
// number.
void remove_leftover_parts(const std::string& folder,
                           const std::function<bool(std::string_view name)>& ours) {
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        std::string_view name;
        pid_t pid = 0;
        if (!part_of(entry->d_name, name, pid) || !ours(name)) continue;
        // A process of that number, ours or another's, may still be writing.
        if (pid == getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

void end_on_signals_leaving_no_part() {
    struct sigaction action {};
    action.sa_handler = remove_part_and_end;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before {};
        // A null new action only reads the present one; SIGHUP under nohup is a case that is
        // skipped here.
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace nascora

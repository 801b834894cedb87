// SPDX-License-Identifier: MIT
#include "backends/png/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace nascora {

namespace {

// A file of our own beside `path`, made new (never through a link); -1 with
// errno when none can be made.
int create_temporary(const std::string& path, std::string& temporary) {
    // The folder keeps its slash, so the temporary file lands in the same directory, where a
    // rename can replace the target in one step: "out/a.png" gives "out/.a.png." and the rest.
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                    std::to_string(serial++) + ".part";
        int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try with the next serial; any other error
        // would come back.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

int write_all(int fd, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes would repeat forever, so it counts as a full disk.
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

bool write_whole_file(const std::string& path, const std::vector<unsigned char>& bytes,
                      std::string* why) {
    std::string temporary;
    int fd = create_temporary(path, temporary);
    int error = fd < 0 ? errno : write_all(fd, bytes);
    // The file is closed even after a failed write, and a late error from close counts too, but
    // the first error is the one kept.
    if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error == 0) return true;
    // Here fd only tells that the temporary file was made; it is already closed.
    if (fd >= 0) ::unlink(temporary.c_str());
    if (why) *why = std::strerror(error);
    return false;
}

}  // namespace nascora

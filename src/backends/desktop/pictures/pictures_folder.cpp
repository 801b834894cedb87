// SPDX-License-Identifier: MIT
#include "backends/desktop/pictures/pictures_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace nascora {

namespace {

bool is_absolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

bool is_folder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One line: [blanks] XDG_<name>_DIR [blanks] = [blanks] "value"
std::optional<std::string> entry_of_line(std::string_view line, std::string_view key,
                                         const std::string& home) {
    auto skip_blanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skip_blanks();
    if (!line.starts_with(key)) return std::nullopt;
    line.remove_prefix(key.size());
    skip_blanks();
    if (!line.starts_with('=')) return std::nullopt;
    line.remove_prefix(1);
    skip_blanks();
    if (!line.starts_with('"')) return std::nullopt;
    line.remove_prefix(1);
    std::string path;
    if (line.starts_with("$HOME")) {
        line.remove_prefix(5);
        if (!line.starts_with('/') && !line.starts_with('"')) return std::nullopt;
        if (!is_absolute(home)) return std::nullopt;
        path = home;
    } else if (!line.starts_with('/')) {
        return std::nullopt;
    }
    while (!line.empty() && line.front() != '"') {
        if (line.front() == '\\' && line.size() > 1) line.remove_prefix(1);
        path.push_back(line.front());
        line.remove_prefix(1);
    }
    if (line.empty()) return std::nullopt;  // no closing quote
    return path;
}

}  // namespace

std::string settings_text(const std::string& path) {
    // Opened without waiting, so that a FIFO does not hold the window until
    // someone writes into it; then read only if it is a plain file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    std::string text;
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.resize(kLargestSettingsFile);
        size_t got = 0;
        while (got < text.size()) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    return text;
}

std::optional<std::string> user_dirs_entry(std::string_view text, std::string_view name,
                                           const std::string& home) {
    std::string key = "XDG_" + std::string(name) + "_DIR";
    std::optional<std::string> found;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (auto path = entry_of_line(line, key, home)) found = path;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return found;
}

std::string config_folder(const Environment& environment) {
    const char* home_value = environment("HOME");
    std::string home = home_value ? home_value : "";
    const char* config_value = environment("XDG_CONFIG_HOME");
    return config_value && is_absolute(config_value) ? std::string(config_value)
           : is_absolute(home)                       ? home + "/.config"
                                                     : std::string();
}

std::string pictures_folder(const Environment& environment) {
    const char* home_value = environment("HOME");
    std::string home = home_value ? home_value : "";
    std::string config = config_folder(environment);
    std::optional<std::string> folder;
    if (!config.empty())
        folder = user_dirs_entry(settings_text(config + "/user-dirs.dirs"), "PICTURES", home);
    if (!folder) {
        const char* set = environment("XDG_PICTURES_DIR");
        if (set && is_absolute(set)) folder = set;
    }
    if (folder) {
        // Made when missing, as the user named it; its parents too.
        std::error_code ignored;
        std::filesystem::create_directories(*folder, ignored);
        if (is_folder(*folder)) return *folder;
    }
    // As xdg-user-dir answers when none is set.
    return is_absolute(home) && is_folder(home) ? home : std::string();
}

}  // namespace nascora

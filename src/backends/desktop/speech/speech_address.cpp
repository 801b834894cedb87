// SPDX-License-Identifier: MIT
#include "backends/desktop/speech/speech_address.h"

#include <cstdlib>
#include <string_view>

namespace nascora {

namespace {

constexpr int kDefaultPort = 6560;
constexpr std::string_view kSocketInFolder = "/speech-dispatcher/speechd.sock";

// An empty variable is treated like an unset one throughout.
bool set(const char* value) {
    return value && *value;
}

// The folder speech-dispatcher keeps its socket in: the runtime folder,
// else the cache folder, as the server itself picks it.
std::optional<std::string> socket_folder(const char* runtime_dir, const char* cache_dir,
                                         const char* home) {
    // A relative path is passed over rather than refused, and the next choice is tried. With only
    // HOME=/home/user the folder is "/home/user/.cache".
    if (set(runtime_dir) && runtime_dir[0] == '/') return runtime_dir;
    if (set(cache_dir) && cache_dir[0] == '/') return cache_dir;
    if (set(home) && home[0] == '/') return std::string(home) + "/.cache";
    return std::nullopt;
}

std::optional<int> port_number(std::string_view text) {
    // Five digits at most keep the sum far from overflow: "99999" still fits an int and is then
    // refused by the range check.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

}  // namespace

std::optional<SpeechAddress> speech_address(const char* speechd_address, const char* runtime_dir,
                                            const char* cache_dir, const char* home,
                                            std::string& why) {
    SpeechAddress address;
    // `named` stays false on this path, which is what lets SpeechDispatcher::open start a server.
    if (!set(speechd_address)) {
        auto folder = socket_folder(runtime_dir, cache_dir, home);
        if (!folder) {
            why = "no runtime folder to find speech-dispatcher's socket in";
            return std::nullopt;
        }
        address.path = *folder + std::string(kSocketInFolder);
        return address;
    }
    address.named = true;
    std::string_view text = speechd_address;
    // Without a colon, find gives npos, so the method is the whole text and the rest is empty.
    // Only the first colon splits, so a socket path may itself contain colons.
    std::string_view method = text.substr(0, text.find(':'));
    std::string_view rest =
        method.size() < text.size() ? text.substr(method.size() + 1) : std::string_view{};
    if (method == "unix_socket") {
        if (rest.empty()) {
            auto folder = socket_folder(runtime_dir, cache_dir, home);
            if (!folder) {
                why = "no runtime folder to find speech-dispatcher's socket in";
                return std::nullopt;
            }
            address.path = *folder + std::string(kSocketInFolder);
        } else {
            address.path = rest;
        }
        return address;
    }
    // The loopback address and default port are filled in first; what follows replaces only the
    // parts the user gave.
    if (method == "inet_socket") {
        address.kind = SpeechAddress::Kind::inet_socket;
        address.host = "127.0.0.1";
        address.port = kDefaultPort;
        if (rest.empty()) return address;
        std::string_view host = rest.substr(0, rest.rfind(':'));
        if (host.size() < rest.size()) {
            auto port = port_number(rest.substr(host.size() + 1));
            if (!port) {
                why = "SPEECHD_ADDRESS has no port number after \"" + std::string(host) + ":\"";
                return std::nullopt;
            }
            address.port = *port;
        }
        if (!host.empty()) address.host = host;
        return address;
    }
    // An unknown method is refused rather than replaced by the default socket, so a mistyped
    // setting is reported to the user.
    why = "SPEECHD_ADDRESS is neither unix_socket nor inet_socket";
    return std::nullopt;
}

}  // namespace nascora

// SPDX-License-Identifier: MIT
// Where speech-dispatcher listens, found as its own clients find it:
// SPEECHD_ADDRESS ("unix_socket:PATH", "unix_socket", "inet_socket:HOST:PORT",
// "inet_socket:HOST", "inet_socket"), else the socket in the user's runtime
// folder. Pure: the caller passes the environment's values.
#pragma once

#include <optional>
#include <string>

namespace nascora {

struct SpeechAddress {
    enum class Kind { unix_socket, inet_socket };
    Kind kind = Kind::unix_socket;
    std::string path;  // unix_socket
    std::string host;  // inet_socket: a numeric address
    int port = 0;
    // The user named it (SPEECHD_ADDRESS): a server missing there is not
    // started, as it may belong to someone else.
    bool named = false;

    bool operator==(const SpeechAddress&) const = default;
};

// `runtime_dir`, `cache_dir` and `home` are XDG_RUNTIME_DIR, XDG_CACHE_HOME
// and HOME (null when unset); nothing with a reason when no address can
// be made.
std::optional<SpeechAddress> speech_address(const char* speechd_address, const char* runtime_dir,
                                            const char* cache_dir, const char* home,
                                            std::string& why);

}  // namespace nascora

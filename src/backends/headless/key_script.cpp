#include "backends/headless/key_script.h"

#include <sstream>

namespace nascora {

namespace {

constexpr int kMaxRepeat = 1000000;

struct NamedKey {
    const char* name;
    pc_keys::Key key;
};

const NamedKey kNamedKeys[] = {
    {"Enter", pc_keys::kEnter},
    {"Esc", pc_keys::kEsc},
    {"Space", pc_keys::kSpace},
    {"Tab", pc_keys::kTab},
    {"Backspace", pc_keys::kBackspace},
    {"Up", pc_keys::extended(pc_keys::kUp)},
    {"Down", pc_keys::extended(pc_keys::kDown)},
    {"Left", pc_keys::extended(pc_keys::kLeft)},
    {"Right", pc_keys::extended(pc_keys::kRight)},
    {"Home", pc_keys::extended(pc_keys::kHome)},
    {"End", pc_keys::extended(pc_keys::kEnd)},
    {"PgUp", pc_keys::extended(pc_keys::kPgUp)},
    {"PgDn", pc_keys::extended(pc_keys::kPgDn)},
    {"Ins", pc_keys::extended(pc_keys::kIns)},
    {"Del", pc_keys::extended(pc_keys::kDel)},
    {"F11", pc_keys::extended(pc_keys::kF11)},
    {"F12", pc_keys::extended(pc_keys::kF12)},
};

bool all_digits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<pc_keys::Key> key_named(const std::string& token) {
    if (token.size() == 1 && token[0] > ' ' && token[0] < 0x7F) return pc_keys::character(token[0]);
    for (const NamedKey& named : kNamedKeys) {
        if (token == named.name) return named.key;
    }
    if (token.size() >= 2 && token.size() <= 3 && token[0] == 'F' && all_digits(token.substr(1))) {
        int number = std::stoi(token.substr(1));
        if (number >= 1 && number <= 10)
            return pc_keys::extended(static_cast<uint8_t>(pc_keys::kF1 + number - 1));
    }
    return std::nullopt;
}

std::optional<KeyScript> parse_key_script(const std::string& text, std::string& error) {
    KeyScript script;
    std::istringstream tokens(text);
    std::string token;
    ScriptItem* group = nullptr;
    while (tokens >> token) {
        if (token == "{") {
            if (group) {
                error = "a group inside a group: \"{\"";
                return std::nullopt;
            }
            script.push_back({{}, true});
            group = &script.back();
            continue;
        }
        if (token == "}") {
            if (!group) {
                error = "a \"}\" without its \"{\"";
                return std::nullopt;
            }
            group = nullptr;
            continue;
        }
        std::string name = token;
        int repeat = 1;
        size_t star = token.rfind('*');
        if (token.size() > 1 && star != std::string::npos) {
            name = token.substr(0, star);
            std::string count = token.substr(star + 1);
            if (name.empty() || !all_digits(count) || count.size() > 7 || std::stoi(count) < 1 ||
                std::stoi(count) > kMaxRepeat) {
                error = "malformed repeat \"" + token + "\"";
                return std::nullopt;
            }
            repeat = std::stoi(count);
        }
        std::optional<pc_keys::Key> key = key_named(name);
        if (!key) {
            error = "unknown key \"" + name + "\"";
            return std::nullopt;
        }
        for (int i = 0; i < repeat; ++i) {
            if (group) {
                group->keys.push_back(*key);
            } else {
                script.push_back({{*key}, false});
            }
        }
    }
    if (group) {
        error = "a \"{\" without its \"}\"";
        return std::nullopt;
    }
    return script;
}

}  // namespace nascora

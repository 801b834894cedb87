// SPDX-License-Identifier: MIT
#include "backends/headless/key_script.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "platform/quoted.h"

namespace nascora {

namespace {

// Longer than any token a script can mean ("Backspace*1000000000"); a
// longer one is kept only so far, for its message.
constexpr size_t kLongestToken = 64;
// Keys typed at once beyond what the ring holds are lost however the program
// runs, so a group keeps no more.
constexpr size_t kGroupKeys = KeyRing::kSlots;

struct NamedKey {
    const char* name;
    pc_keys::Key key;
};

// Names match exactly, case included, so "enter" is no key. F1 to F10 are missing here because
// key_named works them out from kF1.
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

// Empty text is no number: that makes "A*" a malformed repeat and keeps an empty string from
// std::stoi in key_named.
bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The whitespace of the C locale, as between the arguments of a shell.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A count of digits only, without overflow however many; 0 when it is
// larger than any repeat may be.
uint32_t count_of(std::string_view digits) {
    uint64_t count = 0;
    for (char c : digits) {
        count = count * 10 + static_cast<uint64_t>(c - '0');
        // Checked after each digit, so the count is at most 1,000,000,000 before the next
        // multiplication and cannot pass 10,000,000,009, far inside 64 bits.
        if (count > kLargestRepeat) return 0;
    }
    return static_cast<uint32_t>(count);
}

}  // namespace

std::optional<pc_keys::Key> key_named(const std::string& token) {
    // One printable character stands for itself, so "F" and "7" are characters here, not the start
    // of a name. Blanks, control bytes and bytes past ASCII fail the range test.
    if (token.size() == 1 && token[0] > ' ' && token[0] < 0x7F) return pc_keys::character(token[0]);
    for (const NamedKey& named : kNamedKeys) {
        if (token == named.name) return named.key;
    }
    // At most two digits get through, so std::stoi cannot overflow. "F07" gives 7 and the key kF1
    // + 6; "F0" and "F13" name nothing.
    if (token.size() >= 2 && token.size() <= 3 && token[0] == 'F' && all_digits(token.substr(1))) {
        int number = std::stoi(token.substr(1));
        if (number >= 1 && number <= 10)
            return pc_keys::extended(static_cast<uint8_t>(pc_keys::kF1 + number - 1));
    }
    return std::nullopt;
}

// Keeps the first error, the one nearest the mistake, and returns false so that callers can pass
// it straight on.
bool KeyScriptReader::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
}

// An unfinished token stays in token_ for the next piece: "Ent" and then "er " make one Enter.
bool KeyScriptReader::add(std::string_view text) {
    for (char c : text) {
        // Tested at each character because end_token, called from this loop, may have just set the
        // error.
        if (!error_.empty()) return false;
        if (is_blank(c)) {
            end_token();
        } else if (token_.size() < kLongestToken) {
            token_.push_back(c);
        } else {
            // At once: a file of no blanks at all need not be read to its end.
            return fail("a token longer than " + std::to_string(kLongestToken) +
                        " bytes: " + in_quotes(token_) + "...");
        }
    }
    return error_.empty();
}

void KeyScriptReader::end_token() {
    if (token_.empty() || !error_.empty()) return;
    take(token_);
    token_.clear();
}

// Braces count only as tokens of their own: "{A" is an unknown key, while "{*1" goes through the
// repeat path and types the character "{".
void KeyScriptReader::take(const std::string& token) {
    if (token == "{") {
        if (in_group_) {
            fail("a group inside a group: \"{\"");
            return;
        }
        // The group goes into the script empty and is filled in place. Nothing else is pushed
        // until "}", so script_.back() is the open group; "{ }" leaves an item without keys.
        script_.push_back({{}, true});
        in_group_ = true;
        return;
    }
    if (token == "}") {
        if (!in_group_) {
            fail("a \"}\" without its \"{\"");
            return;
        }
        in_group_ = false;
        return;
    }
    std::string name = token;
    uint32_t times = 1;
    // The last star splits the token, so "**3" is the character "*" three times. The size test
    // leaves a lone "*" as a plain character.
    size_t star = token.rfind('*');
    if (token.size() > 1 && star != std::string::npos) {
        name = token.substr(0, star);
        std::string_view count = std::string_view(token).substr(star + 1);
        if (name.empty() || !all_digits(count)) {
            fail("malformed repeat " + in_quotes(token));
            return;
        }
        times = count_of(count);
        if (times == 0) {
            fail("a repeat of 0 or of more than " + std::to_string(kLargestRepeat) +
                 " times: " + in_quotes(token));
            return;
        }
    }
    std::optional<pc_keys::Key> key = key_named(name);
    if (!key) {
        fail("unknown key " + in_quotes(name));
        return;
    }
    if (in_group_) {
        std::vector<pc_keys::Key>& keys = script_.back().keys;
        // The inner min keeps the unsigned subtraction from wrapping. With 3 places left, "A*10"
        // adds 3 keys and drops the other 7 without an error.
        size_t room = kGroupKeys - std::min(kGroupKeys, keys.size());
        keys.insert(keys.end(), std::min<size_t>(room, times), *key);
    } else {
        script_.push_back({{*key}, false, times});
    }
}

std::optional<KeyScript> KeyScriptReader::finish(std::string& error) {
    // The last token may have no blank after it. It must be taken before the group check, since it
    // may be the closing "}".
    end_token();
    if (error_.empty() && in_group_) fail("a \"{\" without its \"}\"");
    if (!error_.empty()) {
        error = error_;
        return std::nullopt;
    }
    return std::move(script_);
}

std::optional<KeyScript> parse_key_script(const std::string& text, std::string& error) {
    KeyScriptReader reader;
    // The result can be ignored: the reader keeps its error, and finish reports it.
    reader.add(text);
    return reader.finish(error);
}

}  // namespace nascora

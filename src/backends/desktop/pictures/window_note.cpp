// SPDX-License-Identifier: MIT
#include "backends/desktop/pictures/window_note.h"

#include <algorithm>

#include "backends/desktop/typed_text.h"
#include "platform/fonts.h"

namespace nascora {

namespace {

constexpr int kGlyph = 8;
constexpr int kPadding = 4;  // note pixels around the text, the frame's one included
constexpr int kFewestCharacters = 8;
constexpr uint32_t kText = 0xFFFFFFFF;
constexpr uint32_t kBackground = 0xFF000000;
constexpr uint32_t kFrame = 0xFFAAAAAA;
constexpr const char* kCut = "...";

}  // namespace

WindowNote window_note(const std::string& text, Rect area) {
    WindowNote note;
    // From here one byte stands for one glyph, so line.size() gives the width in characters.
    std::string line = single_byte_characters(text.c_str());
    // An area 100 wide has room for (100 - 8) / 8 = 11 characters. A negative width ends in the
    // empty note too.
    int room = (area.w - 2 * kPadding) / kGlyph;  // characters at scale 1
    if (line.empty() || room < kFewestCharacters) return note;
    // With room for 11, a line of 20 keeps its last 8 behind the dots.
    if (static_cast<int>(line.size()) > room)
        line = kCut + line.substr(line.size() - (room - std::string(kCut).size()));

    // In note pixels: 11 characters make 96 x 16. As the line fits its room, the note is no wider
    // than the area at scale 1, where the loop below stops at the latest.
    note.w = static_cast<int>(line.size()) * kGlyph + 2 * kPadding;
    note.h = kGlyph + 2 * kPadding;
    // Twice the font's size on a 1280 x 960 picture, and in proportion.
    note.scale = std::max(1, area.h / 480);
    while (note.scale > 1 && note.w * note.scale > area.w) --note.scale;

    note.pixels.assign(static_cast<size_t>(note.w) * note.h, kBackground);
    for (int x = 0; x < note.w; ++x)
        note.pixels[x] = note.pixels[static_cast<size_t>(note.h - 1) * note.w + x] = kFrame;
    for (int y = 0; y < note.h; ++y)
        note.pixels[static_cast<size_t>(y) * note.w] =
            note.pixels[static_cast<size_t>(y) * note.w + note.w - 1] = kFrame;
    for (size_t i = 0; i < line.size(); ++i) {
        // Without the cast, a byte above 127 would be a negative index where char is signed.
        const uint8_t* rows = fonts::kBitmap8x8[static_cast<uint8_t>(line[i])];
        // A row's highest bit is its leftmost pixel.
        for (int y = 0; y < kGlyph; ++y)
            for (int x = 0; x < kGlyph; ++x)
                if (rows[y] & (0x80 >> x))
                    note.pixels[static_cast<size_t>(kPadding + y) * note.w + kPadding +
                                static_cast<int>(i) * kGlyph + x] = kText;
    }

    int w = note.w * note.scale, h = note.h * note.scale;
    // One glyph of space above the note, less in a low area: 20 high with a 16 high note leaves 4.
    int margin = kGlyph * note.scale;
    note.place = {area.x + (area.w - w) / 2, area.y + std::min(margin, std::max(0, area.h - h)), w,
                  h};
    return note;
}

}  // namespace nascora

// SPDX-License-Identifier: MIT
// Turns a Hershey font in James Hurt's format (Debian's hershey-fonts-data)
// into the stroked font table of the program: the glyphs of ' ' to '~',
// each shifted so that its box starts at x = 0 and the font's highest point
// is y = 0. Stops with a message when the file is missing or malformed.
//
// A record is a 5-column glyph number, a 3-column count of coordinate pairs,
// then the pairs as letters, 'R' being 0; the first pair holds the glyph's
// left and right edges and " R" lifts the pen. Long records may continue on
// the next line.
//
// Usage: jhf_to_cpp FONT.jhf OUT.cpp
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphs = 95;  // ' ' to '~'
constexpr int kPenUp = -128;

[[noreturn]] void fail(const std::string& font, const std::string& why) {
    std::fprintf(stderr, "jhf_to_cpp: %s: %s\n", font.c_str(), why.c_str());
    std::exit(1);
}

struct Glyph {
    int left, right;
    std::vector<std::pair<int, int>> points;  // x == kPenUp lifts the pen
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: jhf_to_cpp FONT.jhf OUT.cpp\n");
        return 2;
    }
    std::string path = argv[1];
    std::ifstream in(path);
    if (!in) fail(path, "cannot open the font file (install Debian's hershey-fonts-data)");

    std::vector<Glyph> glyphs;
    std::string line;
    int line_number = 0;
    while (glyphs.size() < kGlyphs && std::getline(in, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.size() < 10) fail(path, "line " + std::to_string(line_number) + " is too short");
        int pairs = std::atoi(line.substr(5, 3).c_str());
        if (pairs < 1) fail(path, "line " + std::to_string(line_number) + " has no coordinates");
        std::string coords = line.substr(8);
        while (static_cast<int>(coords.size()) < 2 * pairs && std::getline(in, line)) {
            ++line_number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            coords += line;
        }
        if (static_cast<int>(coords.size()) < 2 * pairs) fail(path, "the last record is cut short");
        Glyph glyph{coords[0] - 'R', coords[1] - 'R', {}};
        for (int i = 1; i < pairs; ++i) {
            char cx = coords[2 * i], cy = coords[2 * i + 1];
            if (cx == ' ' && cy == 'R') {
                glyph.points.push_back({kPenUp, 0});
                continue;
            }
            if (cx < '!' || cx > '~' || cy < '!' || cy > '~') {
                fail(path, "line " + std::to_string(line_number) + " has a bad coordinate");
            }
            glyph.points.push_back({cx - 'R', cy - 'R'});
        }
        glyphs.push_back(glyph);
    }
    if (glyphs.size() < kGlyphs) fail(path, "fewer than 95 glyphs (' ' to '~')");

    int top = INT_MAX, bottom = INT_MIN;
    for (const Glyph& glyph : glyphs) {
        for (auto [x, y] : glyph.points) {
            if (x == kPenUp) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (top > bottom) fail(path, "the glyphs have no strokes");

    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) fail(argv[2], "cannot write the output");
    std::fprintf(out, "// Generated from %s at build time. Do not edit.\n", path.c_str());
    std::fprintf(out, "#include \"platform/fonts.h\"\n\nnamespace nascora::fonts {\n\n");
    std::fprintf(out, "const int kTriplexHeight = %d;\n\n", bottom - top);
    std::string points;
    std::fprintf(out, "const StrokeGlyph kTriplexGlyphs[kStrokeGlyphCount] = {\n");
    int first = 0;
    for (int g = 0; g < kGlyphs; ++g) {
        const Glyph& glyph = glyphs[g];
        int xmin = glyph.left, xmax = glyph.right;
        for (auto [x, y] : glyph.points) {
            if (x == kPenUp) continue;
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
        }
        if (xmax - xmin > 127 || bottom - top > 127) fail(path, "a glyph is too large");
        for (auto [x, y] : glyph.points) {
            char buffer[32];
            if (x == kPenUp) {
                std::snprintf(buffer, sizeof buffer, "{%d, 0}, ", kPenUp);
            } else {
                std::snprintf(buffer, sizeof buffer, "{%d, %d}, ", x - xmin, y - top);
            }
            points += buffer;
        }
        points += "  // '" + std::string(1, char(32 + g)) + "'\n    ";
        int count = static_cast<int>(glyph.points.size());
        std::fprintf(out, "    {%d, %d, %d},  // '%c'\n", xmax - xmin, first, count, 32 + g);
        first += count;
    }
    std::fprintf(out, "};\n\nconst StrokePoint kTriplexPoints[] = {\n    %s{0, 0}};\n\n",
                 points.c_str());
    std::fprintf(out, "}  // namespace nascora::fonts\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

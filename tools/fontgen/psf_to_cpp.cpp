// SPDX-License-Identifier: MIT
// Turns a gzipped PSF1 console font with a Unicode table (Debian's
// console-setup fonts) into the 8x8 bitmap table of the program, indexed by
// Latin-1 character code. Stops with a message when the file is missing or
// is not such a font.
//
// Usage: psf_to_cpp FONT.psf.gz OUT.cpp
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& font, const std::string& why) {
    std::fprintf(stderr, "psf_to_cpp: %s: %s\n", font.c_str(), why.c_str());
    std::exit(1);
}

std::vector<unsigned char> read_gzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) fail(path, "cannot open the font file (install Debian's console-setup-linux)");
    std::vector<unsigned char> data;
    unsigned char chunk[4096];
    int got;
    while ((got = gzread(file, chunk, sizeof chunk)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    bool broken = got < 0;
    gzclose(file);
    if (broken) fail(path, "the file is not valid gzip data");
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: psf_to_cpp FONT.psf.gz OUT.cpp\n");
        return 2;
    }
    std::string path = argv[1];
    std::vector<unsigned char> data = read_gzip(path);
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) fail(path, "not a PSF1 font");
    int mode = data[2];
    int height = data[3];
    if (height != 8) fail(path, "the glyphs are not 8 pixels high");
    size_t glyphs = (mode & 1) ? 512 : 256;
    size_t table = 4 + glyphs * height;
    if (!(mode & 2) || data.size() < table)
        fail(path, "the font has no Unicode table or is cut short");

    // Unicode table: for each glyph, 16-bit code points up to 0xFFFF; a
    // 0xFFFE starts combining sequences, which are of no use here.
    std::map<unsigned, size_t> glyph_of;
    size_t pos = table;
    for (size_t glyph = 0; glyph < glyphs; ++glyph) {
        bool in_sequence = false;
        for (;;) {
            if (pos + 1 >= data.size()) fail(path, "the Unicode table is cut short");
            unsigned code = data[pos] | data[pos + 1] << 8;
            pos += 2;
            if (code == 0xFFFF) break;
            if (code == 0xFFFE) in_sequence = true;
            if (!in_sequence && !glyph_of.count(code)) glyph_of[code] = glyph;
        }
    }

    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) fail(argv[2], "cannot write the output");
    std::fprintf(out, "// Generated from %s at build time. Do not edit.\n", path.c_str());
    std::fprintf(out, "#include \"platform/fonts.h\"\n\nnamespace nascora::fonts {\n\n");
    std::fprintf(out, "const uint8_t kBitmap8x8[256][8] = {\n");
    for (unsigned code = 0; code < 256; ++code) {
        bool printable = (code >= 0x20 && code < 0x7F) || code >= 0xA0;
        auto found = glyph_of.find(code);
        if (code >= 0x20 && code < 0x7F && found == glyph_of.end()) {
            fail(path, "no glyph for the character '" + std::string(1, char(code)) + "'");
        }
        std::fprintf(out, "    {");
        for (int row = 0; row < 8; ++row) {
            unsigned bits = 0;
            if (printable && found != glyph_of.end()) bits = data[4 + found->second * height + row];
            std::fprintf(out, "0x%02X%s", bits, row < 7 ? ", " : "");
        }
        std::fprintf(out, "},  // %u\n", code);
    }
    std::fprintf(out, "};\n\n}  // namespace nascora::fonts\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

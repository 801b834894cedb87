// SPDX-License-Identifier: MIT
#include "images.h"

#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace nascora::e2e {

namespace {

// The casts come before the shifts so that a top byte of 0x80 or more does not land in the sign
// bit of an int. Bytes 00 00 02 80 give 640. The caller must have four bytes at p.
uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Picks whichever of left, above and upper left lies nearest to a + b - c; ties go to a, then b,
// as PNG requires. For 50, 60, 50 the estimate is 60, so b is taken.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the PNG row filters in place; one byte a pixel.
bool unfilter(std::vector<unsigned char>& raw, int width, int height, std::vector<uint8_t>& out) {
    out.assign(static_cast<size_t>(width) * height, 0);
    // Each row in raw starts with one byte naming its filter, so a row is a byte longer than the
    // picture is wide.
    const size_t stride = static_cast<size_t>(width) + 1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = raw.data() + y * stride;
        uint8_t* row = out.data() + static_cast<size_t>(y) * width;
        const uint8_t* up = y > 0 ? row - width : nullptr;
        for (int x = 0; x < width; ++x) {
            // The neighbours come from the output, already decoded, which is why rows must run
            // downwards and pixels left to right. Those outside the picture count as 0.
            int a = x > 0 ? row[x - 1] : 0, b = up ? up[x] : 0, c = up && x > 0 ? up[x - 1] : 0;
            int predictor;
            switch (in[0]) {
                case 0:
                    predictor = 0;
                    break;
                case 1:
                    predictor = a;
                    break;
                case 2:
                    predictor = b;
                    break;
                case 3:
                    // The sum is an int and cannot wrap: 200 and 100 give 150.
                    predictor = (a + b) / 2;
                    break;
                case 4:
                    predictor = paeth(a, b, c);
                    break;
                default:
                    return false;
            }
            // The filters work modulo 256, and the cast does the wrapping: 250 + 10 gives 4.
            row[x] = static_cast<uint8_t>(in[1 + x] + predictor);
        }
    }
    return true;
}

}  // namespace

std::optional<IndexedImage> decode_indexed_png(const std::vector<unsigned char>& bytes,
                                               std::string& why) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        why = "not a PNG file";
        return std::nullopt;
    }
    IndexedImage image;
    std::vector<unsigned char> packed;
    bool header = false;
    // A chunk is a length, a type, the data and a checksum: 12 bytes besides the data. The
    // checksum is stepped over, not compared.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        uint32_t length = be32(&bytes[at]);
        // A chunk reaching past the end stops the walk; the checks after the loop then judge what
        // was gathered.
        if (at + 12 + length > bytes.size()) break;
        std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        const unsigned char* data = &bytes[at + 8];
        if (type == "IHDR" && length >= 13) {
            image.width = static_cast<int>(be32(data));
            image.height = static_cast<int>(be32(data + 4));
            // Depth 8, colour type 3 (indexed), no interlace: what the
            // headless program writes.
            if (data[8] != 8 || data[9] != 3 || data[12] != 0) {
                why = "not an 8-bit indexed, non-interlaced PNG";
                return std::nullopt;
            }
            header = true;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined in file
            // order before unpacking.
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    // A size above the int range turns negative in the cast and is refused here too. The upper
    // limit also bounds the buffer allocated next.
    if (!header || image.width <= 0 || image.height <= 0 || image.width > 1 << 14 ||
        image.height > 1 << 14) {
        why = "PNG without a usable header";
        return std::nullopt;
    }
    std::vector<unsigned char> raw((static_cast<size_t>(image.width) + 1) * image.height);
    uLongf raw_size = static_cast<uLongf>(raw.size());
    // raw_size goes in as the room and comes back as the bytes written. A stream that is too short
    // still returns Z_OK, so the size is compared before unfilter reads every row.
    if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        raw_size != raw.size() || !unfilter(raw, image.width, image.height, image.index)) {
        why = "PNG image data is damaged";
        return std::nullopt;
    }
    return image;
}

std::optional<RgbImage> decode_ppm(const std::vector<unsigned char>& bytes, std::string& why) {
    size_t at = 0;
    // The next number of the header; comments run from '#' to the line end.
    auto number = [&]() -> long {
        // Loops because a comment may be followed by more blanks or another comment.
        for (;;) {
            while (at < bytes.size() && std::isspace(bytes[at])) ++at;
            if (at < bytes.size() && bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') ++at;
                continue;
            }
            break;
        }
        long value = -1;
        // Stops once the value reaches 1 << 20, so it cannot overflow and is still far above every
        // limit checked later. Without a digit the result stays -1, which those checks refuse.
        while (at < bytes.size() && std::isdigit(bytes[at]) && value < 1 << 20)
            value = (value < 0 ? 0 : value * 10) + (bytes[at++] - '0');
        return value;
    };
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') {
        why = "not a binary PPM file";
        return std::nullopt;
    }
    at = 2;
    long width = number(), height = number(), maxval = number();
    if (width <= 0 || height <= 0 || width > 1 << 14 || height > 1 << 14 || maxval <= 0 ||
        maxval > 65535 || at >= bytes.size()) {
        why = "PPM without a usable header";
        return std::nullopt;
    }
    // Only one byte is skipped, as the first sample may itself look like a blank.
    ++at;  // the one blank after the header
    const int channel = maxval > 255 ? 2 : 1;
    const size_t need = static_cast<size_t>(width) * height * 3 * channel;
    if (bytes.size() - at < need) {
        why = "PPM cut short";
        return std::nullopt;
    }
    RgbImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixel.resize(static_cast<size_t>(width) * height);
    auto sample = [&](size_t i) -> uint8_t {
        long v = channel == 2 ? bytes[at + 2 * i] << 8 | bytes[at + 2 * i + 1] : bytes[at + i];
        // Scales to 0..255, rounding to nearest: 32768 of 65535 gives 128, and with maxval 255 a
        // sample stays as it is.
        return static_cast<uint8_t>((v * 255 + maxval / 2) / maxval);
    };
    for (size_t i = 0; i < image.pixel.size(); ++i)
        image.pixel[i] = {sample(3 * i), sample(3 * i + 1), sample(3 * i + 2)};
    return image;
}

std::optional<std::vector<unsigned char>> read_file(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    // An empty file gives an empty vector, not a failure; both decoders refuse it by its size.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace nascora::e2e

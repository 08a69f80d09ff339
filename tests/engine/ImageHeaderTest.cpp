// Picture sizes read from headers alone: PNG and JPEG layouts a decoder accepts, the ones it
// does not, and the sizes of the game's own pictures as SDL_image decodes them.
#include "engine/render/ImageHeader.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestSupport.h"

using namespace engine;

namespace {

// High byte first, the order both PNG and JPEG use. Only the low 16 bits survive: 640 is 0x0280
// and becomes the bytes 02 80.
std::string be16(uint32_t v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}
std::string be32(uint32_t v) {
    return be16(v >> 16) + be16(v & 0xFFFF);
}

const std::string kPng("\x89PNG\r\n\x1a\n", 8);
// The chunk length of 13 is two 4-byte sizes plus five more bytes, whose count is given because
// they contain zeros. Signature, length, type and data make 29 bytes, and the height ends at byte
// 24, so the case cut to 23 bytes loses its last byte.
std::string pngHead(uint32_t w, uint32_t h) {
    return kPng + be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5);
}

const std::string kSoi("\xFF\xD8", 2);
// The length field counts its own two bytes but not the marker, so a body of 14 bytes is written
// with length 16.
std::string segment(uint8_t marker, const std::string& body) {
    return std::string{'\xFF', static_cast<char>(marker)} + be16(body.size() + 2) + body;
}
// JPEG stores the height before the width, the reverse of PNG. Cut to 8 bytes, a frame ends in the
// middle of its width.
std::string frame(uint8_t marker, uint32_t w, uint32_t h) {
    return segment(marker,
                   std::string("\x08", 1) + be16(h) + be16(w) + std::string("\x01\x01\x11\0", 4));
}
const std::string kApp0 = segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));

// The kind and sizes are compared only when found is true; the other rows just fill them with
// zeros.
struct Case {
    const char* what;
    std::string bytes;
    bool found;
    ImageKind kind;
    uint32_t width, height;
};

TEST(ImageHeaderTest, ReadsTheDeclaredSizeOrNothing) {
    // Marker 0xC4 lies among the frame markers' numbers but holds Huffman tables, so a reader that
    // takes the whole range would misread it. The overlong segment declares 0x4000, or 16384,
    // bytes, far more than follow.
    const Case cases[] = {
        {"png", pngHead(20000, 20000), true, ImageKind::Png, 20000, 20000},
        {"png wide", pngHead(4097, 1), true, ImageKind::Png, 4097, 1},
        {"png truncated IHDR", pngHead(64, 64).substr(0, 23), false, {}, 0, 0},
        {"png without IHDR first", kPng + be32(13) + "IDAT" + be32(5) + be32(5), false, {}, 0, 0},
        {"png of zero width", pngHead(0, 9), false, {}, 0, 0},
        {"jpeg baseline after APP0", kSoi + kApp0 + frame(0xC0, 640, 480), true, ImageKind::Jpeg,
         640, 480},
        {"jpeg progressive, fill bytes", kSoi + "\xFF" + kApp0 + frame(0xC2, 30000, 7), true,
         ImageKind::Jpeg, 30000, 7},
        {"jpeg Huffman table is no frame",
         kSoi + segment(0xC4, std::string(20, '\0')) + frame(0xC1, 3, 4), true, ImageKind::Jpeg, 3,
         4},
        {"jpeg scan before any frame",
         kSoi + kApp0 + segment(0xDA, "xx") + frame(0xC0, 5, 5),
         false,
         {},
         0,
         0},
        {"jpeg segment longer than the file",
         kSoi + "\xFF\xE1\x40\x00" + frame(0xC0, 5, 5),
         false,
         {},
         0,
         0},
        {"jpeg frame cut short", kSoi + frame(0xC0, 5, 5).substr(0, 8), false, {}, 0, 0},
        {"jpeg without a marker where one belongs", kSoi + "garbage", false, {}, 0, 0},
        {"jpeg of zero height (size given later)", kSoi + frame(0xC0, 5, 0), false, {}, 0, 0},
        {"bmp", "BM" + std::string(60, '\0'), false, {}, 0, 0},
        {"empty", "", false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        std::optional<ImageHeader> header = readImageHeader(c.bytes);
        // Fatal on a mismatch, so the sizes are never read from an empty result; rows that expect
        // nothing end at the next line.
        ASSERT_EQ(header.has_value(), c.found) << c.what;
        if (!header) continue;
        EXPECT_EQ(header->kind, c.kind) << c.what;
        EXPECT_EQ(header->width, c.width) << c.what;
        EXPECT_EQ(header->height, c.height) << c.what;
    }
}

TEST(ImageHeaderTest, BudgetIsTheLongestSide) {
    // The limit itself still fits, and one pixel more on either side is refused however small the
    // other side is.
    EXPECT_TRUE(fitsImageBudget({ImageKind::Png, kMaxImageSide, kMaxImageSide}));
    EXPECT_FALSE(fitsImageBudget({ImageKind::Png, kMaxImageSide + 1, 1}));
    EXPECT_FALSE(fitsImageBudget({ImageKind::Jpeg, 1, kMaxImageSide + 1}));
}

TEST(ImageHeaderTest, AgreesWithTheDecoderOnEveryGeneratedPicture) {
    int checked = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testsupport::assetDir())) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".png" && ext != ".jpg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::optional<ImageHeader> header = readImageHeader(bytes.str());
        ASSERT_TRUE(header) << entry.path();
        EXPECT_EQ(header->kind, ext == ".png" ? ImageKind::Png : ImageKind::Jpeg) << entry.path();
        // The full decode serves as the reference for the size read from the header. Each surface
        // is freed before the next picture, so only one is held at a time.
        SDL_Surface* decoded = IMG_Load(entry.path().c_str());
        ASSERT_TRUE(decoded) << entry.path();
        EXPECT_EQ(header->width, static_cast<uint32_t>(decoded->w)) << entry.path();
        EXPECT_EQ(header->height, static_cast<uint32_t>(decoded->h)) << entry.path();
        EXPECT_TRUE(fitsImageBudget(*header)) << entry.path();
        SDL_FreeSurface(decoded);
        ++checked;
    }
    // Without this the test would pass on an empty or wrong directory, where the loop checks
    // nothing.
    EXPECT_GT(checked, 200);
}

}  // namespace

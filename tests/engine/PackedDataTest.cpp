// Base64 and inflation, the two layers of a particle file's embedded texture.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "DeflateBytes.h"
#include "engine/core/Base64.h"
#include "engine/core/Inflate.h"

namespace {

// Tests base64 coding and zlib inflation separately, on good input and on input that must yield no
// value instead of a partial result.
TEST(Base64, RoundTripsEveryTailLength) {
    std::string bytes;
    for (int i = 0; i < 40; ++i) {
        // Lengths 1 to 40 cover each remainder modulo 3, hence each padding case, and the values
        // include bytes above 127.
        bytes.push_back(static_cast<char>(i * 37 + 200));
        const std::string encoded = engine::base64Encode(bytes);
        EXPECT_EQ(encoded.size() % 4, 0u);
        EXPECT_EQ(engine::base64Decode(encoded), bytes);
    }
}

TEST(Base64, DecodingTable) {
    struct Row {
        const char* text;
        std::optional<std::string> bytes;
    };
    // `{}` means decoding is refused, while "" is a successful empty result. Missing padding and
    // whitespace are accepted; partial padding, or data after padding, is not.
    const Row rows[] = {
        {"TWFu", "Man"},        {"TWE=", "Ma"},   {"TWE", "Ma"}, {"TQ==", "M"},
        {" TW\nFu\r\n", "Man"}, {"", ""},         {"T", {}},     {"TQ=", "M"},
        {"TWFu=", {}},          {"TQ==TWFu", {}}, {"TW-u", {}},  {"=TWF", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(engine::base64Decode(row.text), row.bytes);
    }
}

TEST(Inflate, ReadsGzipAndZlibAndRefusesBadStreams) {
    const std::string original(100000, 'q');
    // Adding 16 to the window bits asks zlib for a gzip wrapper; plain 15 gives the zlib one.
    const std::string gzip = deflateBytes(original, 15 + 16, Z_BEST_COMPRESSION);
    const std::string zlib = deflateBytes(original, 15, Z_BEST_COMPRESSION);
    EXPECT_EQ(engine::inflateBytes(gzip, 1 << 20), original);
    EXPECT_EQ(engine::inflateBytes(zlib, 1 << 20), original);
    // Over the cap: a small stream that would blow up is refused, not truncated.
    EXPECT_FALSE(engine::inflateBytes(gzip, original.size() - 1));
    // The cap is inclusive: 100000 bytes pass at 100000 and fail at 99999.
    EXPECT_EQ(engine::inflateBytes(gzip, original.size()), original);
    EXPECT_FALSE(engine::inflateBytes(gzip.substr(0, gzip.size() / 2), 1 << 20));
    EXPECT_FALSE(engine::inflateBytes("not compressed at all", 1 << 20));
    EXPECT_FALSE(engine::inflateBytes("", 1 << 20));
}

}  // namespace

// Base64 and inflation, the two layers of a particle file's embedded texture.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/Base64.h"
#include "engine/Inflate.h"

namespace {

TEST(Base64, RoundTripsEveryTailLength) {
    std::string bytes;
    for (int i = 0; i < 40; ++i) {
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

std::string deflate(const std::string& bytes, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(Inflate, ReadsGzipAndZlibAndRefusesBadStreams) {
    const std::string original(100000, 'q');
    const std::string gzip = deflate(original, 15 + 16);
    const std::string zlib = deflate(original, 15);
    EXPECT_EQ(engine::inflateBytes(gzip, 1 << 20), original);
    EXPECT_EQ(engine::inflateBytes(zlib, 1 << 20), original);
    // Over the cap: a small stream that would blow up is refused, not truncated.
    EXPECT_FALSE(engine::inflateBytes(gzip, original.size() - 1));
    EXPECT_EQ(engine::inflateBytes(gzip, original.size()), original);
    EXPECT_FALSE(engine::inflateBytes(gzip.substr(0, gzip.size() / 2), 1 << 20));
    EXPECT_FALSE(engine::inflateBytes("not compressed at all", 1 << 20));
    EXPECT_FALSE(engine::inflateBytes("", 1 << 20));
}

}  // namespace

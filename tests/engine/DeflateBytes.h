// Packing test data the way outside tools do: zlib or gzip streams, made with zlib itself.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

// bytes deflated at the given level; windowBits 15 makes a zlib stream, 15 + 16 a gzip one.
inline std::string deflateBytes(const std::string& bytes, int windowBits,
                                int level = Z_DEFAULT_COMPRESSION) {
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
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

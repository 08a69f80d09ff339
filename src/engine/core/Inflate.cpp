// gzip/zlib inflation on zlib with an output cap, so a tiny hostile stream cannot fill memory.
#include "engine/core/Inflate.h"

#include <zlib.h>

#include <climits>

namespace engine {

std::optional<std::string> inflateBytes(std::string_view compressed, std::size_t maxOutputBytes) {
    if (compressed.size() > UINT_MAX) return std::nullopt;
    z_stream stream{};
    // 15 window bits plus 32: zlib detects a gzip or a zlib header itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());

    std::string out;
    int status = Z_OK;
    char buffer[16384];
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const std::size_t produced = sizeof buffer - stream.avail_out;
        if (out.size() + produced > maxOutputBytes) {
            status = Z_BUF_ERROR;
            break;
        }
        out.append(buffer, produced);
        // No progress possible: the input ended before the stream did.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) status = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace engine

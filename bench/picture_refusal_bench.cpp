// Refusing a 20000 x 20000 PNG (a 1.5 MB file that would decode to 1.6 GB) from its header:
// the time the caller waits before it hears "no".
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

std::string chunk(const char* type, const std::string& data) {
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string typed = std::string(type) + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size());
    return be32(static_cast<uint32_t>(data.size())) + typed + be32(static_cast<uint32_t>(crc));
}

// A real, decodable grey PNG, its rows deflated one by one so the raw image never sits in memory.
std::string hugePng(uint32_t side) {
    std::string ihdr(13, '\0');
    for (int i = 0; i < 4; ++i) {
        ihdr[i] = ihdr[4 + i] = static_cast<char>(side >> (24 - 8 * i));
    }
    ihdr[8] = 8;  // bit depth; colour type 0 (grey)
    std::string row(side + 1, '\0'), packed;
    z_stream z{};
    deflateInit(&z, 9);
    std::string out(1 << 16, '\0');
    for (uint32_t y = 0; y <= side; ++y) {
        const bool last = y == side;
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(out.data(), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", packed) +
           chunk("IEND", "");
}

void RefuseHugePicture(benchmark::State& state) {
    setLogQuiet(true);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "pipplefox-huge.png";
    const std::string png = hugePng(20000);
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(png.data(), 1, png.size(), f);
    fclose(f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextureCache::instance().addImageAtPath(path, "huge.png"));
    }
    state.counters["file_bytes"] = static_cast<double>(png.size());
    std::filesystem::remove(path);
}
BENCHMARK(RefuseHugePicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// libFuzzer entry: the SAX parser fed in chunks whose size the first byte picks; fed whole and
// chunked, a document must give the same events.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/SaxParser.h"

namespace {

// Joins pieces into one string; gcc 12 at -O3 warns falsely on `"literal" + std::string`.
std::string concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

class Digest : public engine::SaxDelegate {
  public:
    std::string events;
    void startElement(std::string_view name, const engine::SaxAttributes& attributes) override {
        events += concat({"<", name});
        for (const auto& a : attributes) events += concat({" ", a.name, "=", a.value});
        events += ">";
    }
    void endElement(std::string_view name) override { events += concat({"</", name, ">"}); }
    void text(std::string_view text) override { events += concat({"[", text, "]"}); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = data[0] % 16 + 1;
    const std::string_view doc(reinterpret_cast<const char*>(data) + 1, size - 1);

    Digest whole;
    engine::SaxParser wholeParser(whole, engine::SaxLimits{64, 1 << 20});
    const bool wholeOk = wholeParser.parse(doc);

    Digest pieces;
    engine::SaxParser chunkParser(pieces, engine::SaxLimits{64, 1 << 20});
    bool ok = true;
    for (std::size_t at = 0; ok && at < doc.size(); at += chunk)
        ok = chunkParser.feed(doc.substr(at, chunk));
    ok = ok && chunkParser.finish();

    if (ok != wholeOk) __builtin_trap();
    if (ok && whole.events != pieces.events) __builtin_trap();
    return 0;
}

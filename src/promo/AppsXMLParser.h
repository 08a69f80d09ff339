// The promotion catalogue's XML turned into apps, on the engine's SAX parser. The catalogue comes
// from a server we do not control: its size, the number of apps and each field are capped, and a
// broken document keeps the apps completed before the break.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SaxParser.h"
#include "promo/AppDetail.h"

// Beyond these the catalogue is not a list of our apps but a mistake or an attack.
inline constexpr std::size_t kMaxCatalogueBytes = 256 * 1024;
inline constexpr std::size_t kMaxCatalogueApps = 100;
inline constexpr std::size_t kMaxAppFieldBytes = 1024;

class AppsXMLParser : public engine::SaxDelegate {
  public:
    // Parses the whole text; the parser holds the apps found.
    static std::unique_ptr<AppsXMLParser> parseWithString(std::string_view text);

    std::vector<AppDetail> getInfo() const { return apps_; }
    // The document was read to its end without an error (it may hold no app at all).
    bool wellFormed() const { return wellFormed_; }
    // Worth keeping as the cached catalogue: some apps, or a well-formed empty list.
    bool worthKeeping() const { return wellFormed_ || !apps_.empty(); }

    void startElement(std::string_view name, const engine::SaxAttributes& attributes) override;
    void endElement(std::string_view name) override;
    void text(std::string_view text) override;

  private:
    AppsXMLParser() = default;
    void refuse(const std::string& why);

    engine::SaxParser* sax_ = nullptr;  // the parse under way
    std::string openName_;
    AppDetail filling_;
    bool fieldTooLong_ = false;
    std::vector<AppDetail> apps_;
    bool wellFormed_ = false;
};

// The decimal number the text starts with ("12abc" is 12), 0 when it starts with none or the
// number does not fit a signed 32-bit integer.
std::int32_t leadingDecimal(std::string_view text);

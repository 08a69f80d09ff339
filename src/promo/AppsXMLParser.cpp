// The promotion catalogue's XML turned into apps.
#include "promo/AppsXMLParser.h"

#include <charconv>

#include "engine/core/Log.h"

namespace {

// The closing tag of this element completes an app: the fields gathered since the previous one are
// then stored or dropped together.
constexpr std::string_view kGift = "gift";

}  // namespace

// std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first;
// it does take a minus. For " +42x" start ends at 2, the digits give 42 and the x stops the
// reading.
std::int32_t leadingDecimal(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t' ||
                                   text[start] == '\n' || text[start] == '\r')) {
        ++start;
    }
    if (start < text.size() && text[start] == '+') ++start;
    std::int32_t value = 0;
    const char* first = text.data() + start;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    // A number too long for an app id would otherwise wrap into some other app's icon.
    return ec == std::errc() ? value : 0;
}

std::unique_ptr<AppsXMLParser> AppsXMLParser::parseWithString(std::string_view text) {
    std::unique_ptr<AppsXMLParser> parser(new AppsXMLParser());
    engine::SaxLimits limits;
    limits.maxDepth = 16;
    limits.maxInputBytes = kMaxCatalogueBytes;
    engine::SaxParser sax(*parser, limits);
    // sax lives on this stack frame, so the pointer is set for the parse alone and cleared before
    // the parser is handed out.
    parser->sax_ = &sax;
    parser->wellFormed_ = sax.parse(text);
    parser->sax_ = nullptr;
    if (!parser->wellFormed_ && sax.error()) {
        engine::log("promo: [catalogue] not read to its end (line %ld: %s); %zu apps kept",
                    sax.error()->line, sax.error()->message.c_str(), parser->apps_.size());
    }
    return parser;
}

// Does nothing outside a parse, when sax_ is null.
void AppsXMLParser::refuse(const std::string& why) {
    if (sax_) sax_->fail(why);
}

// Remembers just the element opened last; attributes are ignored.
void AppsXMLParser::startElement(std::string_view name, const engine::SaxAttributes&) {
    openName_ = name;
}

void AppsXMLParser::text(std::string_view text) {
    std::string* field = openName_ == "title"            ? &filling_.title
                         : openName_ == "icon_imagePath" ? &filling_.icon_imagePath
                         : openName_ == "packagename"    ? &filling_.packagename
                                                         : nullptr;
    if (field) {
        // A huge field is dropped with its app rather than cut inside a character.
        if (text.size() > kMaxAppFieldBytes) {
            // Stays set until the gift closes, so a shorter repeat of the field does not bring the
            // app back. Exactly 1024 bytes still fit.
            fieldTooLong_ = true;
        } else {
            *field = text;
        }
    } else if (openName_ == "appid") {
        filling_.appid = leadingDecimal(text);
    }
}

void AppsXMLParser::endElement(std::string_view name) {
    // Text after a field's end belongs to no field.
    openName_.clear();
    if (name != kGift) return;
    if (fieldTooLong_) {
        engine::log("promo: [catalogue] an app with a field over %zu bytes is skipped",
                    kMaxAppFieldBytes);
    } else if (apps_.size() == kMaxCatalogueApps) {
        // Reached at the 101st acceptable app; the first 100 stay in apps_. Apps skipped for a
        // long field do not count towards the limit.
        refuse("more than " + std::to_string(kMaxCatalogueApps) + " apps");
        return;
    } else {
        apps_.push_back(filling_);
    }
    // Without this reset, a gift lacking a field would inherit it from the gift before.
    filling_ = AppDetail{};
    fieldTooLong_ = false;
}

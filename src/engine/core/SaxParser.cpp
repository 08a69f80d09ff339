// The SAX parser: expat events gathered into whole-text callbacks, with hardening and limits.
#include "engine/core/SaxParser.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/ExpatHardening.h"

namespace engine {

// Turns expat's events into delegate calls that carry text gathered in one piece. Bytes go from
// feed through runExpat into expat, which calls the Handler's static functions, and these forward
// to onStart, onEnd and onText of the owning SaxParser. Text collects in pendingText_ until the
// next tag flushes it. error_ is the shared stop flag: the first failure sets it, and feed and
// finish then return false. Chunks go through feed first, and finish closes the document.
std::optional<std::string_view> SaxAttributes::find(std::string_view name) const {
    for (const SaxAttribute& attribute : items_) {
        if (attribute.name == name) return attribute.value;
    }
    return std::nullopt;
}

// Owns the expat parser and routes its callbacks to the SaxParser.
class SaxParser::Handler final : public ExpatRejectSink {
  public:
    explicit Handler(SaxParser& owner) : owner_(owner), expat_(createHardenedExpatParser(this)) {
        if (!expat_) return;
        XML_SetElementHandler(expat_.get(), onStart, onEnd);
        XML_SetCharacterDataHandler(expat_.get(), onText);
    }
    XML_Parser expat() const { return expat_.get(); }
    void reject(const char* message) override { owner_.fail(message); }

  private:
    // userData carries an ExpatRejectSink pointer, so it is cast back to that base before going
    // down to Handler. A direct cast from void* would give a wrong address if the base did not sit
    // at the start of Handler.
    static SaxParser& ownerOf(void* userData) {
        return static_cast<Handler*>(static_cast<ExpatRejectSink*>(userData))->owner_;
    }
    static void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char** atts) {
        ownerOf(userData).onStart(name, atts);
    }
    static void XMLCALL onEnd(void* userData, const XML_Char* name) {
        ownerOf(userData).onEnd(name);
    }
    static void XMLCALL onText(void* userData, const XML_Char* text, int length) {
        ownerOf(userData).onText(std::string_view(text, static_cast<std::size_t>(length)));
    }

    SaxParser& owner_;
    ExpatParserPtr expat_;
};

SaxParser::SaxParser(SaxDelegate& delegate, SaxLimits limits)
    : delegate_(delegate), limits_(limits), handler_(std::make_unique<Handler>(*this)) {
    // Setting error_ here makes feed and finish return early, so runExpat is not reached with a
    // null parser.
    if (!handler_->expat()) error_ = SaxError{0, 0, "out of memory creating the XML parser"};
}

// Defined here because destroying the unique_ptr needs the complete Handler type, which the header
// only declares.
SaxParser::~SaxParser() = default;

bool SaxParser::feed(std::string_view chunk) {
    if (failed()) return false;
    if (finished_) {
        fail("input fed after the end of the document");
        return false;
    }
    // Counts across chunks and before parsing, so the chunk that crosses the limit is refused
    // whole. A total equal to the limit still passes.
    bytesFed_ += chunk.size();
    if (bytesFed_ > limits_.maxInputBytes) {
        fail("input larger than " + std::to_string(limits_.maxInputBytes) + " bytes");
        return false;
    }
    // Expat takes an int length; split huge chunks so the cast never wraps.
    constexpr std::size_t kMaxPiece = INT_MAX / 2;
    while (!chunk.empty()) {
        const std::size_t piece = std::min(chunk.size(), kMaxPiece);
        if (!runExpat(chunk.data(), piece, false)) return false;
        chunk.remove_prefix(piece);
    }
    return true;
}

bool SaxParser::finish() {
    if (failed()) return false;
    if (finished_) return true;
    finished_ = true;
    return runExpat("", 0, true);
}

bool SaxParser::parse(std::string_view whole) {
    return feed(whole) && finish();
}

void SaxParser::fail(std::string message) {
    if (failed()) return;
    XML_Parser expat = handler_->expat();
    SaxError error{0, 0, std::move(message)};
    if (expat) {
        error.line = static_cast<long>(XML_GetCurrentLineNumber(expat));
        error.column = static_cast<long>(XML_GetCurrentColumnNumber(expat));
        // Only legal while expat is inside a callback; elsewhere it reports "not started".
        XML_StopParser(expat, XML_FALSE);
    }
    error_ = std::move(error);
}

bool SaxParser::runExpat(const char* data, std::size_t size, bool isFinal) {
    XML_Parser expat = handler_->expat();
    const XML_Status status =
        XML_Parse(expat, data, static_cast<int>(size), isFinal ? XML_TRUE : XML_FALSE);
    if (failed()) return false;  // a limit or the delegate stopped it; that message wins
    if (status != XML_STATUS_OK) {
        error_ = SaxError{static_cast<long>(XML_GetCurrentLineNumber(expat)),
                          static_cast<long>(XML_GetCurrentColumnNumber(expat)),
                          XML_ErrorString(XML_GetErrorCode(expat))};
        return false;
    }
    return true;
}

// Expat may still call handlers for the rest of its buffer after a stop; they are ignored.
void SaxParser::onStart(const char* name, const char** attributes) {
    if (failed()) return;
    flushText(false);
    // With a maxDepth of 256, the 256th nested element enters with depth_ at 255 and is accepted;
    // the 257th fails.
    if (depth_ >= limits_.maxDepth) {
        fail("elements nested deeper than " + std::to_string(limits_.maxDepth));
        return;
    }
    ++depth_;
    lastWasStart_ = true;
    std::vector<SaxAttribute> items;
    // Expat passes names and values alternating in one null-terminated list. The items only view
    // those strings, so a delegate must copy what it wants to keep.
    for (const char** a = attributes; a[0] && a[1]; a += 2) items.push_back({a[0], a[1]});
    delegate_.startElement(name, SaxAttributes(items));
}

void SaxParser::onEnd(const char* name) {
    if (failed()) return;
    // lastWasStart_ is still true if no child has closed since this element's start tag, which
    // marks a leaf. With b inside a, the end of b sees true and clears it, so the end of a sees
    // false.
    flushText(lastWasStart_);
    // The text callback may have refused the document through fail, and endElement must not follow
    // then.
    if (failed()) return;
    lastWasStart_ = false;
    --depth_;
    delegate_.endElement(name);
}

void SaxParser::onText(std::string_view piece) {
    if (failed()) return;
    pendingText_.append(piece);
}

void SaxParser::flushText(bool leaf) {
    if (pendingText_.empty()) return;
    const bool blank = pendingText_.find_first_not_of(" \t\r\n") == std::string::npos;
    if (leaf || !blank) delegate_.text(pendingText_);
    // Cleared even when the text was dropped as blank, or indentation would be glued to the front
    // of the next text.
    pendingText_.clear();
}

}  // namespace engine

// Expat parsers set up for untrusted input: no external entities, no DTD internal subsets or
// entity declarations, tight entity-amplification limits. Every XML reader in the engine makes
// its expat parser here (the property-list reader goes through the SAX parser).
#pragma once

#include <expat.h>

#include <memory>
#include <type_traits>

namespace engine {

struct ExpatParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ExpatParserPtr = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ExpatParserDeleter>;

// The object given to expat as user data derives from this: the hardening's handlers call
// reject() when a document tries something forbidden; the receiver stops the parser and keeps
// the message.
class ExpatRejectSink {
  public:
    virtual void reject(const char* message) = 0;

  protected:
    ~ExpatRejectSink() = default;
};

// A parser (UTF-8 output) with the hardening applied and `sink` as its user data. Returns null only
// when expat cannot allocate. Callers install their own element and text handlers afterwards.
ExpatParserPtr createHardenedExpatParser(ExpatRejectSink* sink);

}  // namespace engine

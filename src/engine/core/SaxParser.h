// An event-driven XML reader on expat for untrusted documents (the promotion catalogue, and the
// property-list reader built on it). Input may arrive whole or in chunks.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct SaxAttribute {
    std::string_view name;
    std::string_view value;
};

// The attributes of one start tag, valid only during the startElement call.
class SaxAttributes {
  public:
    explicit SaxAttributes(std::span<const SaxAttribute> items) : items_(items) {}
    std::size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // The value of the named attribute, or none.
    std::optional<std::string_view> find(std::string_view name) const;

  private:
    std::span<const SaxAttribute> items_;
};

// Receives the document. The text of an element arrives in one call, however expat split it:
// a leaf element's text is delivered just before its endElement (even when it is only
// whitespace); text between child elements is delivered only when it holds more than
// whitespace, so indentation never reaches the delegate.
class SaxDelegate {
  public:
    virtual ~SaxDelegate() = default;
    virtual void startElement(std::string_view name, const SaxAttributes& attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    virtual void text(std::string_view text) = 0;
};

struct SaxLimits {
    int maxDepth = 256;
    std::size_t maxInputBytes = 16 * 1024 * 1024;
};

struct SaxError {
    long line = 0;
    long column = 0;
    std::string message;
};

// One parse of one document. After an error nothing more reaches the delegate; what was
// delivered before the error stays delivered.
class SaxParser {
  public:
    explicit SaxParser(SaxDelegate& delegate, SaxLimits limits = {});
    ~SaxParser();
    SaxParser(const SaxParser&) = delete;
    SaxParser& operator=(const SaxParser&) = delete;

    // Feeds the next piece of the document; false once the parse has failed.
    bool feed(std::string_view chunk);
    // Ends the document; false when it failed or is incomplete.
    bool finish();
    // feed(whole) and finish().
    bool parse(std::string_view whole);

    // Lets the delegate refuse the document from inside a callback; the parse stops there.
    void fail(std::string message);

    bool failed() const { return error_.has_value(); }
    const std::optional<SaxError>& error() const { return error_; }
    // Elements currently open.
    int depth() const { return depth_; }

  private:
    class Handler;
    friend class Handler;

    void onStart(const char* name, const char** attributes);
    void onEnd(const char* name);
    void onText(std::string_view piece);
    void flushText(bool leaf);
    bool runExpat(const char* data, std::size_t size, bool isFinal);

    SaxDelegate& delegate_;
    SaxLimits limits_;
    std::unique_ptr<Handler> handler_;
    std::optional<SaxError> error_;
    std::string pendingText_;
    std::size_t bytesFed_ = 0;
    int depth_ = 0;
    bool lastWasStart_ = false;
    bool finished_ = false;
};

}  // namespace engine

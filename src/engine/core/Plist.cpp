// Property lists read through the SAX parser into a PlistValue tree, checking the structure as
// it goes: keys only in dictionaries and each followed by one value, scalars holding only text.
#include "engine/core/Plist.h"
#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <vector>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/SaxParser.h"

namespace engine {
namespace {

// Joins pieces into one string; gcc 12 at -O3 warns falsely on `"literal" + std::string`.
std::string concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

// None serves twice: as the answer for an element that is no scalar, and in scalar_ as the sign
// that no scalar is open.
enum class Scalar { None, Key, String, Integer, Real, True, False, Data, Date };

Scalar scalarOf(std::string_view name) {
    if (name == "key") return Scalar::Key;
    if (name == "string") return Scalar::String;
    if (name == "integer") return Scalar::Integer;
    if (name == "real") return Scalar::Real;
    if (name == "true") return Scalar::True;
    if (name == "false") return Scalar::False;
    if (name == "data") return Scalar::Data;
    if (name == "date") return Scalar::Date;
    return Scalar::None;
}

std::string_view trimmed(std::string_view text) {
    // Strips just the four XML white space characters, whatever the locale.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<std::int64_t> strictInteger(std::string_view text) {
    text = trimmed(text);
    // A leading '+' is dropped before the conversion, so "+5" reads as 5.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto result = fromChars(text.data(), text.data() + text.size(), value);
    // The conversion must consume the whole text: "12x" stops at the x and is refused, as are
    // empty text and a number out of range.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> strictReal(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto result = fromChars(text.data(), text.data() + text.size(), value);
    // Stricter than the integer check by one rule: infinities and NaN are refused even if the
    // conversion accepts them.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Builds the tree from the parser's events. Open containers form a stack, and a finished value
// goes into the one on top, or becomes the root when the stack is empty. A scalar is not on the
// stack: scalar_ names it while text_ collects its content. Structure errors go to the parser
// through refuse, so they are reported with a line number like its own errors. An instance serves
// one run, as the root is moved out.
class PlistBuilder : public SaxDelegate {
  public:
    // The two extra levels leave room for <plist> and for a scalar in the innermost container:
    // with maxDepth 1, <plist><dict><string> is three elements deep.
    explicit PlistBuilder(const PlistLimits& limits)
        : parser_(*this, SaxLimits{limits.maxDepth + 2, limits.maxBytes}), limits_(limits) {}

    std::optional<PlistValue> run(std::string_view bytes, std::string* error) {
        // The missing value is reported just after a successful parse, so it does not replace an
        // earlier error.
        if (parser_.parse(bytes) && !root_) parser_.fail("the property list holds no value");
        if (parser_.failed()) {
            if (error) {
                const SaxError& e = *parser_.error();
                *error = "line " + std::to_string(e.line) + ": " + e.message;
            }
            return std::nullopt;
        }
        return std::move(root_);
    }

    void startElement(std::string_view name, const SaxAttributes&) override {
        if (!sawPlist_) {
            if (name != "plist") return refuse("the root element is not <plist>");
            sawPlist_ = true;
            return;
        }
        if (scalar_ != Scalar::None) return refuse(concat({"<", name, "> inside a scalar"}));
        const Scalar scalar = scalarOf(name);
        // A key needs a dictionary on top of the stack with no key waiting. Other elements are
        // values and go through readyForValue, which reports its own refusal, hence the bare
        // return.
        if (scalar == Scalar::Key) {
            if (containers_.empty() || !containers_.back().value.isDict()) {
                return refuse("<key> outside a dictionary");
            }
            if (containers_.back().key) return refuse("two keys in a row");
        } else if (!readyForValue()) {
            return;
        }
        if (scalar != Scalar::None) {
            scalar_ = scalar;
            // Clears what an earlier scalar left behind, since finishing one does not always empty
            // the buffer.
            text_.clear();
            return;
        }
        if (name != "dict" && name != "array")
            return refuse(concat({"unknown element <", name, ">"}));
        // Counts the containers already open, so with maxDepth 2 a third nested one is refused.
        if (static_cast<int>(containers_.size()) >= limits_.maxDepth) {
            return refuse("containers nested deeper than " + std::to_string(limits_.maxDepth));
        }
        // The new container is not yet linked to its parent; endElement attaches it once it is
        // complete.
        containers_.push_back({name == "dict" ? PlistValue::dict() : PlistValue::array(), {}});
    }

    void endElement(std::string_view name) override {
        // startElement refuses elements inside a scalar, so while one is open the closing tag is
        // its own.
        if (scalar_ != Scalar::None) {
            finishScalar();
            return;
        }
        if (name == "plist") return;
        // Needs an open container, so a closing <dict> or <array> tag must match a start that was
        // accepted.
        Container done = std::move(containers_.back());
        containers_.pop_back();
        // Catches a dictionary that ends right after a key, as in <dict><key>a</key></dict>.
        if (done.key) return refuse(concat({"key \"", *done.key, "\" has no value"}));
        // Must follow the pop, so that the top of the stack is the parent and not the container
        // itself.
        attach(std::move(done.value));
    }

    void text(std::string_view text) override {
        if (scalar_ == Scalar::None) {
            // An empty <dict> or <array> written across lines hands over its indentation.
            if (!trimmed(text).empty()) refuse("text outside a value");
            return;
        }
        if (scalar_ == Scalar::True || scalar_ == Scalar::False) {
            if (!trimmed(text).empty()) return refuse("text inside <true/> or <false/>");
        }
        // Appended rather than assigned, so content handed over in several pieces is joined. White
        // space is kept, which matters for strings; the conversions of numbers and dates trim it
        // themselves.
        text_.append(text);
    }

  private:
    struct Container {
        PlistValue value;
        std::optional<std::string> key;  // a dictionary's key waiting for its value
    };

    void refuse(std::string message) { parser_.fail(std::move(message)); }

    // Checked when a value starts, not when it ends, so attach can rely on a free root or a
    // waiting key.
    bool readyForValue() {
        if (containers_.empty()) {
            if (root_) refuse("more than one value in <plist>");
            return !root_;
        }
        const Container& parent = containers_.back();
        if (parent.value.isDict() && !parent.key) {
            refuse("a dictionary value without a key");
            return false;
        }
        return true;
    }

    void finishScalar() {
        const Scalar scalar = scalar_;
        // Reset before anything else, so that the parser's next event is not taken as part of this
        // scalar.
        scalar_ = Scalar::None;
        if (scalar == Scalar::Key) {
            // The top of the stack is the dictionary that startElement checked when the key
            // opened.
            containers_.back().key = std::move(text_);
            return;
        }
        std::optional<PlistValue> value = scalarValue(scalar);
        // An empty result means scalarValue has already refused the text, so there is nothing more
        // to report.
        if (value) attach(std::move(*value));
    }

    std::optional<PlistValue> scalarValue(Scalar scalar) {
        switch (scalar) {
            case Scalar::String:
                return PlistValue::string(std::move(text_));
            case Scalar::Date:
                return PlistValue::date(std::string(trimmed(text_)));
            case Scalar::True:
                return PlistValue::boolean(true);
            case Scalar::False:
                return PlistValue::boolean(false);
            case Scalar::Integer:
                if (auto n = strictInteger(text_)) return PlistValue::integer(*n);
                // The quoted text is cut to 32 bytes so that a huge bad value does not fill the
                // error message.
                refuse(concat({"bad <integer> \"", std::string_view(text_).substr(0, 32), "\""}));
                return std::nullopt;
            case Scalar::Real:
                if (auto x = strictReal(text_)) return PlistValue::real(*x);
                refuse(concat({"bad <real> \"", std::string_view(text_).substr(0, 32), "\""}));
                return std::nullopt;
            case Scalar::Data:
                if (auto bytes = base64Decode(text_)) return PlistValue::data(std::move(*bytes));
                refuse("bad base64 in <data>");
                return std::nullopt;
            // finishScalar handles keys itself and runs just while a scalar is open, so neither
            // case is expected here.
            case Scalar::Key:
            case Scalar::None:
                break;
        }
        return std::nullopt;
    }

    void attach(PlistValue value) {
        if (containers_.empty()) {
            root_ = std::move(value);
            return;
        }
        Container& parent = containers_.back();
        if (parent.value.isDict()) {
            // The key has waited on the parent since before the value began, even while a nested
            // container was filled. Resetting it afterwards makes the next value need a new key.
            parent.value.set(std::move(*parent.key), std::move(value));
            parent.key.reset();
        } else {
            parent.value.append(std::move(value));
        }
    }

    SaxParser parser_;
    PlistLimits limits_;
    std::vector<Container> containers_;
    std::optional<PlistValue> root_;
    Scalar scalar_ = Scalar::None;
    std::string text_;
    bool sawPlist_ = false;
};

}  // namespace

std::optional<PlistValue> parsePlist(std::string_view bytes, std::string* error,
                                     const PlistLimits& limits) {
    // A fresh builder for each call, since its stack, root and flags are not reset between runs.
    PlistBuilder builder(limits);
    return builder.run(bytes, error);
}

namespace {

std::optional<PlistValue> refused(const std::string& path, std::string reason, std::string* why) {
    // Logged before the move below, which leaves reason without its text.
    log("plist: [%s] %s", path.c_str(), reason.c_str());
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<PlistValue> readPlistFile(const std::string& path, const PlistLimits& limits,
                                        std::string* why) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return refused(path, "cannot open the file", why);
    file.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which the sign test catches before the cast to an unsigned size.
    // The limit is checked before the buffer is allocated, so an oversized file costs no memory.
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > limits.maxBytes)
        return refused(path, "larger than " + std::to_string(limits.maxBytes) + " bytes", why);
    // Measuring left the position at the end, so the read needs it back at the start.
    file.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.read(bytes.data(), size)) return refused(path, "read failed", why);
    std::string error;
    std::optional<PlistValue> value = parsePlist(bytes, &error, limits);
    if (!value) return refused(path, error, why);
    return value;
}

}  // namespace engine

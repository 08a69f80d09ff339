// The SAX parser delivers whole texts across chunks and entities, keeps what came before an
// error, and refuses entity tricks.
#include "engine/core/SaxParser.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Joins pieces into one string; gcc 12 at -O3 warns falsely on `"literal" + std::string`.
std::string concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

// Writes every event as one line: "<name a=1>", "text:...", "</name>".
class Recorder : public engine::SaxDelegate {
  public:
    // Each event is copied into a string of its own, so the list can be compared after the parse
    // without depending on the views the parser passed in.
    std::vector<std::string> events;
    void startElement(std::string_view name, const engine::SaxAttributes& attributes) override {
        std::string line = concat({"<", name});
        // Attributes are written in the order the parser hands them over, so an expected line
        // depends on that order too.
        for (const auto& a : attributes) line += concat({" ", a.name, "=", a.value});
        events.push_back(line + ">");
    }
    void endElement(std::string_view name) override { events.push_back(concat({"</", name, ">"})); }
    void text(std::string_view text) override { events.push_back(concat({"text:", text})); }
};

// Packs the awkward cases into one document: indentation between elements, named and numeric
// references in the middle of a text, and an element whose whole content is a single space.
const std::string kCatalogue =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gifts>\n"
    "  <gift>\n"
    "    <title>Fish &amp; Chips &#x263A; &lt;3</title>\n"
    "    <appid>42</appid>\n"
    "    <note> </note>\n"
    "  </gift>\n"
    "</gifts>\n";

// The line breaks and indentation between elements give no event, yet the lone space inside note
// does. The reference &#x263A; arrives as the three UTF-8 bytes E2 98 BA, joined with the text on
// both sides.
const std::vector<std::string> kCatalogueEvents = {
    "<gifts>",  "<gift>",  "<title>", "text:Fish & Chips \xE2\x98\xBA <3",
    "</title>", "<appid>", "text:42", "</appid>",
    "<note>",   "text: ",  "</note>", "</gift>",
    "</gifts>"};

TEST(SaxParser, WholeDocumentGivesWholeTextsWithoutIndentation) {
    Recorder recorder;
    engine::SaxParser parser(recorder);
    ASSERT_TRUE(parser.parse(kCatalogue)) << parser.error()->message;
    EXPECT_EQ(recorder.events, kCatalogueEvents);
}

TEST(SaxParser, TextStaysWholeWhateverTheChunkSize) {
    // A chunk of 1 cuts every tag and reference apart, 2, 3 and 7 cut them at shifting places, and
    // 64 holds whole lines. Each size gets a fresh recorder and parser, since both carry state
    // from what they were fed.
    for (std::size_t chunk : {1u, 2u, 3u, 7u, 64u}) {
        Recorder recorder;
        engine::SaxParser parser(recorder);
        for (std::size_t at = 0; at < kCatalogue.size(); at += chunk) {
            // substr shortens the last piece when fewer than chunk bytes remain, so the loop needs
            // no special case for the end.
            ASSERT_TRUE(parser.feed(std::string_view(kCatalogue).substr(at, chunk)));
        }
        // Feeding alone cannot tell that the document is over; finish makes that known and gives
        // the final verdict.
        ASSERT_TRUE(parser.finish());
        EXPECT_EQ(recorder.events, kCatalogueEvents) << "chunk size " << chunk;
    }
}

TEST(SaxParser, MixedContentTextIsDeliveredBeforeTheChildElement) {
    Recorder recorder;
    engine::SaxParser parser(recorder);
    // The text is split where the child begins and ends, and the spaces next to the tags survive:
    // "one " keeps its trailing space and " three" its leading one.
    ASSERT_TRUE(parser.parse("<p>one <b>two</b> three</p>"));
    const std::vector<std::string> expected = {"<p>",  "text:one ",   "<b>", "text:two",
                                               "</b>", "text: three", "</p>"};
    EXPECT_EQ(recorder.events, expected);
}

TEST(SaxParser, DeclaredEncodingIsHonouredAndTextArrivesAsUtf8) {
    Recorder recorder;
    engine::SaxParser parser(recorder);
    // The byte E9 is an e with an acute accent in ISO-8859-1 but is not valid UTF-8 here; the
    // delegate must receive it as the pair C3 A9.
    ASSERT_TRUE(parser.parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>caf\xe9</t>"));
    const std::vector<std::string> expected = {"<t>", "text:caf\xc3\xa9", "</t>"};
    EXPECT_EQ(recorder.events, expected);
}

TEST(SaxParser, AttributesAreDecodedAndFoundByName) {
    // Copies the values out during the callback and leaves an optional empty when find has no such
    // name, so absent and empty attributes stay distinct.
    struct Finder : engine::SaxDelegate {
        std::optional<std::string> href, missing;
        std::size_t count = 0;
        void startElement(std::string_view, const engine::SaxAttributes& attributes) override {
            count = attributes.size();
            if (auto v = attributes.find("href")) href = std::string(*v);
            if (auto v = attributes.find("nope")) missing = std::string(*v);
        }
        void endElement(std::string_view) override {}
        void text(std::string_view) override {}
    } finder;
    engine::SaxParser parser(finder);
    // Covers both quote styles and an element that closes itself. The references become a plain
    // ampersand and plain quotes before the delegate sees the value.
    ASSERT_TRUE(parser.parse("<a id='7' href=\"x?a=1&amp;b=&quot;2&quot;\"/>"));
    EXPECT_EQ(finder.count, 2u);
    EXPECT_EQ(finder.href, "x?a=1&b=\"2\"");
    EXPECT_FALSE(finder.missing);
}

TEST(SaxParser, MalformedInputStopsAndKeepsEarlierEvents) {
    Recorder recorder;
    engine::SaxParser parser(recorder);
    // On the third line </list> arrives while title is still open. The text B was read by then but
    // is not delivered, so the events end with the second <title>.
    EXPECT_FALSE(parser.parse("<list>\n<gift><title>A</title></gift>\n<gift><title>B</list>"));
    ASSERT_TRUE(parser.failed());
    EXPECT_EQ(parser.error()->line, 3);
    EXPECT_NE(parser.error()->message.find("mismatched"), std::string::npos)
        << parser.error()->message;
    const std::vector<std::string> expected = {"<list>",   "<gift>",  "<title>", "text:A",
                                               "</title>", "</gift>", "<gift>",  "<title>"};
    EXPECT_EQ(recorder.events, expected);
    // Nothing more is taken after a failure.
    EXPECT_FALSE(parser.feed("<more/>"));
    // The count must not move: a failed parser refuses the new chunk and sends the delegate
    // nothing.
    EXPECT_EQ(recorder.events.size(), expected.size());
}

TEST(SaxParser, UnfinishedDocumentFailsAtFinish) {
    Recorder recorder;
    engine::SaxParser parser(recorder);
    // An open element is no error while more input may come, so feed accepts this and only finish
    // can reject it.
    EXPECT_TRUE(parser.feed("<a><b>text"));
    EXPECT_FALSE(parser.finish());
    EXPECT_TRUE(parser.failed());
}

struct RefusedCase {
    const char* name;
    std::string document;
    const char* messagePart;
    // Makes gtest print the case's short name instead of the raw contents of the struct.
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class SaxRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(SaxRefuses, WithAMessageAndNoExpandedText) {
    Recorder recorder;
    // The small limits of 32 levels and 4096 bytes let short documents cross them; the TooDeep and
    // TooLarge cases are sized to match.
    engine::SaxParser parser(recorder, engine::SaxLimits{32, 4096});
    EXPECT_FALSE(parser.parse(GetParam().document));
    ASSERT_TRUE(parser.failed());
    EXPECT_NE(parser.error()->message.find(GetParam().messagePart), std::string::npos)
        << parser.error()->message;
    // Events before the refusal are allowed, such as the outer elements of the deep document. None
    // may hold expanded text or file content; "lol" also matches <lolz>, so that document must be
    // refused before its root element starts.
    for (const std::string& event : recorder.events) {
        EXPECT_EQ(event.find("lol"), std::string::npos);
        EXPECT_EQ(event.find("root:"), std::string::npos);
    }
}

// Each entity refers ten times to the one before it, so lol9 stands for 10 to the 9th copies of
// "lol", about 3 GB once expanded. The document itself stays under 1 KB, so the size limit is not
// what stops it.
std::string billionLaughs() {
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        doc += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) doc += "&lol" + std::to_string(i - 1) + ";";
        doc += "\">\n";
    }
    return doc + "]>\n<lolz>&lol9;</lolz>\n";
}

// With a depth of 40 this is only 280 bytes, so it crosses the limit on levels and not the one on
// size.
std::string nested(int depth) {
    std::string doc;
    for (int i = 0; i < depth; ++i) doc += "<a>";
    for (int i = 0; i < depth; ++i) doc += "</a>";
    return doc;
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, SaxRefuses,
    testing::Values(RefusedCase{"BillionLaughs", billionLaughs(), "DTD internal subsets"},
                    RefusedCase{
                        "ExternalEntity",
                        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
                        "DTD internal subsets"},
                    RefusedCase{"UndeclaredEntity", "<r>&x;</r>", "undefined entity"},
                    RefusedCase{"TooDeep", nested(40), "nested deeper than 32"},
                    RefusedCase{"TooLarge", concat({"<r>", std::string(5000, 'x'), "</r>"}),
                                "larger than 4096"}),
    testsupport::CaseName());

TEST(SaxParser, ExternalDtdIsNeverFetchedAndItsEntitiesStayUnexpanded) {
    Recorder recorder;
    engine::SaxParser parser(recorder);
    // With an external DTD named, expat treats unknown entities as skipped, not as errors; the
    // point is that nothing from outside the document ever shows up.
    parser.parse("<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r>a&x;b</r>");
    for (const std::string& event : recorder.events)
        EXPECT_EQ(event.find("root:"), std::string::npos);
}

TEST(SaxParser, DelegateCanRefuseTheDocument) {
    // The delegate has to exist before the parser built on it, so it holds a pointer that is
    // filled in afterwards and must be set before parse is called.
    struct Picky : Recorder {
        engine::SaxParser* parser = nullptr;
        void startElement(std::string_view name, const engine::SaxAttributes& a) override {
            // Recording comes before refusing, so <bad> is the last event in the list. The failure
            // then holds back its closing tag and <after>.
            Recorder::startElement(name, a);
            if (name == "bad") parser->fail("no <bad> here");
        }
    } picky;
    engine::SaxParser parser(picky);
    picky.parser = &parser;
    EXPECT_FALSE(parser.parse("<r><ok/>\n<bad/><after/></r>"));
    EXPECT_EQ(parser.error()->message, "no <bad> here");
    // One line break precedes <bad/>, so the failure is placed on the line of the element that was
    // refused.
    EXPECT_EQ(parser.error()->line, 2);
    const std::vector<std::string> expected = {"<r>", "<ok>", "</ok>", "<bad>"};
    EXPECT_EQ(picky.events, expected);
}

}  // namespace

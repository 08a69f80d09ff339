// The catalogue parser, the icon-name check, the icon-body check and the cursor's wrap, each over
// a table of what a server or a record may hold.
#include "promo/AppsXMLParser.h"

#include <gtest/gtest.h>

#include <climits>

#include "promo/AppPushDialogLayer.h"
#include "promo/IconRules.h"

namespace {

// The inner text goes in as it is, without escaping, so a case can pass markup or bytes that are
// broken on purpose.
std::string gift(const std::string& inner) {
    return "<gift>" + inner + "</gift>";
}

// The apps carry nothing but ids from 0 to n - 1; the cap test needs only their number.
std::string gifts(int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += gift("<appid>" + std::to_string(i) + "</appid>");
    return all;
}

// A row gives the text, the apps expected from it and whether it counts as well formed. The two
// are independent: a truncated list keeps the apps completed before the break yet is not well
// formed, while an oversized field loses its app and leaves the document well formed.
TEST(AppsXMLParser, ReadsCataloguesGoodBrokenAndHostile) {
    const AppDetail one{"One", "one.png", "com.a.one", 11};
    // The elements stand in another order than the fields of AppDetail, so values must be matched
    // by element name and not by position.
    const std::string oneXml = gift(
        "<title>One</title><icon_imagePath>one.png</icon_imagePath><appid>11</appid>"
        "<packagename>com.a.one</packagename>");
    struct Case {
        const char* name;
        std::string text;
        std::vector<AppDetail> apps;
        bool wellFormed;
    };
    // One byte over the limit, the shortest field that must be refused.
    const std::string huge(kMaxAppFieldBytes + 1, 'x');
    const Case cases[] = {
        {"three in document order",
         "<list>" + oneXml + gift("<title>Two</title><appid>2</appid>") +
             gift("<title>Three</title><appid>3</appid>") + "</list>",
         {one, {"Two", "", "", 2}, {"Three", "", "", 3}},
         true},
        {"no appid is 0", "<l>" + gift("<title>T</title>") + "</l>", {{"T", "", "", 0}}, true},
        {"other elements ignored",
         "<l><banner>x</banner>" + gift("<title>T</title><rating>5</rating>") + "<x/></l>",
         {{"T", "", "", 0}},
         true},
        {"empty list", "<giftList></giftList>", {}, true},
        {"truncated keeps completed", "<l>" + oneXml + "<gift><title>Half", {one}, false},
        {"not xml", "HTTP 500 oops", {}, false},
        {"invalid utf-8 stops there",
         "<l>" + oneXml + gift("<title>\xff\xfe</title>") + "</l>",
         {one},
         false},
        {"huge field drops its app",
         "<l>" + gift("<title>" + huge + "</title>") + oneXml + "</l>",
         {one},
         true},
        {"appid leading digits",
         "<l>" + gift("<appid>12abc</appid>") + "</l>",
         {{"", "", "", 12}},
         true},
        {"appid not a number",
         "<l>" + gift("<appid>abc</appid>") + "</l>",
         {{"", "", "", 0}},
         true},
        {"appid too large",
         "<l>" + gift("<appid>99999999999</appid>") + "</l>",
         {{"", "", "", 0}},
         true},
        {"appid negative", "<l>" + gift("<appid>-7</appid>") + "</l>", {{"", "", "", -7}}, true},
        {"entity bomb refused", "<!DOCTYPE l [<!ENTITY a \"aaaa\">]><l>&a;</l>", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parser = AppsXMLParser::parseWithString(c.text);
        EXPECT_EQ(parser->getInfo(), c.apps);
        EXPECT_EQ(parser->wellFormed(), c.wellFormed);
        // Worth keeping follows from the other two columns: an empty but well-formed list
        // qualifies, a broken one only if it yielded an app, and "HTTP 500 oops" does neither.
        EXPECT_EQ(parser->worthKeeping(), c.wellFormed || !c.apps.empty());
    }
}

TEST(AppsXMLParser, KeepsAtMostTheCappedNumberOfApps) {
    // Five apps too many: the list is cut at the cap and the document reported as not well formed.
    auto parser = AppsXMLParser::parseWithString("<l>" + gifts(kMaxCatalogueApps + 5) + "</l>");
    EXPECT_EQ(parser->getInfo().size(), kMaxCatalogueApps);
    EXPECT_FALSE(parser->wellFormed());
    // The spaces alone fill the limit, so the seven bytes of the tags take the text over it.
    const std::string tooBig = "<l>" + std::string(kMaxCatalogueBytes, ' ') + "</l>";
    EXPECT_FALSE(AppsXMLParser::parseWithString(tooBig)->wellFormed());
}

TEST(IconRules, AcceptsOnlyPlainFileNames) {
    // No value means the name is refused; otherwise the second string is what goes into the
    // request, with other bytes percent-encoded one by one. The name with two hex escapes is split
    // after the second, because a hex escape takes in each hex digit that follows and would
    // swallow the c of "chs".
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"icon.png", "icon.png"},
        {"fox_run-2.png", "fox_run-2.png"},
        {"f\xc3\xbc"
         "chs.png",
         "f%C3%BCchs.png"},
        {"a+b(1).png", "a%2Bb%281%29.png"},
        {"", std::nullopt},
        {"../../etc/passwd", std::nullopt},
        {"..", std::nullopt},
        {"http://elsewhere/x.png", std::nullopt},
        {"dir/x.png", std::nullopt},
        {"x.png?y=1", std::nullopt},
        {"x.png#top", std::nullopt},
        {"my icon.png", std::nullopt},
        {"x%2e%2e.png", std::nullopt},
        {std::string("x\n.png"), std::nullopt},
        {"a\\b.png", std::nullopt},
        {std::string(kMaxIconNameBytes + 1, 'a'), std::nullopt},
    };
    for (const auto& [name, encoded] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(iconRequestName(name), encoded);
    }
}

// Builds just the start of a PNG, with no picture data and a zero checksum, so the accepted cases
// also show that the check goes by the header alone.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The explicit length is needed because the literal begins with zero bytes, at which a plain C
    // string would end.
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h}) {
        // PNG stores its numbers with the highest byte first: 1025 becomes 0, 0, 4, 1.
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    }
    b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return b;
}

TEST(IconRules, KeepsOnlySmallPictures) {
    EXPECT_EQ(iconBodyProblem(pngHeader(192, 192)), "");
    EXPECT_EQ(iconBodyProblem(pngHeader(1024, 1024)), "");
    // The limit is for each side, not the area: 1025 x 16 has far fewer pixels than 1024 x 1024
    // and is still refused.
    EXPECT_EQ(iconBodyProblem(pngHeader(1025, 16)), "a picture of 1025 x 16 pixels, over 1024");
    EXPECT_EQ(iconBodyProblem("<html>not found</html>"), "not a PNG or JPEG picture");
    EXPECT_EQ(iconBodyProblem(""), "not a PNG or JPEG picture");
    // The header is valid, so the size is the only reason left to refuse this body.
    EXPECT_EQ(iconBodyProblem(pngHeader(8, 8) + std::string(kMaxIconBytes, 'x')),
              "larger than 1048576 bytes");
    EXPECT_EQ(iconFileName(0), "app_icon_0.png");
    // The parser lets negative ids through, so they need a usable file name too.
    EXPECT_EQ(iconFileName(-7), "app_icon_-7.png");
}

TEST(AppPushCursor, WrapsAsUnsigned) {
    struct Case {
        int stored, count, next;
    };
    // The step is not a remainder: 7 of 3 gives 0, where 8 % 3 would give 2. A successor outside
    // the list starts again at 0, which also covers negative values and INT_MAX, whose increment
    // would overflow as a signed int.
    const Case cases[] = {
        {0, 1, 0},  {0, 3, 1},  {1, 3, 2},       {2, 3, 0},  {7, 3, 0},
        {-1, 3, 0}, {-5, 3, 0}, {INT_MAX, 3, 0}, {-2, 1, 0}, {INT_MAX - 1, INT_MAX, 0},
        {5, 100, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " of " + std::to_string(c.count));
        EXPECT_EQ(nextAppPushIndex(c.stored, c.count), c.next);
    }
}

}  // namespace

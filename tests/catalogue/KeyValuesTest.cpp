// The KeyValues reader over Steam's text files: objects, attributes, escapes, comments and
// conditions are read; malformed text is reported with its line, or thrown, and yields nothing.
#include "catalogue/scanner/KeyValues.h"

#include "FuzzInputs.h"
#include "support/FuzzReplay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

TEST(KeyValuesTest, ReadsObjectsAttributesEscapesCommentsAndConditions)
{
    // The raw string hands the backslashes to the reader untouched, so the unescaping checked
    // below is the reader's own. It ends at the first closing parenthesis directly followed by a
    // quote, so the sample must not contain that pair.
    std::istringstream in(R"(// written by the launcher
"libraryfolders"
{
	"0"
	{
		"path"		"C:\\Program Files (x86)\\Steam"   // a comment after a value
		"label"		"say \"hi\"\tthere"
		"apps" { "730" "123" "570" "456" }
	}
	"1" [$WIN32]
	{
		path		D:/Games/SteamLibrary
		"path"		"ignored: the first value stays"
		"contentid"	"42" [$WIN32||$OSX]
	}
	"Grüße"	"ünïcödé ✓"
}
"second root"	{ }
)");
    keyvalues::ReadError error;
    const keyvalues::Object root = keyvalues::read(in, error);
    ASSERT_FALSE(error) << error.message;
    EXPECT_EQ(root.name, "libraryfolders");
    // The children are "0" and "1". The "second root" after the closing brace is accepted without
    // an error but is not added to the first object.
    ASSERT_EQ(root.childs.size(), 2u);
    const auto& first = *root.childs.at("0");
    EXPECT_EQ(first.attribs.at("path"), "C:\\Program Files (x86)\\Steam") << "a doubled backslash reads as one";
    EXPECT_EQ(first.attribs.at("label"), "say \"hi\"\tthere");
    EXPECT_EQ(first.childs.at("apps")->attribs.at("570"), "456");
    const auto& second = *root.childs.at("1");
    EXPECT_EQ(second.attribs.at("path"), "D:/Games/SteamLibrary");
    EXPECT_EQ(second.attribs.at("contentid"), "42");
    EXPECT_EQ(root.attribs.at("Grüße"), "ünïcödé ✓") << "bytes of the file, UTF-8 kept";
}

TEST(KeyValuesTest, MalformedTextIsReportedWithItsLineAndYieldsNothing)
{
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        { "", "no top-level object" },
        { "\"AppState\" \"value\"", "is not an object" },
        { "\"AppState\"\n{\n\t\"appid\" \"10\"\n", "does not end" },
        { "\"AppState\"\n{\n\t\"name\" \"unterminated\n}\n", "line 3: a quoted text that does not end" },
        { "\"AppState\"\n{\n\t\"appid\"\n}\n", "line 4: \"appid\" has no value" },
        { "\"AppState\" { { } }", "a brace where a name was expected" },
        { "\"AppState\" { \"a\" \"b\" [$WIN32 }", "a condition that does not end" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        keyvalues::ReadError error;
        const keyvalues::Object root = keyvalues::read(in, error);
        ASSERT_TRUE(error);
        EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
        // Several cases fail after the name or an attribute has been read, so this checks that no
        // half-filled object is returned.
        EXPECT_TRUE(root.name.empty() && root.attribs.empty() && root.childs.empty());

        // The first read has consumed its stream, so the throwing form needs a new one over the
        // same text.
        std::istringstream again(c.text);
        EXPECT_THROW(keyvalues::read(again), std::runtime_error);
    }
    std::string deep = "\"a\" ";
    for (int i = 0; i < 200; ++i)
        deep += "\"x\" { ";
    std::istringstream nested(deep);
    EXPECT_THROW(keyvalues::read(nested), std::runtime_error) << "nesting is bounded, not the stack";
}

// The fuzz target's seeds and kept crash inputs: both forms agree on every one.
TEST(KeyValuesTest, FuzzInputsReplay)
{
    // Requiring more than 0 makes the test fail when there are no inputs to replay, instead of
    // passing without having checked anything.
    EXPECT_GT(testsupport::replayFuzzInputs("key_values", fuzzKeyValuesInput), 0);
}

} // namespace

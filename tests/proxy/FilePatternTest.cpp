#include "proxy/rules/FilePattern.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

TEST(FilePattern, PrefixAndSuffixMatching)
{
    struct Case {
        std::u16string pattern;
        std::u16string name;
        bool matches;
    };
    const Case cases[] = {
        { u"*.exe", u"a.exe", true },
        { u"*.exe", u".exe", true },
        { u"*.exe", u"a.exe2", false },
        { u"game*", u"game", true },
        { u"game*", u"gamelauncher.exe", true },
        { u"game*", u"agame", false },
        { u"game.exe", u"game.exe", true },
        { u"game.exe", u"game.exe.old", true }, // without '*' a pattern is a prefix
        { u"game.exe", u"game.ex", false },
        { u"*", u"", true },
        { u"*", u"anything", true },
        { u"", u"", true },
        { u"", u"anything", true },
        { u"ab*b", u"ab", true }, // prefix and suffix overlap
        { u"ab*cd", u"abd", false },
        { u"Game.exe", u"game.exe", false }, // no case folding
        { u"d\u00e9mo*", u"d\u00e9mo.exe", true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilePattern(c.pattern).matches(c.name), c.matches)
            << std::string(c.pattern.begin(), c.pattern.end()) << " vs " << std::string(c.name.begin(), c.name.end());
    }
}

TEST(FilePattern, MoreThanOneAsteriskFails)
{
    try {
        FilePattern pattern(u"a*b*c");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Multiple asterisk (*) is not supported: a*b*c");
    }
    // Code units above 0xFF are written as their low byte.
    try {
        FilePattern pattern(u"\u0141**");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Multiple asterisk (*) is not supported: A**");
    }
}

TEST(FilePattern, CopiesAndMovesOutliveTheOriginal)
{
    FilePattern copy;
    FilePattern moved;
    {
        // Short texts sit inside the string object itself: a copy that kept views into the
        // original would read freed memory here.
        auto original = std::make_unique<FilePattern>(u"g*.exe");
        copy = *original;
        FilePattern temporary(*original);
        moved = std::move(temporary);
    }
    for (const FilePattern* p : { &copy, &moved }) {
        EXPECT_TRUE(p->matches(u"game.exe"));
        EXPECT_FALSE(p->matches(u"game.ex"));
        EXPECT_EQ(p->prefix(), u"g");
        EXPECT_EQ(p->suffix(), u".exe");
    }
    FilePattern self(u"x*");
    self = *&self;
    EXPECT_TRUE(self.matches(u"xy"));
}

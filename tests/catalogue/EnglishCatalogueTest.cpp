// The English catalogue mends the misspelt texts that screens keep as their translation keys.
#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(EnglishCatalogue, MendsTheTextsKeptMisspeltAsKeys)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/brevano_en_US.qm")));
    const struct {
        const char* context;
        const char* key;
        const char* shown;
    } cases[] = {
        { "Exceptions", "Add apps to bypass speed restricionts. Data will appear.",
            "The apps you add here bypass the speed limits." },
        { "Exceptions", "Unrestricted downloads? <a href=\"#\"> Add App </a>",
            "Unrestricted downloads? <a href=\"#\">Add App</a>" },
        // The window's switch-off button asks nothing: its dialog's question is above it.
        { "BrevanoApp", "Yes, turn off?", "Yes, turn off" },
        { "GamePageDiagramArea", "Pick another one to keep gaming smooth.? <a href=\"#\"> Change server </a>",
            "Pick another one to keep gaming smooth. <a href=\"#\">Change server</a>" },
        { "RamCleanerErrorModal", "Missing administrator privilegies", "Missing administrator privileges" },
        // Sentence case, as its siblings "Lowest ping" and "Average ping".
        { "LastSessionData", "Average Jitter", "Average jitter" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(english.translate(c.context, c.key).toStdString(), c.shown) << c.key;
}

// The PC boost page keeps its names in sentence case as keys; English shows them in title case.
TEST(EnglishCatalogue, ShowsThePcBoostNamesInTitleCase)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/brevano_en_US.qm")));
    EXPECT_EQ(english.translate("PerformanceBoost", "PC boost").toStdString(), "PC Boost");
    EXPECT_EQ(english.translate("PerformanceBoost", "System tweaks").toStdString(), "System Tweaks");
    EXPECT_EQ(english.translate("PerformanceBoost", "RAM cleaner").toStdString(), "RAM Cleaner");
    EXPECT_EQ(english.translate("PerformanceBoost", "DNS Optimizer").toStdString(), "");
}

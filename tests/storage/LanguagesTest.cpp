#include "app/language/Languages.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

using storagetest::LogCapture;

TEST(Languages, TableHoldsTheEightLanguagesInOrder)
{
    struct Expected {
        const char* code;
        const char* client;
        int language;
    };
    const Expected expected[] = {
        { "en_US", "en", 75 },
        { "pt_BR", "pt", 231 },
        { "es_ES", "es", 270 },
        { "vi_VN", "vi", 310 },
        { "ru_RU", "ru", 239 },
        { "zh_CN", "zh_Hans", 58 },
        { "zh_TW", "zh_Hant", 58 },
        { "ar_SA", "ar", 14 },
    };
    const auto& entries = supportedLanguages().entries();
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].code);
        EXPECT_EQ(entries[i].code, expected[i].code);
        EXPECT_EQ(entries[i].clientLanguage, expected[i].client);
        EXPECT_EQ(entries[i].language, expected[i].language);
        // Each code maps to its own entry, whatever the system language.
        EXPECT_EQ(languageForCode(expected[i].code), &entries[i]);
        EXPECT_EQ(supportedLanguages().forCode(expected[i].code, QLocale::French), &entries[i]);
    }
}

TEST(Languages, DefaultFollowsTheSystemLanguage)
{
    const LanguageTable& table = supportedLanguages();
    const std::pair<QLocale::Language, const char*> cases[] = {
        { QLocale::French, "en_US" },
        { QLocale::Portuguese, "pt_BR" },
        { QLocale::Spanish, "es_ES" },
        { QLocale::Arabic, "ar_SA" },
        { QLocale::Russian, "ru_RU" },
        { QLocale::Vietnamese, "vi_VN" },
        { QLocale::Chinese, "zh_CN" },
        { QLocale::English, "en_US" },
    };
    for (const auto& [system, code] : cases)
        EXPECT_EQ(table.defaultFor(system)->code, code) << QLocale::languageToString(system).toStdString();
    EXPECT_EQ(table.forCode("", QLocale::French)->clientLanguage, "en");
    EXPECT_EQ(table.forCode("", QLocale::Portuguese)->clientLanguage, "pt");
    EXPECT_EQ(defaultLanguage(), table.defaultFor(QLocale::system().language()));
}

TEST(Languages, UnknownOrMisspelledCodesFallBackToTheDefault)
{
    for (const char* code : { "", "pt-BR", "EN_US", "en_us", "fr_FR", "en", " en_US" }) {
        EXPECT_EQ(supportedLanguages().forCode(code, QLocale::Spanish)->code, "es_ES") << code;
        EXPECT_EQ(languageForCode(code), defaultLanguage()) << code;
    }
}

TEST(Languages, TableWithoutEnglishTakesItsFirstEntryOnceWithAnError)
{
    LogCapture::instance().clear();
    const LanguageTable table({
        { QLocale::German, "de_DE", "de" },
        { QLocale::French, "fr_FR", "fr" },
    });
    EXPECT_EQ(table.defaultFor(QLocale::Italian)->code, "de_DE");
    EXPECT_EQ(table.defaultFor(QLocale::Japanese)->code, "de_DE");
    EXPECT_EQ(LogCapture::instance().count(Log::Error, "Default language not defined"), 1);
    // A language match is still looked up each time.
    EXPECT_EQ(table.defaultFor(QLocale::French)->code, "fr_FR");
}

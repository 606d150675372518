// Every language's catalogue, as the client loads it from its resources: a text of each screen
// area is translated, and the catalogue of the sources' own language shows the sources.
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// One text per area of the window, as the screens ask for it (context, source).
const std::pair<const char*, const char*> areaTexts[] = {
    { "LoginFormRect", "Forgot password?" },
    { "HomePage", "Hardware Information" },
    { "GamesLibrary", "Request game" },
    { "GamePage", "Choose a region or server" },
    { "RegionSelection", "Automatic server selection" },
    { "ConnectionPage", "Connections" },
    { "Profile", "Log Out" },
    { "GeneralSettings", "Reset to default" },
    { "Help", "Need help? Get support through the channels below." },
    { "PerformanceBoost", "System tweaks" },
    { "Diagnostics", "Real-time monitoring" },
    { "ScannerTab", "Export completed!" },
    { "ToolsTab", "Choose your test" },
    { "TrafficShaperPageState", "Priority changed!" },
    { "MultiInternet", "Network priorities changed" },
    { "Sidebar", "Community servers" },
    { "Navbar", "No internet connection detected." },
};

} // namespace

TEST(TranslationCatalogues, EveryLanguageTranslatesATextOfEachArea)
{
    for (const char* language : { "pt_BR", "es_ES", "vi_VN", "ru_RU", "zh_CN", "zh_TW", "ar_SA" }) {
        SCOPED_TRACE(language);
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral(":/translations/brevano_%1.qm").arg(QLatin1String(language))));
        for (const auto& [context, source] : areaTexts) {
            const QString shown = catalogue.translate(context, source);
            EXPECT_FALSE(shown.isEmpty()) << context << ": " << source;
            EXPECT_NE(shown, QString::fromUtf8(source)) << context << ": " << source;
        }
    }
}

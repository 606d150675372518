// The "Ping for games" document: which regions reach which apps, and how a bad document ends.
#include "account/PingForGamesData.h"
#include "support/LogKeeper.h"

#include <boost/lexical_cast.hpp>

#include <gtest/gtest.h>

namespace {

InitialData withApps(std::initializer_list<int> ids)
{
    InitialData data;
    for (int id : ids) {
        AppDescriptor app;
        app.id = id;
        data.apps.append(app);
    }
    return data;
}

std::string document(const std::string& regionsByAppId)
{
    return R"({"other": 1, "regionsByAppId": )" + regionsByAppId + "}";
}

const std::string europe = R"({"id": 7, "name": "Europe", "continent": "CONTINENT_EUROPE", "datacenterIds": [1, 2]})";

} // namespace

TEST(PingForGamesData, ContinentNames)
{
    EXPECT_EQ(continentFromName("CONTINENT_NORTH_AMERICA"), std::optional<BREVANO_CONTINENT>(1));
    EXPECT_EQ(continentFromName("CONTINENT_SOUTH_AMERICA"), std::optional<BREVANO_CONTINENT>(2));
    EXPECT_EQ(continentFromName("CONTINENT_EUROPE"), std::optional<BREVANO_CONTINENT>(4));
    EXPECT_EQ(continentFromName("CONTINENT_ASIA"), std::optional<BREVANO_CONTINENT>(8));
    EXPECT_EQ(continentFromName("CONTINENT_AFRICA"), std::optional<BREVANO_CONTINENT>(16));
    EXPECT_EQ(continentFromName("CONTINENT_OCEANIA"), std::optional<BREVANO_CONTINENT>(32));
    EXPECT_FALSE(continentFromName("continent_europe"));
    EXPECT_FALSE(continentFromName(""));
    EXPECT_FALSE(continentFromName("CONTINENT_ANTARCTICA"));
}

TEST(PingForGamesData, DocumentsAndTheirOutcome)
{
    testsupport::LogKeeper::install();
    struct Case {
        const char* name;
        std::string body;
        std::string error; // empty: success
        std::size_t regionsOf42;
    };
    const Case cases[] = {
        { "empty object", document("{}"), "", 0 },
        { "no regionsByAppId", "{}", "", 0 },
        { "regionsByAppId not an object", document("[1]"), "", 0 },
        { "only unknown apps", document(R"({"5": {"regions": [)" + europe + "]}}"), "", 0 },
        { "one region", document(R"({"42": {"regions": [)" + europe + "]}}"), "", 1 },
        { "plus and minus signs", document(R"({"+42": {"regions": [)" + europe + R"(]}, "-42": {"regions": []}})"), "", 1 },
        { "two keys for one app append", document(R"({"42": {"regions": [)" + europe + R"(]}, "+42": {"regions": [)" + europe + "]}}"), "", 2 },
        { "regions not an array", document(R"({"42": {"regions": {}}})"), "", 0 },
        { "lower-case continent", document(R"({"42": {"regions": [{"id": 1, "continent": "continent_europe"}]}})"),
            "[App #42] Cannot parse ping-for-game data: Unknow Continent", 0 },
        { "empty continent", document(R"({"42": {"regions": [{"id": 1, "continent": ""}]}})"),
            "[App #42] Cannot parse ping-for-game data: Unknow Continent", 0 },
        { "region not an object", document(R"({"42": {"regions": [)" + europe + R"(, 3]}})"),
            "[App #42] Cannot parse ping-for-game data: Region is not a JSON-object", 1 },
        { "not JSON", "{\"regionsByAppId\": ", "(on parsing response)", 0 },
        { "an array", "[]", "(on parsing response)", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = withApps({ 42, 43 });
        const auto error = addPingForGamesRegions(c.body, data);
        if (c.error.empty())
            EXPECT_FALSE(error) << error.message();
        else
            EXPECT_NE(error.message().find(c.error), std::string::npos) << error.message();
        EXPECT_EQ(data.apps[0].pingForGamesRegions.size(), c.regionsOf42);
        EXPECT_TRUE(data.apps[1].pingForGamesRegions.empty());
    }
}

TEST(PingForGamesData, RegionFields)
{
    auto data = withApps({ 42 });
    const auto body = document(R"({"42": {"regions": [)" + europe
        + R"(, {"id": 4294967303, "continent": "CONTINENT_ASIA", "datacenterIds": [3, "x", 2.5, null]},
              {"continent": "CONTINENT_AFRICA"}]}})");
    ASSERT_FALSE(addPingForGamesRegions(body, data));
    const auto& regions = data.apps[0].pingForGamesRegions;
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].id, 7);
    EXPECT_EQ(regions[0].name, "Europe");
    EXPECT_EQ(regions[0].continent, 4);
    EXPECT_EQ(regions[0].datacenterIds, (std::vector<std::int32_t> { 1, 2 }));
    EXPECT_EQ(regions[1].id, 7) << "cut to 32 bits";
    EXPECT_TRUE(regions[1].name.isEmpty());
    EXPECT_EQ(regions[1].datacenterIds, (std::vector<std::int32_t> { 3, 0, 0, 0 })) << "not integers become 0";
    EXPECT_EQ(regions[2].id, 0);
    EXPECT_TRUE(regions[2].datacenterIds.empty());
}

TEST(PingForGamesData, KeysThatAreNotDecimalNumbersThrow)
{
    for (const char* key : { "42a", "", " 42", "2147483648", "0x2A" }) {
        SCOPED_TRACE(key);
        auto data = withApps({ 42 });
        const auto body = document(std::string("{\"") + key + R"(": {"regions": []}})");
        EXPECT_THROW(addPingForGamesRegions(body, data), boost::bad_lexical_cast);
    }
}

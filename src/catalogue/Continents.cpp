/*
 * Converts continent codes to array indexes, two-letter aliases and display names, and implements
 * the flag set built on those indexes. The order of the alias table defines the index:
 * continentIndex returns a code's position there, and ContinentFlags uses that position, so
 * reordering the table changes which flag stands for which continent.
 */
#include "catalogue/Continents.h"

#include "app/log/Log.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::array<std::pair<BREVANO_CONTINENT, std::string_view>, 6> aliases { {
    { BREVANO_CONTINENT_NORTH_AMERICA, "NA" },
    { BREVANO_CONTINENT_SOUTH_AMERICA, "SA" },
    { BREVANO_CONTINENT_EUROPE, "EU" },
    { BREVANO_CONTINENT_ASIA, "AS" },
    { BREVANO_CONTINENT_AFRICA, "AF" },
    { BREVANO_CONTINENT_OCEANIA, "OC" },
} };

} // namespace

bool ContinentFlags::any() const
{
    return std::any_of(flags.begin(), flags.end(), [](bool f) { return f; });
}

bool ContinentFlags::holds(const ContinentFlags& other) const
{
    // An empty `other` requires every flag here. With only index 2 set, holds({}) is false because
    // index 0 is missing, while holds of only index 2 is true.
    for (std::size_t i = 0; i < flags.size(); ++i)
        if ((other.flags[i] || !other.any()) && !flags[i])
            return false;
    return true;
}

void ContinentFlags::add(BREVANO_CONTINENT continent)
{
    // continentIndex throws before the assignment happens, so an unknown code leaves the flags
    // unchanged.
    try {
        flags[continentIndex(continent)] = true;
    } catch (const std::logic_error& e) {
        LOG(error, makeFormat("[App] Final server continent %1%: %2%") % int(continent) % e.what());
    }
}

int continentIndex(BREVANO_CONTINENT continent)
{
    for (std::size_t i = 0; i < aliases.size(); ++i)
        if (aliases[i].first == continent)
            return int(i);
    throw std::logic_error("Unknown continent code.");
}

std::string continentToAlias(BREVANO_CONTINENT continent)
{
    for (const auto& [code, alias] : aliases)
        if (code == continent)
            return std::string(alias);
    return {};
}

BREVANO_CONTINENT continentFromAlias(std::string_view alias)
{
    for (const auto& [code, text] : aliases)
        if (text == alias)
            return code;
    return 0;
}

std::string continentDisplayName(BREVANO_CONTINENT continent)
{
    switch (continent) {
    case 1: return "North America";
    case 2: return "South America";
    case 4: return "Europe";
    case 8: return "Asia";
    case 16: return "Africa";
    case 32: return "Oceania";
    default: return {};
    }
}

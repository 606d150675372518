#pragma once

#include <libbrevano/types.h>

#include <array>
#include <string>
#include <string_view>

// One flag per continent index of continentIndex.
struct ContinentFlags {
    std::array<bool, 6> flags {};

    bool operator==(const ContinentFlags&) const = default;
    bool any() const;
    // Whether every continent of `other` is one of these; `other` without any stands for all six.
    bool holds(const ContinentFlags& other) const;
    static ContinentFlags all() { return { { true, true, true, true, true, true } }; }
    // Sets the flag of `continent`; a code outside the six is skipped (and logged).
    void add(BREVANO_CONTINENT continent);
};

// 1 NA -> 0, 2 SA -> 1, 4 EU -> 2, 8 AS -> 3, 16 AF -> 4, 32 OC -> 5; any other code raises
// std::logic_error "Unknown continent code.".
int continentIndex(BREVANO_CONTINENT continent);

// "North America", "South America", "Europe", "Asia", "Africa", "Oceania"; empty for any other
// value. Untranslated: for log lines.
std::string continentDisplayName(BREVANO_CONTINENT continent);

// "NA", "SA", "EU", "AS", "AF", "OC"; empty for any other value (0 included).
std::string continentToAlias(BREVANO_CONTINENT continent);
// The code of a two-letter alias (case-sensitive); 0 for any other text.
BREVANO_CONTINENT continentFromAlias(std::string_view alias);

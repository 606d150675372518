#pragma once

#include <QLoggingCategory>

// The stages of a start as info lines of the category "brevano.start", each with the time since
// the program's main began: off unless QT_LOGGING_RULES turns the category on (scripts/bench-start
// does, and prints where a start's time went from them). Any thread; a stage costs one test of
// the category when it is off.
Q_DECLARE_LOGGING_CATEGORY(startStages)

namespace startstages {
// The start of the clock: called once, first thing in main.
void begin();
// "[Start] <stage> at <ms> ms", when the category is on.
void note(const char* stage);
} // namespace startstages

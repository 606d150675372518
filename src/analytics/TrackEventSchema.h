#pragma once

#include "app/services/TrackReasons.h"

#include <span>

// One property of an event's schema: its key (compared case-sensitively with the caller's map)
// and the QMetaType id its value must have (how a value matches is TrackValidator's).
struct TrackPropertySpec {
    const char* name;
    int type;
};

// What one event may carry: the properties it must have and those it may have, each tested in
// this order. Views over constant data compiled into the program.
struct TrackEventSchema {
    // The event's enum key, for the validator's messages; "?" outside the enum.
    const char* eventKey = "?";
    std::span<const TrackPropertySpec> required;
    std::span<const TrackPropertySpec> optional;
};

// The schema of an event: a pure look-up that allocates nothing. An event the schemas do not
// name, and a number outside the enum, has an empty schema.
TrackEventSchema eventSchema(TrackReasons::Event event);

#pragma once

#include "catalogue/App.h"

// The app record of the game with app id 33. Its voice-chat tracking and pinned destination
// server build on this record; until then it behaves as a plain app.
class Overwatch : public App {
public:
    using App::App;
};

// The same game under the app ids 790 and 1217; behaves as Overwatch.
class Overwatch2 : public Overwatch {
public:
    using Overwatch::Overwatch;
};

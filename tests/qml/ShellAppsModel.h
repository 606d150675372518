#pragma once

// The shell's games list: the real filtering view over one process-wide fake games source.
#include "catalogue/qml/AppsFilterModel.h"
#include "support/qml/FakeGamesSource.h"

class ShellAppsModel : public AppsFilterModel {
    Q_OBJECT
public:
    explicit ShellAppsModel(QObject* parent = nullptr);
};

// The games every ShellAppsModel shows.
qmlfakes::FakeGamesSource& shellGames();

#pragma once

// The singleton NetworkMapController: the run of the network map after a sign-in, its
// progress and status texts.
#include "account/InitialData.h"
#include "support/qml/RecordingFake.h"

#include <libbrevano/types.h>

#include <QSharedPointer>

namespace qmlfakes {

class FakeNetworkMapController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool unaskedRun READ unaskedRun NOTIFY unaskedRunChanged)
public:
    using RecordingFake::RecordingFake;

    QString status() const { return value<QString>("status"); }
    int progress() const { return value<int>("progress"); }
    bool unaskedRun() const { return value<bool>("unaskedRun"); }

    // True unless a test answers otherwise.
    Q_INVOKABLE bool startNetworkMap(bool quick, QSharedPointer<InitialData> initialData)
    {
        return answer<bool>(QStringLiteral("startNetworkMap"), { quick, QVariant::fromValue(initialData) }, true);
    }

    // A sign-in's data that no other equals, for a test to hand to loginSuccessful.
    Q_INVOKABLE QVariant fakeInitialData() const { return QVariant::fromValue(QSharedPointer<InitialData>::create()); }
    // The last startNetworkMap was given exactly that data (the same object, not null).
    Q_INVOKABLE bool fakeStartedWith(const QVariant& initialData) const
    {
        const QVariantList args = fakeArgs(QStringLiteral("startNetworkMap"));
        const auto expected = initialData.value<QSharedPointer<InitialData>>();
        return args.size() == 2 && expected && args[1].value<QSharedPointer<InitialData>>() == expected;
    }

public Q_SLOTS:
    void runInitialPing() { record(QStringLiteral("runInitialPing")); }

Q_SIGNALS:
    void networkMapCompleted(bool success);
    void statusChanged(const QString& status);
    void progressChanged(int progress);
    void unaskedRunChanged();
    void networkMapStarted();
    void continentDefined(BREVANO_CONTINENT continent);
    void rateLimitError();
};

} // namespace qmlfakes

#include "app/storage/PropertyResets.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QSet>

namespace resettest {

// A controller with one property of each kind; counts what its setters store.
class Controller : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool flag READ flag WRITE setFlag NOTIFY changed)
    Q_PROPERTY(int number READ number WRITE setNumber NOTIFY changed)
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY changed)
public:
    bool flag() const { return flagValue; }
    int number() const { return numberValue; }
    QString word() const { return wordValue; }
    void setFlag(bool v) { store(flagValue, v); }
    void setNumber(int v) { store(numberValue, v); }
    void setWord(const QString& v) { store(wordValue, v); }
    int writes = 0;

Q_SIGNALS:
    void changed();

private:
    template <typename T> void store(T& field, const T& v)
    {
        field = v;
        ++writes;
        Q_EMIT changed();
    }
    bool flagValue = false;
    int numberValue = 50;
    QString wordValue = QStringLiteral("High");
};

} // namespace resettest

TEST(PropertyResets, ResetSetsOnlyWhatDiffersThroughTheSetter)
{
    resettest::Controller c;
    struct Step {
        const char* property;
        QVariant value;
        bool expectSet;
    };
    const Step steps[] = {
        { "flag", false, false },
        { "flag", true, true },
        { "flag", true, false },
        { "number", 50, false },
        { "number", 100, true },
        { "number", 100, false },
        { "word", QStringLiteral("high"), true }, // texts compare case-sensitively
        { "word", QStringLiteral("high"), false },
    };
    int expectedWrites = 0;
    for (const auto& step : steps) {
        expectedWrites += step.expectSet ? 1 : 0;
        EXPECT_EQ(resetProperty(c, step.property, step.value), step.expectSet) << step.property;
        EXPECT_EQ(c.writes, expectedWrites) << step.property;
        EXPECT_EQ(c.property(step.property), step.value) << step.property;
    }
}

TEST(PropertyResets, TableHoldsEachPropertyOnceWithItsResetValue)
{
    const auto& table = propertyResets();
    EXPECT_EQ(table.size(), 58u);
    QSet<QString> seen;
    for (const auto& reset : table) {
        const QString name = QString("%1::%2").arg(reset.className, reset.property);
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
    }

    // Values that differ from the stored default, and a few of each kind.
    EXPECT_EQ(propertyResetValue("GeneralSettingsController", "enableHighDPI"), QVariant(true));
    EXPECT_EQ(propertyResetValue("GeneralSettingsController", "hotkeyToStopAllConnections"), QVariant(0));
    EXPECT_EQ(propertyResetValue("GeneralSettingsController", "accuracyInRoute"), QVariant("high"));
    EXPECT_EQ(propertyResetValue("GeneralSettingsController", "packetRedirectionMethod"), QVariant("auto"));
    EXPECT_EQ(propertyResetValue("AppController", "applicationLanguage"), QVariant("en_US"));
    EXPECT_EQ(propertyResetValue("AppController", "applicationWindowSize"), QVariant(-1));
    EXPECT_EQ(propertyResetValue("GamePageController", "automaticFs"), QVariant(true));
    EXPECT_EQ(propertyResetValue("FpsBoostController", "newFeatureAvailable"), QVariant(false));
    EXPECT_EQ(propertyResetValue("ConnectionDetails", "connectionId"), QVariant(-1));
    EXPECT_FALSE(propertyResetValue("AppController", "nonexistent").isValid());
}

#include "PropertyResetsTest.moc"

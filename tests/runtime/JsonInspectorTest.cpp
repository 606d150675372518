/*
 * Feeds small JSON texts to JsonInspector and compares the error lines it gathers, word for word
 * and in order. A failed check adds to the list and lets the following checks run, so one chain of
 * calls can leave several lines. The place set by requirePath carries over to later checks, which
 * is why the cases build a fresh inspector each. The last test needs no inspector: it calls the
 * static wholeNumber on values of a parsed object.
 */
#include "runtime/http/JsonInspector.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Turns the errors into standard strings, so that a whole list can be compared at once and gtest
// prints it legibly when it differs.
std::vector<std::string> texts(const JsonInspector& inspector)
{
    std::vector<std::string> out;
    for (const auto& e : inspector.errors())
        out.push_back(e.toStdString());
    return out;
}

using Texts = std::vector<std::string>;
const std::string rootText = "[JsonInspector] Root is neither an object nor an array";

} // namespace

TEST(JsonInspector, UnreadableRootIsReportedOnceAndAgainByEachCheck)
{
    // Empty input, broken JSON and valid JSON with a scalar root all give the same message.
    for (const QByteArray& bytes :
        { QByteArray(), QByteArray("{not json"), QByteArray("42"), QByteArray("\"text\"") }) {
        SCOPED_TRACE(bytes.toStdString());
        JsonInspector json(bytes);
        EXPECT_EQ(texts(json), Texts { rootText });
        json.requireType({}, QJsonValue::Object);
        json.requireType({ "a" }, QJsonValue::Bool);
        // One line from the construction and one from each of the two checks, whatever path they
        // ask for.
        EXPECT_EQ(texts(json), (Texts { rootText, rootText, rootText }));
    }
}

TEST(JsonInspector, TypeChecksAtTheRoot)
{
    struct Case {
        const char* json;
        QStringList path;
        QJsonValue::Type type;
        Texts expected;
    };
    // An empty path means the root, whose type mismatch has its own wording. A key holding null is
    // present, so it passes as Null, while an absent key is reported as missing. Stepping into a
    // number, as /a/b does in {"a": 1}, also reports b as missing rather than complaining about
    // the type of a.
    const std::vector<Case> cases = {
        { R"({"success": true})", {}, QJsonValue::Object, {} },
        { R"({"success": true})", { "success" }, QJsonValue::Bool, {} },
        { R"({"success": "yes"})", { "success" }, QJsonValue::Bool,
            { "[JsonInspector] Type in path /success is String, but expected Bool" } },
        { R"({"b": 1})", { "a" }, QJsonValue::Double, { "[JsonInspector] Missing key a, in path /a" } },
        { R"({"a": {"b": null}})", { "a", "b" }, QJsonValue::Null, {} },
        { R"({"a": {"b": 1}})", { "a", "c" }, QJsonValue::Double, { "[JsonInspector] Missing key c, in path /a/c" } },
        { R"({"a": 1})", { "a", "b" }, QJsonValue::Double, { "[JsonInspector] Missing key b, in path /a/b" } },
        { R"([1, 2])", {}, QJsonValue::Object, { "[JsonInspector] Root type is Array, but expected Object" } },
        { R"({"a": []})", { "a" }, QJsonValue::Object,
            { "[JsonInspector] Type in path /a is Array, but expected Object" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        JsonInspector json(c.json);
        json.requireType(c.path, c.type);
        EXPECT_EQ(texts(json), c.expected);
    }
}

TEST(JsonInspector, RequirePathMovesTheChecksOrStaysAtTheRoot)
{
    const QByteArray bytes = R"({"data": {"x": 1}, "n": 5, "list": [{"v": 1}]})";
    JsonInspector json(bytes);
    // x passes, so the one error is for b. After requirePath the reported path starts with the
    // given keys and has no leading slash, unlike the paths of checks made at the root.
    json.requirePath({ "data" }).requireType({ "x" }, QJsonValue::Double).requireType({ "b" }, QJsonValue::Double);
    EXPECT_EQ(texts(json), Texts { "[JsonInspector] Missing key b, in path data/b" });

    JsonInspector scalar(bytes);
    // n is 5, which can't hold keys, so the checks stay at the root. There data is an object and
    // passes, leaving just the error about n.
    scalar.requirePath({ "n" }).requireType({ "data" }, QJsonValue::Object);
    EXPECT_EQ(texts(scalar), Texts { "[JsonInspector] Type is neither an object nor an array, in path : n" });

    JsonInspector missing(bytes);
    // The walk stops at nope, but the message gives the whole requested path. The check then runs
    // at the root, where n is a number; had it stayed inside data, a second error for a missing n
    // would follow.
    missing.requirePath({ "data", "nope", "deeper" }).requireType({ "n" }, QJsonValue::Double);
    EXPECT_EQ(texts(missing), Texts { "[JsonInspector] Missing key nope in path data/nope/deeper" });

    JsonInspector back(bytes);
    // A path is counted from the root, not from the place reached before, so the empty one leads
    // back there. Within list, n would be missing from the element {"v": 1}.
    back.requirePath({ "list" }).requirePath({}).requireType({ "n" }, QJsonValue::Double);
    EXPECT_TRUE(back.errors().isEmpty());
}

TEST(JsonInspector, ArrayElementsAreCheckedOneByOne)
{
    JsonInspector json(R"({"items": [{"id": 1}, {"name": "x"}, {"id": "3"}]})");
    json.requirePath({ "items" }).requireType({ "id" }, QJsonValue::Double);
    // Element 0 passes and leaves no line. Elements 1 and 2 leave two lines each: the error
    // itself, then the array and the index counted from zero.
    EXPECT_EQ(texts(json),
        (Texts { "[JsonInspector] Missing key id, in path items/id", "[JsonInspector] In array items index: 1",
            "[JsonInspector] Type in path items/id is String, but expected Number",
            "[JsonInspector] In array items index: 2" }));
}

TEST(JsonInspector, OrNullChecks)
{
    struct Case {
        const char* name;
        const char* json;
        int which; // 0 number, 1 string, 2 object
        bool passes;
    };
    // A missing key passes for a number but fails for an object. In an array, one alternative has
    // to fit all the elements: 1 and 2 pass as numbers, but 1 with null fits neither wholly and
    // fails.
    const std::vector<Case> cases = {
        { "number", R"({"k": 1})", 0, true },
        { "null number", R"({"k": null})", 0, true },
        { "missing number", R"({"other": 1})", 0, true },
        { "string for number", R"({"k": "1"})", 0, false },
        { "string", R"({"k": "s"})", 1, true },
        { "null string", R"({"k": null})", 1, true },
        { "object", R"({"k": {}})", 2, true },
        { "null object", R"({"k": null})", 2, true },
        { "missing object", R"({"other": 1})", 2, false },
        { "array of numbers", R"([{"k": 1}, {"k": 2}])", 0, true },
        { "array of nulls and missing keys", R"([{"k": null}, {}])", 0, true },
        { "array mixing numbers and nulls", R"([{"k": 1}, {"k": null}])", 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JsonInspector json(c.json);
        if (c.which == 0)
            json.requireNumberOrNull({ "k" });
        else if (c.which == 1)
            json.requireStringOrNull({ "k" });
        else
            json.requireObjectOrNull({ "k" });
        // Also shows that when the second alternative fits, the first one's error is not kept: a
        // null number leaves the list empty.
        EXPECT_EQ(json.errors().isEmpty(), c.passes) << json.errors().join(" | ").toStdString();
    }

    JsonInspector both(R"({"k": "1"})");
    both.requireNumberOrNull({ "k" });
    // When neither alternative fits, the errors of both stay, the wanted type first and Null after
    // it.
    EXPECT_EQ(texts(both),
        (Texts { "[JsonInspector] Type in path /k is String, but expected Number",
            "[JsonInspector] Type in path /k is String, but expected Null" }));
}

TEST(JsonInspector, KeepsItsOwnCopyOfTheBytes)
{
    QByteArray bytes = R"({"data": {"x": 1}})";
    JsonInspector json(bytes);
    // fill() writes in place unless the buffer is shared with another QByteArray. An inspector
    // that merely pointed at these bytes would now read '#' characters and report an error.
    bytes.fill('#'); // the caller reuses its buffer
    json.requirePath({ "data" }).requireType({ "x" }, QJsonValue::Double);
    EXPECT_TRUE(json.errors().isEmpty());

    // The temporary is destroyed at the end of this statement, before requirePath is called.
    JsonInspector fromTemporary(QByteArray(R"({"data": {}})"));
    fromTemporary.requirePath({ "data" });
    EXPECT_TRUE(fromTemporary.errors().isEmpty());
}

TEST(JsonInspector, WholeNumbersInTheSignedRangeElseTheFallback)
{
    // 2147483648 is one more than the largest 32-bit signed value, so "big" must give the
    // fallback, while "min" and "max" are the last values that still fit.
    const QJsonObject object = QJsonDocument::fromJson(R"({"n": 3, "neg": -2, "half": 2.5, "text": "3",
        "null": null, "big": 2147483648, "min": -2147483648, "max": 2147483647})")
                                   .object();
    const struct {
        const char* key;
        std::int32_t expected;
    } cases[] = {
        { "n", 3 },
        { "neg", -2 },
        { "min", std::numeric_limits<std::int32_t>::min() },
        { "max", std::numeric_limits<std::int32_t>::max() },
        { "half", 7 },
        { "text", 7 },
        { "null", 7 },
        { "big", 7 },
        { "missing", 7 },
    };
    // The fallback 7 equals none of the stored numbers, so a 7 can't be mistaken for a converted
    // value. Neither 2.5 is rounded nor the text "3" parsed; a missing key gives an undefined
    // value, which falls back too.
    for (const auto& c : cases)
        EXPECT_EQ(JsonInspector::wholeNumber(object.value(c.key), 7), c.expected) << c.key;
    EXPECT_EQ(JsonInspector::wholeNumber(object.value("half")), 0) << "the fallback's default";
}

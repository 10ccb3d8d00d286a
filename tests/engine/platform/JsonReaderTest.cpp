/*
 * Checks how JSON text is turned into plain structs through a table that ties keys to members. A
 * document is first judged for nesting depth, then parsed as a whole, and only then are fields
 * filled, so a broken document changes nothing. A single wrong value costs only its own field,
 * which keeps what it held. Both kinds of failure are told through the log, which the fixture
 * empties before each test, and the log lines must stay short however large the input is.
 */
#include "engine/platform/JsonReader.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using engine::field;
using engine::JsonFields;
using engine::JsonReader;
using engine::Log;
using engine::LogLevel;

namespace {

// The defaults differ from the zero or empty value of each type, so a field that was left alone
// can be told from one that was cleared.
struct Entry {
    std::string name = "unnamed";
    int count = -1;
    float weight = 0.5f;
    bool shown = true;
    std::vector<std::string> tags = {"default"};
};

const JsonFields<Entry>& entryFields() {
    // Built on the first call and shared by the tests from then on.
    static const JsonFields<Entry> fields = {
        field("name", &Entry::name),   field("count", &Entry::count), field("weight", &Entry::weight),
        field("shown", &Entry::shown), field("tags", &Entry::tags),
    };
    return fields;
}

class JsonReaderTest : public testing::Test {
protected:
    JsonReaderTest() {
        Log::setEcho(false);
        Log::clear();
    }
};

TEST_F(JsonReaderTest, FillsFieldsByNameAndLeavesMissingKeysAtTheirDefaults) {
    Entry entry;
    ASSERT_TRUE(
        JsonReader::fill(R"({"count": 3, "name": "Boat", "extra": [1, 2]})", entry, entryFields(), "test"));
    EXPECT_EQ(entry.name, "Boat");
    EXPECT_EQ(entry.count, 3);
    EXPECT_EQ(entry.weight, 0.5f);
    EXPECT_TRUE(entry.shown);
    EXPECT_EQ(entry.tags, std::vector<std::string>{"default"});
    EXPECT_TRUE(Log::entries().empty());

    // The same entry is filled again. The whole number 2 is accepted for a float field.
    ASSERT_TRUE(JsonReader::fill(R"({"weight": 2, "shown": false, "tags": ["a", "b"]})", entry, entryFields(),
                                 "test"));
    EXPECT_EQ(entry.weight, 2.0f);
    EXPECT_FALSE(entry.shown);
    EXPECT_EQ(entry.tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(entry.name, "Boat") << "a second fill only changes what it names";
}

struct WrongType {
    const char* json;
    const char* key;
};

class JsonWrongType : public JsonReaderTest, public testing::WithParamInterface<WrongType> {};

TEST_P(JsonWrongType, IsLoggedWithItsKeyAndLeftAtItsDefault) {
    Entry entry;
    // Differs from the default, so the check below shows that a field keeps its present value and
    // is not reset to the default.
    entry.name = "kept";
    // The document itself is sound, so the fill succeeds although a value in it is refused. The
    // quotes in the source name must reach the log as they are.
    ASSERT_TRUE(JsonReader::fill(GetParam().json, entry, entryFields(), "feed \"promo\""));
    const Entry defaults;
    EXPECT_EQ(entry.name, "kept");
    EXPECT_EQ(entry.count, defaults.count);
    EXPECT_EQ(entry.weight, defaults.weight);
    EXPECT_EQ(entry.shown, defaults.shown);
    EXPECT_EQ(entry.tags, defaults.tags);
    EXPECT_TRUE(Log::contains(LogLevel::Error, "\"" + std::string(GetParam().key) + "\""));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "feed \"promo\""));
}

// 3000000000 is a whole number but lies above the largest 32-bit int, 2147483647, and 1e300 is far
// beyond the range of a float. In the last case one wrong element refuses the whole list, so "a"
// is not kept either.
INSTANTIATE_TEST_SUITE_P(
    Json, JsonWrongType,
    testing::Values(WrongType{R"({"name": 5})", "name"}, WrongType{R"({"name": null})", "name"},
                    WrongType{R"({"count": "3"})", "count"}, WrongType{R"({"count": 2.5})", "count"},
                    WrongType{R"({"count": 3000000000})", "count"},
                    WrongType{R"({"count": -3000000000})", "count"}, WrongType{R"({"count": true})", "count"},
                    WrongType{R"({"weight": "heavy"})", "weight"},
                    WrongType{R"({"weight": 1e300})", "weight"}, WrongType{R"({"shown": 1})", "shown"},
                    WrongType{R"({"tags": "a"})", "tags"}, WrongType{R"({"tags": ["a", 2]})", "tags"}));

TEST_F(JsonReaderTest, WholeNumbersWrittenAsDecimalsStillFillIntegers) {
    Entry entry;
    // 3.0 has no fraction and loses nothing as an int, unlike the 2.5 that is refused above.
    JsonReader::fill(R"({"count": 3.0})", entry, entryFields(), "test");
    EXPECT_EQ(entry.count, 3);
    // The lowest int is still in range, so the limit is inclusive.
    JsonReader::fill(R"({"count": -2147483648})", entry, entryFields(), "test");
    EXPECT_EQ(entry.count, INT_MIN);
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(JsonReaderTest, MalformedInputIsLoggedAndFillsNothing) {
    const std::vector<std::string> inputs = {
        "",
        "{",
        R"({"name": "Boat", "count": })",
        R"({"name": "Boat"} trailing)",
        "\xff\xfe{}",
        R"({"name": "\ud800"})",
        std::string(100000, '['),
        "[1, 2]",
        "\"just text\"",
    };
    for (const auto& input : inputs) {
        Log::clear();
        Entry entry;
        EXPECT_FALSE(JsonReader::fill(input, entry, entryFields(), "test input")) << input.substr(0, 40);
        EXPECT_EQ(entry.name, "unnamed");
        EXPECT_EQ(entry.count, -1);
        EXPECT_TRUE(Log::contains(LogLevel::Error, "test input")) << input.substr(0, 40);
    }
}

// The parser's message quotes the token it stopped at; an unterminated text is the rest of the file.
TEST_F(JsonReaderTest, TheParsersMessageAboutMalformedInputIsBoundedInTheLog) {
    // One input is a text that never ends, the other a number of 500,001 digits with a stray
    // letter behind it, so either way the offending token is huge.
    for (const std::string& input : {R"({"name": ")" + std::string(500000, 'x'),
                                     R"({"name": 1)" + std::string(500000, '2') + "x}"}) {
        Log::clear();
        Entry entry;
        EXPECT_FALSE(JsonReader::fill(input, entry, entryFields(), "test input"));
        // One line in all, so the bounded message is not followed by a second one with the rest.
        ASSERT_EQ(Log::entries().size(), 1u);
        const std::string& line = Log::entries()[0].text;
        EXPECT_NE(line.find("test input: malformed JSON ("), std::string::npos) << line.substr(0, 200);
        EXPECT_NE(line.find("...); nothing read"), std::string::npos) << line.substr(0, 200);
        EXPECT_LT(line.size(), 240u) << line.substr(0, 200);
    }
}

TEST_F(JsonReaderTest, AnArrayOfFlatObjectsBecomesOneRecordEach) {
    const auto entries = JsonReader::fillArray<Entry>(
        R"([{"name": "Car", "count": 1}, {"name": "Heli", "shown": false}, {"count": "x"}, 7, {}])",
        entryFields(), "promotion feed");
    ASSERT_TRUE(entries.has_value());
    // Five elements give four records: the 7 is skipped, while {} becomes a record made of
    // defaults and moves up to index 3. The record with the bad count is kept, with that field at
    // its default.
    ASSERT_EQ(entries->size(), 4u) << "the entry that is not an object is skipped";
    EXPECT_EQ((*entries)[0].name, "Car");
    EXPECT_EQ((*entries)[0].count, 1);
    EXPECT_EQ((*entries)[1].name, "Heli");
    EXPECT_FALSE((*entries)[1].shown);
    EXPECT_EQ((*entries)[1].count, -1);
    EXPECT_EQ((*entries)[2].count, -1);
    EXPECT_EQ((*entries)[3].name, "unnamed");
    // Log lines number the entries from zero by their place in the input, so the skipped 7 is
    // entry 3 although record 3 is the {} after it.
    EXPECT_TRUE(Log::contains(LogLevel::Error, "promotion feed entry 2: key \"count\""));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "promotion feed entry 3"));
}

TEST_F(JsonReaderTest, AnArrayStartsEachRecordFromTheGivenDefaults) {
    Entry defaults;
    defaults.count = 10;
    const auto entries =
        JsonReader::fillArray<Entry>(R"([{"name": "a"}, {"count": 2}])", entryFields(), "feed", defaults);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ((*entries)[0].count, 10);
    EXPECT_EQ((*entries)[1].count, 2);
    // The name "a" of the first record does not carry over, since each record starts from a fresh
    // set of defaults.
    EXPECT_EQ((*entries)[1].name, "unnamed");
}

TEST_F(JsonReaderTest, AnArrayThatIsMalformedOrNotAnArrayGivesNothing) {
    for (const char* input : {"[{\"name\": \"Car\"}", R"({"name": "Car"})", "null"}) {
        Log::clear();
        EXPECT_FALSE(JsonReader::fillArray<Entry>(input, entryFields(), "promotion feed").has_value())
            << input;
        EXPECT_TRUE(Log::contains(LogLevel::Error, "promotion feed")) << input;
    }
    // An empty array is a valid answer with no records, which callers can tell apart from the
    // missing value that marks a failure.
    const auto empty = JsonReader::fillArray<Entry>("[]", entryFields(), "promotion feed");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(JsonReaderTest, ACustomConversionRefusesValuesItDoesNotAccept) {
    struct Limits {
        int retries = 3;
    };
    // The description says what the field accepts and is quoted in the log when the conversion
    // returns nothing.
    const JsonFields<Limits> fields = {field("retries", &Limits::retries, "a whole number from 1 to 9",
                                             [](const nlohmann::json& value) -> std::optional<int> {
                                                 // The standard conversion runs first, so a wrong
                                                 // type or a number out of int range is refused
                                                 // before the limits are compared.
                                                 auto number = engine::JsonConvert<int>::from(value);
                                                 if (number && *number >= 1 && *number <= 9) return number;
                                                 return std::nullopt;
                                             })};
    Limits limits;
    // 12 converts to an int but lies above 9, so it is treated like a wrong type and the 3 stays.
    JsonReader::fill(R"({"retries": 12})", limits, fields, "limits");
    EXPECT_EQ(limits.retries, 3);
    EXPECT_TRUE(Log::contains(LogLevel::Error, "a whole number from 1 to 9"));
    JsonReader::fill(R"({"retries": 5})", limits, fields, "limits");
    EXPECT_EQ(limits.retries, 5);
}

// Nesting is judged on the text before any parse, so neither the parser nor a log line ever descends into
// a deep document. Brackets inside strings do not count; escaped quotes do not end a string.
TEST_F(JsonReaderTest, NestingIsCountedOnTheTextOutsideStrings) {
    struct Case {
        std::string text;
        int limit;
        bool within;
    };
    // The limit is inclusive: 64 levels pass at 64 and 65 do not. In the case with two backslashes
    // the first escapes the second, so the quote does end the string and the brackets behind it
    // count, three levels against a limit of 2. Closing brackets without an opening one are no
    // failure here, as this check looks at depth and not at whether the text is valid.
    const std::vector<Case> cases = {
        {"[[[]]]", 3, true},
        {"[[[]]]", 2, false},
        {R"({"a": {"b": [1]}})", 3, true},
        {R"({"a": {"b": [1]}})", 2, false},
        {R"(["[[[[[[", "{{{{"])", 1, true},
        {R"(["a \" [[[[", 1])", 1, true},
        {R"(["a \\", [[1]]])", 2, false},
        {"]]]]][[", 2, true},
        {std::string(65, '[') + std::string(65, ']'), 64, false},
        {std::string(64, '[') + std::string(64, ']'), 64, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonReader::nestingWithin(c.text, c.limit), c.within) << c.text << " at " << c.limit;
}

// 100,000 nested arrays are 200 KB, well under any file cap; in a known key they once reached the
// wrong-type log line, which walked the value recursively until the stack ran out.
TEST_F(JsonReaderTest, ADeeplyNestedDocumentIsRefusedUnreadWithAClearError) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The same depth is tried as the value of a known key, inside an array and as the whole
    // document, and both entry points must refuse it.
    for (const std::string& text : {R"({"name": )" + deep + "}", "[" + deep + "]", deep}) {
        Log::clear();
        Entry entry;
        entry.name = "kept";
        EXPECT_FALSE(JsonReader::fill(text, entry, entryFields(), "feed \"promo\""));
        EXPECT_EQ(entry.name, "kept");
        EXPECT_FALSE(JsonReader::fillArray<Entry>(text, entryFields(), "feed \"promo\"").has_value());
        EXPECT_TRUE(Log::contains(LogLevel::Error, "feed \"promo\": JSON nested deeper than 64 levels"));
    }
    // The reader carries on with the next document.
    Entry entry;
    // Four levels, one object and three arrays, are well within the limit. The document is read,
    // the name is refused as a wrong type, and count is still filled.
    EXPECT_TRUE(JsonReader::fill(R"({"name": [[["deep enough"]]], "count": 2})", entry, entryFields(), "feed"));
    EXPECT_EQ(entry.count, 2);
}

TEST_F(JsonReaderTest, AWrongValueIsShownInTheLogAsABoundedExcerpt) {
    struct Case {
        std::string json;
        std::string shown;
    };
    const std::string longText(5000, 'x');
    std::string wideArray = "[";
    for (int i = 0; i < 20000; ++i)
        wideArray += std::to_string(i) + ",";
    wideArray += "0]";
    // With the object around it this makes 61 levels, so it passes the depth check and reaches the
    // log line for wrong types.
    const std::string nested = std::string(60, '[') + std::string(60, ']');
    // The excerpt is cut after 60 characters and then gets its dots. For the long text that is the
    // opening quote and 59 letters; for the wide array it ends inside the number 17.
    for (const Case& c : {
             Case{"42", "found 42;"},
             Case{R"({"b": [1, "two"]})", R"(found {"b": [1, "two"]};)"},
             Case{"\"" + longText + "\"", "found \"" + std::string(59, 'x') + "...;"},
             Case{wideArray, "found [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1...;"},
             Case{nested, "found " + std::string(60, '[') + "...;"},
         }) {
        Log::clear();
        Entry entry;
        // The values all go to the tags field, which accepts only a list of texts, so each of them
        // is logged as wrong.
        JsonReader::fill(R"({"tags": )" + c.json + "}", entry, entryFields(), "test");
        ASSERT_EQ(Log::entries().size(), 1u);
        const std::string& line = Log::entries()[0].text;
        EXPECT_NE(line.find(c.shown), std::string::npos) << line;
        EXPECT_LT(line.size(), 160u) << line;
    }
}

} // namespace

/*
 * Pins down the JSON reader and writer by tables of input and expected text. Nearly all checks go
 * through outcome, which turns a result into compact JSON or its error message, so one string
 * comparison covers both. The Json tests read loose values; the JsonRecord tests read Sample,
 * whose field table shows how required, optional and defaulted members behave.
 */
#include "base/json.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/json_record.h"

namespace quilora::test {
namespace {

using Row = std::pair<std::string_view, std::string_view>;

enum class Size { Small, Large };

// The initialisers matter: a text without "tags" leaves the list at "general".
struct Sample {
    std::string name;
    std::uint32_t count = 0;
    std::optional<double> cap;
    Size size = Size::Small;
    std::vector<std::string> tags = {"general"};
    bool on = false;
};

// The names stand in the order of the enumerators and are matched with their case, so "small" is
// refused.
constexpr std::array<std::string_view, 2> variants_of(Tag<Size>) {
    return {"Small", "Large"};
}

constexpr auto fields_of(Tag<Sample>) {
    using T = Sample;
    // The order here is also the order of the array form. A missing "on" reads as true, the
    // default given here, and not as the member's own false.
    return record("Sample", required("name", &T::name), required("count", &T::count),
                  optional("cap", &T::cap), optional("size", &T::size), optional("tags", &T::tags),
                  optional("on", &T::on, true));
}

// The compact text of what was read, or the error.
template <class T>
std::string outcome(const Result<T>& read) {
    return read ? *serialize_json(*read, JsonForm::Compact) : read.error().text;
}

std::string without_position(const std::string& error) {
    // Without a position rfind gives npos, and the whole text is kept.
    return error.substr(0, error.rfind(" at line "));
}

TEST(Json, NamesEachSyntaxError) {
    // A text that merely stops early is an EOF error, as "tru" is, while a wrong character gets
    // its own message, as in "nulL".
    const Row rows[] = {
        {" \n", "EOF while parsing a value"},
        {"tru", "EOF while parsing a value"},
        {"[1,", "EOF while parsing a value"},
        {R"({"a":1,)", "EOF while parsing a value"},
        {"1e", "EOF while parsing a value"},
        {"[", "EOF while parsing a list"},
        {"[1", "EOF while parsing a list"},
        {"{", "EOF while parsing an object"},
        {R"({"a")", "EOF while parsing an object"},
        {R"("a\)", "EOF while parsing a string"},
        {R"("\u00)", "EOF while parsing a string"},
        {"+1", "expected value"},
        {"[,1]", "expected value"},
        {"nulL", "expected ident"},
        {"[1 2]", "expected `,` or `]`"},
        {R"({"a":1])", "expected `,` or `}`"},
        {R"({"a" 1})", "expected `:`"},
        {"{a:1}", "key must be a string"},
        {"[1,]", "trailing comma"},
        {R"({"a":1, })", "trailing comma"},
        {"01", "invalid number"},
        {"-a", "invalid number"},
        {"1.e5", "invalid number"},
        {"1e999", "number out of range"},
        {R"("\x")", "invalid escape"},
        {R"("\u12G4")", "invalid escape"},
        {R"("\udc00")", "lone leading surrogate in hex escape"},
        {R"("\ud83d\u0041")", "lone leading surrogate in hex escape"},
        {R"("\ud83d\n")", "unexpected end of hex escape"},
        {"\"caf\xE9\"", "invalid unicode code point"},
        {"\"a\tb\"", R"(control character (\u0000-\u001F) found while parsing a string)"},
    };
    for (const auto& [text, error] : rows) {
        EXPECT_EQ(without_position(outcome(parse_json_value(text))), error) << text;
    }
}

TEST(Json, PlacesAnErrorByLineAndByte) {
    // Columns count bytes from 1, not characters: on the third line the two-byte ñ puts the
    // question mark at 6. A byte-order mark is not skipped.
    const Row rows[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
        {"{}x", "trailing characters at line 1 column 3"},
        {"[\n\n\"ñ\",?]", "expected value at line 3 column 6"},
    };
    for (const auto& [text, error] : rows) EXPECT_EQ(outcome(parse_json_value(text)), error);
    EXPECT_EQ(outcome(parse_json_array("5")),
              "invalid type: integer `5`, expected a sequence at line 1 column 1");
}

TEST(Json, LimitsNestingEvenInSkippedValues) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(parse_json_value(nested(127)));
    // Closing a list gives its level back: each inner list reaches 1 + 126 = 127, the deepest
    // allowed, although together they open far more.
    EXPECT_TRUE(parse_json_value("[" + nested(126) + "," + nested(126) + "]"));
    // A million levels must come back as an error instead of using up the stack.
    EXPECT_FALSE(parse_json_value(nested(1'000'000)));
    // Sample has no "x", but its skipped value still counts: the object's level makes 128.
    EXPECT_EQ(without_position(outcome(parse_json<Sample>(R"({"x":)" + nested(127) + "}"))),
              "recursion limit exceeded");
}

TEST(Json, WritesValuesInTheirOneForm) {
    // Integers stay exact up to the 64-bit limits; one past them, -0 and anything with an exponent
    // become floating point and are written with a fraction or an exponent. Object keys come out
    // sorted, and of a repeated key the last value stays.
    const Row rows[] = {
        {"[18446744073709551615,-9223372036854775808]",
         "[18446744073709551615,-9223372036854775808]"},
        {"[18446744073709551616,-0,1E2,0e0]", "[1.8446744073709552e+19,-0.0,100.0,0.0]"},
        {"[1e15,1e16,2.5e16,123456.789]", "[1000000000000000.0,1e+16,2.5e+16,123456.789]"},
        {"[0.1,-1.25e-5,0.000001,1e-999]", "[0.1,-0.0000125,1e-6,0.0]"},
        {"[89.5,0.07,19.99,0.005,9999999999999.99]", "[89.5,0.07,19.99,0.005,9999999999999.99]"},
        {R"("\/\u00F1\ud83d\uDE00\u001F\b\t\n\f\r\"\\")", R"("/ñ😀\u001f\b\t\n\f\r\"\\")"},
        {R"({"b":1, "a":2, "b":[]})", R"({"a":2,"b":[]})"},
    };
    for (const auto& [text, written] : rows) EXPECT_EQ(outcome(parse_json_value(text)), written);
    // Floats get the shortest digits that fit a float, so 4.7 doesn't turn into 4.699999809. They
    // also switch to exponents at other sizes than doubles do.
    EXPECT_EQ(outcome(parse_json<std::vector<float>>("[4.7,4,1e-6,1e-7,1e12,1e13]")),
              "[4.7,4.0,0.000001,1e-7,1000000000000.0,1e+13]");
    // JSON has no NaN, so null is written, and a byte that isn't UTF-8 becomes the replacement
    // character.
    EXPECT_EQ(to_json_text(Json::Array{NAN, "caf\xE9"}), R"([null,"caf�"])");
}

TEST(Json, LooksIntoAnyValueWithoutFailing) {
    const Json value = *parse_json_value(R"({"a":[{"n":-2,"z":null}],"s":"x"})");
    EXPECT_EQ(value["a"][0]["n"].number(), -2);
    EXPECT_EQ(value["a"][0]["n"].unsigned_integer(), std::nullopt);
    // find tells a key holding null from a missing one; the square brackets give null for both.
    EXPECT_TRUE(value["a"][0].find("z"));
    EXPECT_TRUE(value["a"][1]["n"].is_null());
    // Looking up a key in a string, then an index in that null, still gives a value whose text is
    // empty.
    EXPECT_EQ(value["s"]["t"][3].text(), "");
}

TEST(JsonRecord, ReadsBothFormsAndFillsWhatIsMissing) {
    const std::string_view plain =
        R"({"name":"a","count":1,"cap":null,"size":"Small","tags":["general"],"on":true})";
    const std::string_view full =
        R"({"name":"a","count":4294967295,"cap":5.0,"size":"Large","tags":["x"],"on":false})";
    // "Name" is an unknown key because case counts, and its value is skipped. An escaped key is
    // decoded before it is matched. The array form may stop after the required fields.
    const Row rows[] = {
        {R"({"count":1,"Name":{"x":[1]},"n\u0061me":"a"})", plain},
        {R"(["a",1])", plain},
        {R"(["a",1,null,{"Small":null}])", plain},
        {full, full},
        {R"(["a",4294967295,5,{"Large":null},["x"],false])", full},
    };
    for (const auto& [text, written] : rows) {
        EXPECT_EQ(outcome(parse_json<Sample>(text)), written);
        // The second route reads from a parsed Json instead of from text, and must fill the record
        // alike.
        EXPECT_EQ(outcome(read_json<Sample>(*parse_json_value(text))), written);
    }
}

TEST(JsonRecord, NamesWhatDoesNotFit) {
    // Errors come in reading order: a repeated "name" is reported before its bad value is looked
    // at, and a count out of range before the missing name. Skipped values must still be valid
    // JSON, as the row with "other" shows.
    const Row rows[] = {
        {"null", "invalid type: null, expected struct Sample"},
        {"{}", "missing field `name`"},
        {R"({"name":"a"})", "missing field `count`"},
        {R"({"name":"a","name":?})", "duplicate field `name`"},
        {R"({"other":[1,]})", "trailing comma"},
        {R"(["a"])", "invalid length 1, expected struct Sample with 6 elements"},
        {R"(["a",1,2,"Small",[],true,0])", "trailing characters"},
        {R"(["a",1,2,"Small",[],true,])", "trailing comma"},
        {R"({"count":4294967296})", "invalid value: integer `4294967296`, expected u32"},
        {R"({"count":-1})", "invalid value: integer `-1`, expected u32"},
        {R"({"count":3.0})", "invalid type: floating point `3.0`, expected u32"},
        {R"({"count":-0})", "invalid type: floating point `-0.0`, expected u32"},
        {R"({"cap":"5\""})", R"(invalid type: string "5\"", expected f64)"},
        {R"({"name":true})", "invalid type: boolean `true`, expected a string"},
        {R"({"on":[]})", "invalid type: sequence, expected a boolean"},
        {R"({"tags":{}})", "invalid type: map, expected a sequence"},
        {R"({"size":"small"})", "unknown variant `small`, expected `Small` or `Large`"},
        {R"({"size":{"Small":1}})", "invalid type: integer `1`, expected unit"},
        {R"({"size":{"Small":null,"Large":null}})", "expected value"},
        {R"({"size":{}})", "expected value"},
        {R"({"size":{1:null}})", "key must be a string"},
        {R"({"size":null})", "expected value"},
    };
    for (const auto& [text, error] : rows) {
        EXPECT_EQ(without_position(outcome(parse_json<Sample>(text))), error) << text;
    }
}

TEST(JsonRecord, KeepsOnlyTheLaterValueOfARepeatedMapKey) {
    using Samples = std::map<std::string, Sample>;
    const auto read = parse_json<Samples>(R"({"k":["a",1,9],"k":["b",2]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->at("k").name, "b");
    // The second value replaces the first whole: the cap of 9 must not linger in the record that
    // gives none.
    EXPECT_EQ(read->at("k").cap, std::nullopt);
    EXPECT_EQ(without_position(outcome(parse_json<Samples>("[]"))),
              "invalid type: sequence, expected a map");
}

}  // namespace
}  // namespace quilora::test

/*
 * Tests how listed members of plain structs are turned into JSON text and back. Writing is
 * compared with fixed texts and with the library's own dump of the same values. Reading fills an
 * object that already has its defaults, so what the text leaves out stays, lists grow and maps
 * merge; a failed read returns false with an error that names the path to the value. The later
 * tests cover the pieces beneath: the nesting limit, integer ranges and date-time texts.
 */
#include "engine/json/json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::json {
namespace {
using namespace std::chrono;

// The gap in the values shows that the number itself is written, 3 for Shop, and not its position.
enum class Kind { Farm = 0, Shop = 3 };

// A converter of our own: whole days since the epoch, as a number.
struct DayNumber {
    static Value ToJson(const local_seconds& t) { return floor<days>(t).time_since_epoch().count(); }
    static void FromJson(const Value& in, local_seconds& t) {
        // The error thrown here becomes the message of the failed read, with the member's name put
        // before it: "founded: expected a day number".
        if (!in.is_number_integer()) throw Error("expected a day number");
        t = local_days{days{in.get<int>()}};
    }
};

// The defaults differ from zero and empty text, so a test can tell a member that was left alone
// from one that was cleared.
struct Slot {
    int id = 0;
    std::string name = "empty";
    JSON_MEMBERS(Slot, id, name)
};

struct Village {
    int level = 1;
    float rate = 0.1f;
    Kind kind = Kind::Shop;
    // A list that is not empty from the start: reading appends to it, so a read of [8,9] gives 7,
    // 8, 9.
    std::vector<int> ids{7};
    std::map<std::string, int> counts{{"a", 1}, {"b", 2}};
    std::unordered_map<int, Slot> slots;
    std::map<Kind, bool> unlocked;
    Slot main{1, "committee"};
    std::optional<int> pending;
    std::unique_ptr<Slot> spare;
    local_time<milliseconds> stamp{};
    local_seconds founded{};
    bool open = false;
    // Missing from JSON_MEMBERS below, so it is neither written nor changed by reading.
    std::string cache = "not saved";

    JSON_MEMBERS(Village, level, rate, kind, ids, counts, slots, unlocked, main, pending, spare, stamp, founded, open)
    JSON_CONVERT(founded, DayNumber)
};

struct Base {
    int baseValue = 5;
};
// An inherited member goes into the text because it is listed here by name, and it comes first
// because it is listed first.
struct Derived : Base {
    int own = 6;
    JSON_MEMBERS(Derived, baseValue, own)
};

TEST(Json, WritesListedMembersCompactlyInOrder) {
    Village v;
    v.ids = {1, 2};
    v.slots[4] = Slot{4, "farm"};
    v.unlocked[Kind::Shop] = true;
    v.pending = 3;
    v.stamp = local_days{2024y / 3 / 7} + 9h + 5min + 3s + 42ms;
    v.founded = local_days{days{19000}};
    // Keys that are numbers or enums become texts, "4" and "3", as JSON allows no other keys. An
    // unset pointer is written as null instead of being left out, and the milliseconds keep their
    // leading zero: 42 gives .042.
    EXPECT_EQ(
        Write(v),
        R"({"level":1,"rate":0.1,"kind":3,"ids":[1,2],"counts":{"a":1,"b":2},"slots":{"4":{"id":4,"name":"farm"}},)"
        R"("unlocked":{"3":true},"main":{"id":1,"name":"committee"},"pending":3,"spare":null,)"
        R"("stamp":"2024-03-07T09:05:03.042","founded":19000,"open":false})");
    EXPECT_EQ(Write(Derived{}), R"({"baseValue":5,"own":6})");
    EXPECT_EQ(Dump(ToValue(v)), Write(v));  // the tree and the direct text agree
}

TEST(Json, TextsAndNumbersAreWrittenAsTheLibraryWould) {
    struct Mixed {
        // The last two are not valid UTF-8: two stray bytes, and a three-byte character cut off
        // after its second byte.
        std::vector<std::string> texts{"plain", "引号\"和\\", "tab\tnew\nline\x01", "bad\xff\xfe", "\xe4\xb8"};
        std::vector<double> numbers{
            0.0, -0.0, 5.0, 1.5, 1e-7, 123456789012345.0, 1e300, -2.25e-5, 0.00123, 0.000123, 999999999999999.0};
        // Floats are written in their own shortest form: 0.1f gives 0.1, where widening it to a
        // double first would give 0.10000000149011612.
        std::vector<float> floats{0.1f, 1234.56f, 3.0f};
        JSON_MEMBERS(Mixed, texts, numbers, floats)
    };
    Mixed m;
    EXPECT_EQ(Write(m), Dump(ToValue(m)));
    EXPECT_NE(Write(m).find(R"("引号\"和\\")"), std::string::npos);
    EXPECT_NE(Write(m).find("[0.1,1234.56,3.0]"), std::string::npos);
    auto back = Read<Mixed>(Write(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->numbers.size(), 22u);  // appended to the constructor's eleven
    // The constructor's eleven come first, so the numbers that were read start at index 11.
    EXPECT_EQ(std::vector<double>(back->numbers.begin() + 11, back->numbers.end()), m.numbers);
}

TEST(Json, ReadFillsTheConstructedObjectInPlace) {
    Village v;
    // Besides the members it sets, the text has a member nobody listed, which is skipped with all
    // that is nested in it.
    ASSERT_TRUE(Populate(R"({"level":4,"ids":[8,9],"counts":{"b":5,"c":6},"main":{"name":"hall"},)"
                         R"("spare":{"id":2},"pending":null,"unknown":{"deep":[1]},"kind":0,)"
                         R"("stamp":"2024-03-07T09:05:03","founded":19001})",
                         v));
    EXPECT_EQ(v.level, 4);
    EXPECT_FLOAT_EQ(v.rate, 0.1f);                                                    // missing: keeps its default
    EXPECT_EQ(v.ids, (std::vector<int>{7, 8, 9}));                                    // list: appended
    EXPECT_EQ(v.counts, (std::map<std::string, int>{{"a", 1}, {"b", 5}, {"c", 6}}));  // map: merged
    EXPECT_EQ(v.main.id, 1);                                                          // nested: filled in place
    EXPECT_EQ(v.main.name, "hall");
    ASSERT_TRUE(v.spare);
    EXPECT_EQ(v.spare->id, 2);
    EXPECT_EQ(v.spare->name, "empty");
    EXPECT_FALSE(v.pending);
    EXPECT_EQ(v.kind, Kind::Farm);
    EXPECT_EQ(v.stamp, local_days{2024y / 3 / 7} + 9h + 5min + 3s);
    EXPECT_EQ(v.founded, local_days{days{19001}});
    EXPECT_EQ(v.cache, "not saved");

    // A null stands for a member that was never set.
    ASSERT_TRUE(Populate(R"({"ids":null,"counts":null,"main":null,"spare":null})", v));
    // A null does not keep what is there, as a missing member does: the three numbers gathered in
    // ids so far are gone.
    EXPECT_TRUE(v.ids.empty());
    EXPECT_TRUE(v.counts.empty());
    // A nested object goes back to the defaults of Slot, not to the "committee" that Village gives
    // it.
    EXPECT_EQ(v.main.name, "empty");
    EXPECT_FALSE(v.spare);
    Slot s;
    ASSERT_TRUE(Populate(R"({"name":null})", s));
    // A null text becomes empty, not the default "empty".
    EXPECT_EQ(s.name, "");
    // A plain integer has no empty state to stand for null, so the read fails.
    EXPECT_FALSE(Populate(R"({"id":null})", s));
}

TEST(Json, WriteThenReadGivesTheSameDocument) {
    Village v;
    v.level = 9;
    v.slots[1] = Slot{1, "田地"};
    v.unlocked[Kind::Farm] = true;
    v.spare = std::make_unique<Slot>(Slot{3, "x"});
    // The first day of year 1 needs the year padded to four digits, 0001, to be read again.
    v.stamp = local_days{1y / 1 / 1};
    std::string text = Write(v);
    auto back = Read<Village>(text);
    ASSERT_TRUE(back);
    back->ids = v.ids;  // the constructor's entry was appended to once more
    // Village has no comparison of its own, so the two are compared by the text they give.
    EXPECT_EQ(Write(*back), text);
}

TEST(Json, FailuresNameWhatWentWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The path in the message follows the nesting: ids[1] for a place in a list, slots.2.name for
    // a member below a map key. An error in the outermost value has no path. 99999999999 is beyond
    // a 32-bit int and is refused, not cut down.
    const Case cases[] = {
        {R"({"level":)", "parse error"},
        {R"({"level":1)", "parse error"},
        {"", "parse error"},
        {R"({"level":"4"})", "level: expected an integer, found a string"},
        {R"({"level":4.5})", "level: number 4.5 is out of range"},
        {R"({"level":99999999999})", "level: number 99999999999 is out of range"},
        {R"({"ids":[1,"x"]})", "ids[1]: expected an integer"},
        {R"({"slots":{"k":{"id":1}}})", "slots.k: key \"k\" is not a number"},
        {R"({"slots":{"2":{"name":5}}})", "slots.2.name: expected a string, found a number"},
        {R"({"open":1})", "open: expected true or false"},
        {R"({"stamp":"2024-02-30T00:00:00"})", "stamp: \"2024-02-30T00:00:00\" is not a date-time"},
        {R"({"founded":"x"})", "founded: expected a day number"},
        {R"([1,2])", "expected an object, found a list"},
    };
    for (const auto& c : cases) {
        // A new object for each case, so nothing that one failed read has already filled in can
        // reach the next.
        Village v;
        std::string error;
        EXPECT_FALSE(Populate(c.text, v, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(Json, IntegersAcceptWholeFloatsAndRangeChecks) {
    struct Small {
        std::uint8_t u = 0;
        std::int16_t s = 0;
        JSON_MEMBERS(Small, u, s)
    };
    Small v;
    // 255 is the largest value of the unsigned byte, and -3.0 is taken as an integer because it
    // has no fraction; 4.5 above was refused.
    ASSERT_TRUE(Populate(R"({"u":255,"s":-3.0})", v));
    EXPECT_EQ(v.u, 255);
    EXPECT_EQ(v.s, -3);
    // One past the limit must fail instead of wrapping to 0, and -1 instead of wrapping to 255.
    EXPECT_FALSE(Populate(R"({"u":256})", v));
    EXPECT_FALSE(Populate(R"({"u":-1})", v));
}

TEST(Json, TextsNestedDeeperThanTheLimitAreRefusedBeforeParsing) {
    // Builds the openings first and then as many closings. The object case has no innermost value
    // that way, so it puts a 1 in the middle, after 65 openings of five characters each; depth is
    // then the one reason left to refuse it.
    auto nested = [](int depth, const char* open, const char* close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    // The limit itself still parses and one level more does not. The last text has an escaped
    // quote, which must not be taken for the end of the string.
    struct Case {
        std::string text;
        bool parses;
    } cases[] = {
        {nested(kMaxDepth, "[", "]"), true},
        {nested(kMaxDepth + 1, "[", "]"), false},
        {nested(kMaxDepth + 1, "{\"a\":", "}").replace((kMaxDepth + 1) * 5, 0, "1"), false},
        {"{\"data\":" + nested(100000, "[", "]") + "}", false},
        // Brackets inside texts are not nesting.
        {"[\"" + std::string(1000, '[') + "\\\"{\"]", true},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Parse(c.text, &error).has_value(), c.parses) << c.text.substr(0, 80);
        // The same limit through the other entry, which tells a refusal by a discarded value
        // instead of an empty optional.
        EXPECT_EQ(ParsePlain(c.text).is_discarded(), !c.parses) << c.text.substr(0, 80);
        if (!c.parses) {
            EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
        }
    }
}

TEST(Json, IntegersOfParsedValuesAreRangeCheckedAsSignedAndUnsigned) {
    struct Case {
        // 2147483648 is one more than the largest int, so it fits the 64-bit type alone. 3.0 is
        // refused here, although reading a member accepts a whole float.
        const char* text;
        std::optional<std::int64_t> asInt64;
        std::optional<int> asInt;
    } cases[] = {
        {"18446744073709551615", std::nullopt, std::nullopt},  // 2^64-1 must not wrap to -1
        {"9223372036854775807", INT64_MAX, std::nullopt},
        {"-9223372036854775808", INT64_MIN, std::nullopt},
        {"2147483648", 2147483648LL, std::nullopt},
        {"-1", -1, -1},
        {"3.0", std::nullopt, std::nullopt},
        {"\"3\"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto v = ParsePlain(c.text);
        EXPECT_EQ(IntegerIn<std::int64_t>(v), c.asInt64) << c.text;
        EXPECT_EQ(IntegerIn<int>(v), c.asInt) << c.text;
    }
}

TEST(Json, DateTimeTextForms) {
    auto t = local_days{2024y / 3 / 7} + 9h + 5min + 3s;
    EXPECT_EQ(FormatDateTime(t, DateTimeStyle::Spaced), "2024-03-07 09:05:03");
    // The spaced form has no fraction: 420 ms are dropped, not rounded.
    EXPECT_EQ(FormatDateTime(t + 420ms, DateTimeStyle::Spaced), "2024-03-07 09:05:03");
    // Zeros at the end of the fraction are cut, so 420 ms is written as .42.
    EXPECT_EQ(FormatDateTime(t + 420ms, DateTimeStyle::Iso), "2024-03-07T09:05:03.42");
    EXPECT_EQ(FormatDateTime(local_days{1y / 1 / 1}, DateTimeStyle::Spaced), "0001-01-01 00:00:00");

    EXPECT_EQ(ParseDateTime("2024-03-07 09:05:03", DateTimeStyle::Spaced), t);
    EXPECT_EQ(ParseDateTime("2024-03-07T09:05:03.5", DateTimeStyle::Iso), t + 500ms);
    EXPECT_EQ(ParseDateTime("2024-02-29 23:59:59", DateTimeStyle::Spaced),
              local_days{2024y / 2 / 29} + 23h + 59min + 59s);
    // Each breaks one rule of the spaced form: the T, a fraction, a 29 February outside a leap
    // year, month 13, hour 24, minute 60, missing leading zeros, no text at all, and a letter
    // among the digits.
    for (const char* bad :
         {"2024-03-07T09:05:03", "2024-03-07 09:05:03.1", "2023-02-29 00:00:00", "2024-13-01 00:00:00",
          "2024-03-07 24:00:00", "2024-03-07 09:60:00", "2024-3-7 9:05:03", "", "2024-03-07 09:05:0x"})
        EXPECT_FALSE(ParseDateTime(bad, DateTimeStyle::Spaced)) << bad;
    // Nor does the ISO form take a space for the T: the caller has to name the style, and it is
    // not guessed from the text.
    EXPECT_FALSE(ParseDateTime("2024-03-07 09:05:03", DateTimeStyle::Iso));
}

}  // namespace
}  // namespace engine::json

#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

namespace records {

// Written as its number, so Mine appears as 1; renumbering the values would change what existing
// text means.
enum class Mode { Base = 0, Mine = 1 };

// The defaults of a and b are not zero, so a kept default can be told from a member that was
// zeroed.
struct Inner {
    int a = 1;
    float b = 0.5f;
    std::vector<int> list;
};
// Each listed name doubles as the JSON key; a member left out of the list would be neither written
// nor read.
DEEPISLE_RECORD(Inner, a, b, list)

struct Outer {
    std::string name = "miner";
    bool on = true;
    std::int64_t big = 0;
    double ratio = 0.25;
    Mode mode = Mode::Base;
    Inner inner;
    std::vector<Inner> items;
    std::vector<std::string> tags;
    // Written as an object with x, y and z keys, not as an array.
    glm::vec3 position{0.0f};
    // While empty, the key is left out of the text altogether instead of being written as null.
    std::optional<int> extra;
};
DEEPISLE_RECORD(Outer, name, on, big, ratio, mode, inner, items, tags, position, extra)

// A record whose JSON names differ from its members.
struct Renamed {
    int levelIndex = 0;
    float speed = 1.0f;
    // Pairs each JSON name with a pointer to its member. The position in the tuple sets the order
    // of writing, not of reading.
    static auto Fields() {
        return std::make_tuple(engine::json::MakeField("indexLevel", &Renamed::levelIndex),
                               engine::json::MakeField("Speed", &Renamed::speed));
    }
};

struct Numbers {
    // Has to stay the first member: the shortest-digits test cuts the text at the first comma to
    // isolate it.
    float f = 0.0f;
    double d = 0.0;
    std::int32_t i32 = 0;
    std::vector<float> fs;
};
DEEPISLE_RECORD(Numbers, f, d, i32, fs)

// Save records run to dozens of members; the field-list macro must take them all.
struct Wide {
    // Each default equals its index, so a dropped or swapped member shows up in the text.
    int m0 = 0;
    int m1 = 1;
    int m2 = 2;
    int m3 = 3;
    int m4 = 4;
    int m5 = 5;
    int m6 = 6;
    int m7 = 7;
    int m8 = 8;
    int m9 = 9;
    int m10 = 10;
    int m11 = 11;
    int m12 = 12;
    int m13 = 13;
    int m14 = 14;
    int m15 = 15;
    int m16 = 16;
    int m17 = 17;
    int m18 = 18;
    int m19 = 19;
    int m20 = 20;
    int m21 = 21;
    int m22 = 22;
    int m23 = 23;
    int m24 = 24;
    int m25 = 25;
    int m26 = 26;
    int m27 = 27;
    int m28 = 28;
    int m29 = 29;
    int m30 = 30;
    int m31 = 31;
    int m32 = 32;
    int m33 = 33;
    int m34 = 34;
    int m35 = 35;
    int m36 = 36;
    int m37 = 37;
    int m38 = 38;
    int m39 = 39;
    int m40 = 40;
    int m41 = 41;
    int m42 = 42;
    int m43 = 43;
    int m44 = 44;
    int m45 = 45;
    int m46 = 46;
    int m47 = 47;
    int m48 = 48;
    int m49 = 49;
    int m50 = 50;
    int m51 = 51;
    int m52 = 52;
    int m53 = 53;
    int m54 = 54;
    int m55 = 55;
    int m56 = 56;
    int m57 = 57;
    int m58 = 58;
    int m59 = 59;
    int m60 = 60;
    int m61 = 61;
    int m62 = 62;
    int m63 = 63;
    int m64 = 64;
    int m65 = 65;
    int m66 = 66;
    int m67 = 67;
    int m68 = 68;
    int m69 = 69;
};
DEEPISLE_RECORD(Wide, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
                m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41,
                m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62,
                m63, m64, m65, m66, m67, m68, m69)

}  // namespace records

namespace {

using engine::json::FromJson;
using engine::json::FromText;
using engine::json::Json;
using engine::json::ToJson;
using engine::json::ToText;
using records::Inner;
using records::Mode;
using records::Numbers;
using records::Outer;

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(JsonRecord, WritesCompactTextInDeclarationOrder) {
    Outer outer;
    outer.big = 9007199254740993LL;  // not representable as double: must stay an integer
    outer.mode = Mode::Mine;
    outer.inner.list = {3, 2, 1};
    outer.items = {Inner{}, Inner{7, 0.1f, {}}};
    outer.tags = {"a", "金"};
    outer.position = {1.5f, -2.0f, 0.1f};
    EXPECT_EQ(ToText(outer), R"({"name":"miner","on":true,"big":9007199254740993,"ratio":0.25,"mode":1,)"
                             R"("inner":{"a":1,"b":0.5,"list":[3,2,1]},"items":[{"a":1,"b":0.5,"list":[]},)"
                             R"({"a":7,"b":0.1,"list":[]}],"tags":["a","金"],"position":{"x":1.5,"y":-2.0,"z":0.1}})");

    outer.extra = 4;
    EXPECT_NE(ToText(outer).find(R"(,"extra":4})"), std::string::npos);
}

TEST(JsonRecord, RenamedFieldsUseTheirJsonNames) {
    records::Renamed r;
    r.levelIndex = 3;
    EXPECT_EQ(ToText(r), R"({"indexLevel":3,"Speed":1.0})");
    records::Renamed back;
    // The keys come in the opposite order to Fields, which shows that reading goes by name and not
    // by position.
    ASSERT_TRUE(FromText(R"({"Speed":2.5,"indexLevel":9})", back));
    EXPECT_EQ(back.levelIndex, 9);
    EXPECT_EQ(back.speed, 2.5f);
}

TEST(JsonRecord, RoundTripsEveryMemberKind) {
    Outer outer;
    // Holds non-ASCII letters, quotes and a newline, so both the escaping and its reversal are
    // exercised.
    outer.name = "Ünïcødé \"quoted\"\n";
    outer.on = false;
    // The smallest int64 has no positive counterpart, so a reader that parsed the digits first and
    // then negated them would overflow.
    outer.big = std::numeric_limits<std::int64_t>::min();
    outer.ratio = 1.0 / 3.0;
    outer.mode = Mode::Mine;
    outer.inner = {-5, 1e-7f, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    outer.items = {{1, 2.0f, {1}}, {2, 3.0f, {}}, {3, 4.0f, {5, 6}}};
    outer.tags = {"", "x"};
    outer.position = {0.1f, 0.2f, 0.3f};
    outer.extra = -1;

    // The streaming text writer and the document writer agree to the byte.
    EXPECT_EQ(ToText(outer), engine::json::Dump(ToJson(outer)));
    // Compared again without extra, since both writers have to leave out the empty key in the same
    // way.
    Outer noExtra = outer;
    noExtra.extra.reset();
    EXPECT_EQ(ToText(noExtra), engine::json::Dump(ToJson(noExtra)));

    // The defaults here differ from outer in every member, so a member that was not read cannot
    // match by chance.
    Outer back;
    back.extra.reset();
    std::string error;
    ASSERT_TRUE(FromText(ToText(outer), back, &error)) << error;
    EXPECT_EQ(back.name, outer.name);
    EXPECT_EQ(back.on, outer.on);
    EXPECT_EQ(back.big, outer.big);
    EXPECT_EQ(Bits(back.ratio), Bits(outer.ratio));
    EXPECT_EQ(back.mode, outer.mode);
    EXPECT_EQ(back.inner.a, -5);
    EXPECT_EQ(Bits(back.inner.b), Bits(1e-7f));
    EXPECT_EQ(back.inner.list, outer.inner.list);
    // Stops the test on a wrong size, because items[2] is indexed next.
    ASSERT_EQ(back.items.size(), 3u);
    EXPECT_EQ(back.items[2].a, 3);
    EXPECT_EQ(back.items[2].list, (std::vector<int>{5, 6}));
    EXPECT_EQ(back.tags, outer.tags);
    EXPECT_EQ(back.position, outer.position);
    EXPECT_EQ(back.extra, -1);
}

TEST(JsonRecord, FloatsWriteShortestAndReadBackBitEqual) {
    struct Case {
        float value;
        const char* text;
    };
    // The literal 16777217.0f is 2^24 + 1, which a float cannot hold, so it is already 16777216
    // before writing. 1.4e-45f is the smallest subnormal, for which a single digit is enough.
    // -0.0f has to keep its sign.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {3.4e38f, "3.4e+38"},
        {FLT_MAX, "3.4028235e+38"},
        {-0.0f, "-0.0"},
        {1.0f / 3.0f, "0.33333334"},
        {16777217.0f, "16777216.0"},
        {1.4e-45f, "1e-45"},
        {FLT_MIN, "1.1754944e-38"},
        {123.456f, "123.456"},
    };
    for (const Case& c : cases) {
        Numbers n;
        n.f = c.value;
        const std::string text = ToText(n);
        EXPECT_EQ(text.substr(0, text.find(',')), std::string(R"({"f":)") + c.text) << c.text;
        Numbers back;
        // None of the cases is 42, so a read that skipped f would be noticed.
        back.f = 42.0f;
        ASSERT_TRUE(FromText(text, back)) << text;
        EXPECT_EQ(Bits(back.f), Bits(c.value)) << text;
    }
}

TEST(JsonRecord, TheOneFloatWhoseShortestDigitsMisleadADoubleStillReadsBack) {
    // 7.038531e-26f is the only finite float whose shortest digits, read as a double and narrowed,
    // land on its neighbour (found by checking all 2^31 of them); it is written longer instead.
    const float tricky = std::bit_cast<float>(0x15ae43fdu);
    Numbers n;
    n.f = tricky;
    Numbers back;
    ASSERT_TRUE(FromText(ToText(n), back));
    EXPECT_EQ(Bits(back.f), Bits(tricky)) << ToText(n);
    // These 16 digits place the double close enough to the float that narrowing gives the same
    // float back.
    EXPECT_NE(ToText(n).find("7.038530691851209e-26"), std::string::npos) << ToText(n);
}

TEST(JsonRecord, EveryFloatOfASweepReadsBackBitEqual) {
    // A stride through all finite float bit patterns, both signs, normal and subnormal.
    std::vector<float> values;
    // 0x7f800000 is the pattern of infinity, so every pattern below it is finite. The step is
    // 106895, which gives 20012 patterns and, with both signs, 40024 values, starting with 0.0 and
    // -0.0.
    for (std::uint64_t bits = 0; bits < 0x7f800000u; bits += 0x7f800000u / 20011u) {
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        values.push_back(-std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    Numbers n;
    n.fs = values;
    Numbers back;
    ASSERT_TRUE(FromText(ToText(n), back));
    ASSERT_EQ(back.fs.size(), values.size());
    // ASSERT ends the test at the first mismatch, where EXPECT could print thousands of failures.
    for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(Bits(back.fs[i]), Bits(values[i])) << values[i];
}

TEST(JsonRecord, DoublesReadBackBitEqual) {
    const double cases[] = {0.1, 1.0 / 3.0, 1e-300, DBL_MAX, DBL_MIN, 5e-324, -0.0, 123456789.123456789, 2.0 / 7.0};
    for (double value : cases) {
        Numbers n;
        n.d = value;
        Numbers back;
        ASSERT_TRUE(FromText(ToText(n), back));
        EXPECT_EQ(Bits(back.d), Bits(value)) << ToText(n);
    }
}

TEST(JsonRecord, NonFiniteNumbersAreWrittenAsZeroNeverNull) {
    // Created before the write so that it is in place when the warnings are logged.
    engine::LogCapture log;
    Numbers n;
    // JSON has no notation for NaN or infinity, so each one is replaced by 0.0 and a warning names
    // the place.
    n.f = std::numeric_limits<float>::quiet_NaN();
    n.d = -std::numeric_limits<double>::infinity();
    n.fs = {std::numeric_limits<float>::infinity(), 2.0f};
    const std::string text = ToText(n);
    EXPECT_EQ(text, R"({"f":0.0,"d":0.0,"i32":0,"fs":[0.0,2.0]})");
    // The path includes the index, so the bad element of an array can be found; the finite 2.0
    // beside it is written normally.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'fs[0]'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'d'"));
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownAreIgnored) {
    Outer back;
    // One element is put in first, so that a missing items key can be told from one read as an
    // empty array.
    back.items = {Inner{}};
    // The unknown key holds a nested array with an object and a null, so the reader has to skip a
    // whole subtree and still find the members after it.
    ASSERT_TRUE(FromText(R"({"zzz":[1,2,{"q":null}],"inner":{"a":9,"nope":true},"on":false})", back));
    EXPECT_EQ(back.name, "miner");
    EXPECT_FALSE(back.on);
    EXPECT_EQ(back.inner.a, 9);
    EXPECT_EQ(back.inner.b, 0.5f);
    EXPECT_EQ(back.items.size(), 1u);
    EXPECT_DOUBLE_EQ(back.ratio, 0.25);
}

TEST(JsonRecord, WrongTypedMembersKeepDefaultsAndTheRestIsRead) {
    struct Case {
        const char* text;
        const char* warnedAt;
    };
    // Each row breaks one value and puts big after it, to show that reading goes on. The numbers
    // sit at range limits: 4294967296 is 2^32 and would wrap to 0 in 32 bits, 2147483648.0 is one
    // past the largest int, and 1e39 exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"name":5,"big":7})", "'name'"},
        {R"({"on":1,"big":7})", "'on'"},
        {R"({"inner":{"a":"x"},"big":7})", "'inner.a'"},
        {R"({"inner":{"a":1.5},"big":7})", "'inner.a'"},
        {R"({"inner":{"a":4294967296},"big":7})", "'inner.a'"},
        {R"({"inner":{"a":1e30},"big":7})", "'inner.a'"},
        {R"({"inner":{"a":2147483648.0},"big":7})", "'inner.a'"},
        {R"({"inner":{"list":[1,"two",3]},"big":7})", "'inner.list[1]'"},
        {R"({"items":{"a":1},"big":7})", "'items'"},
        {R"({"mode":null,"big":7})", "'mode'"},
        {R"({"ratio":"0.5","big":7})", "'ratio'"},
        {R"({"position":{"x":"1","y":2},"big":7})", "'position.x'"},
        {R"({"inner":{"b":1e39},"big":7})", "'inner.b'"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so a warning from an earlier row cannot satisfy the check.
        engine::LogCapture log;
        Outer back;
        back.inner.list = {8};
        ASSERT_TRUE(FromText(c.text, back)) << c.text;
        EXPECT_EQ(back.big, 7) << c.text;
        EXPECT_EQ(back.name, "miner") << c.text;
        EXPECT_TRUE(back.on) << c.text;
        EXPECT_EQ(back.inner.a, 1) << c.text;
        EXPECT_EQ(back.inner.b, 0.5f) << c.text;
        // One bad element rejects the whole list: [1,"two",3] leaves {8} in place and does not
        // become {1, 3}.
        EXPECT_EQ(back.inner.list, std::vector<int>{8}) << c.text;
        EXPECT_TRUE(back.items.empty()) << c.text;
        EXPECT_EQ(back.mode, Mode::Base) << c.text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warnedAt)) << c.text;
    }
    Outer whole;
    // A vector is read component by component, so the string in y does not stop x from being
    // taken.
    ASSERT_TRUE(FromText(R"({"inner":{"a":3.0},"position":{"x":1,"y":"2"}})", whole));
    EXPECT_EQ(whole.inner.a, 3);  // a whole number written with a point is still that integer
    EXPECT_EQ(whole.position.x, 1.0f);
}

TEST(JsonRecord, WarningsOfOneReadAreCapped) {
    engine::LogCapture log;
    std::string text = "[";
    // Each of the 50 elements has one bad member and so earns one warning.
    for (int i = 0; i < 50; ++i) text += std::string(i ? "," : "") + R"({"a":"bad"})";
    text += "]";
    std::vector<Inner> items;
    ASSERT_TRUE(FromText(text, items));
    // A bad member does not drop its element; it stays in the list with the default for a.
    EXPECT_EQ(items.size(), 50u);
    // Five warnings are logged one by one and the other 50 - 5 = 45 are summed up in one line,
    // which makes 6.
    EXPECT_LE(log.Lines().size(), 6u);
    EXPECT_TRUE(log.Contains("45 more warnings"));
}

TEST(JsonRecord, WideRecordsKeepEveryMemberInOrder) {
    records::Wide wide;
    const std::string text = ToText(wide);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(R"({"m0":0,"m1":1,)", 0), 0u);
    EXPECT_NE(text.find(R"(,"m68":68,"m69":69})"), std::string::npos);
    records::Wide back;
    // The default of m69 equals the written value, so it is cleared first; otherwise the check
    // would pass even if nothing had been read.
    back.m69 = 0;
    ASSERT_TRUE(FromText(text, back));
    EXPECT_EQ(back.m69, 69);
}

TEST(JsonRecord, MalformedTextReportsFailureWithoutThrowing) {
    // Some of these texts begin with a complete "a":1 and break only later. Since a must still be
    // 77, nothing may be stored before the whole text has parsed.
    const char* cases[] = {"", "{", R"({"a":})", "[1,2", R"({"a":1}})", "nul", "\xff\xfe", R"({"a":1,})"};
    for (const char* text : cases) {
        Inner inner;
        inner.a = 77;
        std::string error;
        // Starts as true so that the check below passes only if the call really returned false.
        bool ok = true;
        EXPECT_NO_THROW(ok = FromText(text, inner, &error)) << text;
        EXPECT_FALSE(ok) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(inner.a, 77) << text;
    }
}

TEST(JsonRecord, WrongTopLevelKindFailsAndLeavesTheRecord) {
    // These texts are all valid JSON, so the failure comes from the kind of the top-level value
    // and not from the parser.
    for (const char* text : {"[]", "3", R"("text")", "null", "true"}) {
        Inner inner;
        inner.a = 77;
        std::string error;
        EXPECT_FALSE(FromText(text, inner, &error)) << text;
        EXPECT_NE(error.find("expected an object"), std::string::npos) << error;
        EXPECT_EQ(inner.a, 77);
    }
}

TEST(JsonRecord, ArraysOfRecordsAtTopLevelAndInvalidUtf8DoesNotThrow) {
    std::vector<Inner> items = {{1, 0.1f, {1}}, {2, 0.2f, {}}};
    EXPECT_EQ(ToText(items), R"([{"a":1,"b":0.1,"list":[1]},{"a":2,"b":0.2,"list":[]}])");
    std::vector<Inner> back;
    ASSERT_TRUE(FromText(ToText(items), back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(Bits(back[1].b), Bits(0.2f));

    Outer bad;
    // The byte 0xff cannot occur in valid UTF-8, and the JSON library's dump throws on such text
    // by default. Only the part before the bad byte is compared, which leaves its replacement
    // open.
    bad.name = "ok\xff";
    std::string text;
    EXPECT_NO_THROW(text = ToText(bad));
    EXPECT_EQ(text.rfind(R"({"name":"ok)", 0), 0u);
}

TEST(JsonRecord, MessagesBuiltByHandUseTheSameNumberForms) {
    // The keys z, a and m are expected in the order they were added, so the document type must not
    // sort them.
    Json message = Json::object();
    message["z"] = engine::json::FloatNumber(0.1f);
    message["a"] = engine::json::DoubleNumber(std::nan(""));
    message["m"] = ToJson(Inner{});
    EXPECT_EQ(engine::json::Dump(message), R"({"z":0.1,"a":0.0,"m":{"a":1,"b":0.5,"list":[]}})");

    Inner inner;
    ASSERT_TRUE(FromJson(message["m"], inner));
    EXPECT_EQ(inner.b, 0.5f);
}

TEST(JsonRecord, ReadFileParsesOrReportsWhy) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("deepisle_json_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // Each stream is a temporary, destroyed at the end of its statement, so the file is
        // flushed and closed before it is read.
        std::ofstream(dir / "good.json") << R"({"a":5,"b":0.1,"list":[4]})";
        std::ofstream(dir / "bad.json") << R"({"a":5,)";
    }
    Json json;
    std::string error;
    ASSERT_TRUE(engine::json::ReadFile(dir / "good.json", json, &error)) << error;
    Inner inner;
    ASSERT_TRUE(FromJson(json, inner));
    EXPECT_EQ(inner.list, std::vector<int>{4});

    EXPECT_FALSE(engine::json::ReadFile(dir / "bad.json", json, &error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_FALSE(engine::json::ReadFile(dir / "missing.json", json, &error));
    // The error string is reused from the previous call, so finding the new file name shows that
    // it was replaced.
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace

// Whole-number arrays are written in chunks and small numbers from a table: the edges of both.
TEST(JsonRecord, WholeNumberArraysMatchTheDocumentWriterAtEveryEdge) {
    records::Inner inner;
    inner.list = {0, 9, 10, 99, 100, 999, 1000, 1001, -1, -999, -1000, std::numeric_limits<int>::min()};
    EXPECT_EQ(ToText(inner), engine::json::Dump(ToJson(inner)));
    for (int n = 0; n < 3000; ++n) inner.list.push_back(n * 37 - 20000);  // past one chunk, many times
    EXPECT_EQ(ToText(inner), engine::json::Dump(ToJson(inner)));
    EXPECT_EQ(ToText(inner, 100000), ToText(inner));
}

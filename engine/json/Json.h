// JSON records and messages over nlohmann::ordered_json: compact text, members in declaration order,
// floats that read back bit-equal, never `null`. Stateless free functions; any thread may call them.
// Nothing here throws: parse and type failures come back as false plus an error text.
#pragma once

#include "engine/json/Record.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::json {

using Json = nlohmann::ordered_json;

// A float as a JSON number in the float's own shortest form (0.1f is written 0.1), reading back
// bit-equal. NaN and infinity have no JSON form: they are written as 0 (the caller logs).
Json FloatNumber(float value);
// Same for double; nlohmann already writes the shortest round-trip digits.
Json DoubleNumber(double value);

// Compact text (no white space). Invalid UTF-8 in strings is replaced rather than thrown on.
std::string Dump(const Json& json);
// Parses text; false and `error` (if given) on malformed input. `out` is untouched on failure.
bool Parse(std::string_view text, Json& out, std::string* error = nullptr);
// Parse for outside data (web answers, host messages): text longer than `maxBytes` or nested
// deeper than `maxDepth` is refused before any parsing, so nothing recursive ever sees it (copying,
// comparing and dumping a document all recurse once per level).
bool ParseBounded(std::string_view text, Json& out, size_t maxBytes, int maxDepth, std::string* error = nullptr);
// The deepest nesting of arrays and objects in JSON text, counted without recursion; brackets inside
// strings do not count. Stops counting once past `stopAbove`.
int NestingDepth(std::string_view text, int stopAbove);
// Reads and parses a whole file; false and `error` on a missing, unreadable or malformed file.
bool ReadFile(const std::filesystem::path& path, Json& out, std::string* error = nullptr);

namespace detail {

// Where in a record a value sits, for warnings; built on the stack and only turned into text when
// something is wrong.
struct Path {
    const Path* parent = nullptr;
    std::string_view key;
    size_t index = 0;
    bool isIndex = false;

    std::string ToString() const;
};

// Collects the warnings of one read or write and caps how many reach the log, so one bad array of
// a thousand entries costs a few lines.
class Context {
public:
    explicit Context(std::string_view action) : action_(action) {}
    // With a sink every member problem goes there, as "path: what", instead of to the log.
    Context(std::string_view action, std::vector<std::string>* sink) : action_(action), sink_(sink) {}
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // A problem with the value as a whole (no path) is not logged: it becomes the caller's error.
    void Warn(const Path* path, std::string_view what);
    int Warnings() const { return warnings_; }
    const std::string& TopError() const { return topError_; }

private:
    std::string_view action_;
    std::vector<std::string>* sink_ = nullptr;
    int warnings_ = 0;
    std::string topError_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

std::string_view KindName(const Json& json);
Json WriteFloat(float value, const Path* path, Context& context);
Json WriteDouble(double value, const Path* path, Context& context);
bool ReadFloat(const Json& json, float& out, const Path* path, Context& context);
bool ReadDouble(const Json& json, double& out, const Path* path, Context& context);

template <class I>
bool ReadInteger(const Json& json, I& out, const Path* path, Context& context) {
    if (json.is_number_unsigned()) {
        const auto v = json.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            out = static_cast<I>(v);
            return true;
        }
    } else if (json.is_number_integer()) {
        const auto v = json.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v >= std::numeric_limits<I>::min() && v <= std::numeric_limits<I>::max()) {
                out = static_cast<I>(v);
                return true;
            }
        } else if (v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<I>::max()) {
            out = static_cast<I>(v);
            return true;
        }
    } else if (json.is_number_float()) {
        // Another writer may put a whole number as 3.0; a fraction is a wrong value, not rounded.
        const double v = json.get<double>();
        // The upper bound is max + 1 (a power of two, exact as a double), so the cast below is defined.
        if (v >= static_cast<double>(std::numeric_limits<I>::min()) &&
            v < static_cast<double>(std::numeric_limits<I>::max()) + 1.0 && std::trunc(v) == v) {
            out = static_cast<I>(v);
            return true;
        }
    } else {
        context.Warn(path, "expected an integer, got " + std::string(KindName(json)));
        return false;
    }
    context.Warn(path, "number " + json.dump() + " is not an integer in range");
    return false;
}

template <class T>
Json WriteValue(const T& value, const Path* path, Context& context);
template <class T>
bool ReadValue(const Json& json, T& out, const Path* path, Context& context);

template <class Owner, class Member>
void WriteMember(Json& object, const Owner& record, const Field<Owner, Member>& field, const Path* parent,
                 Context& context) {
    const Path path{parent, field.name};
    const Member& value = record.*(field.member);
    if constexpr (IsOptional<Member>::value) {
        if (!value) return;  // an empty optional is an absent member, never null
        object[std::string(field.name)] = WriteValue(*value, &path, context);
    } else {
        object[std::string(field.name)] = WriteValue(value, &path, context);
    }
}

template <class Owner, class Member>
void ReadMember(const Json& object, Owner& record, const Field<Owner, Member>& field, const Path* parent,
                Context& context) {
    const auto it = object.find(field.name);
    if (it == object.end()) return;  // missing keeps the default
    const Path path{parent, field.name};
    // Decode into a copy so a wrong-typed member (or one bad array element) keeps the whole default.
    Member value = record.*(field.member);
    if (ReadValue(*it, value, &path, context)) record.*(field.member) = std::move(value);
}

template <class V>
Json WriteVecComponents(const V& v, const Path* path, Context& context) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    Json object = Json::object();
    for (int i = 0; i < V::length(); ++i) {
        const Path child{path, kNames[i]};
        object[kNames[i]] = WriteFloat(v[i], &child, context);
    }
    return object;
}

template <class V>
bool ReadVecComponents(const Json& json, V& v, const Path* path, Context& context) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    if (!json.is_object()) {
        context.Warn(path, "expected an object, got " + std::string(KindName(json)));
        return false;
    }
    for (int i = 0; i < V::length(); ++i) {
        const auto it = json.find(kNames[i]);
        if (it == json.end()) continue;
        const Path child{path, kNames[i]};
        float component = v[i];
        if (ReadFloat(*it, component, &child, context)) v[i] = component;
    }
    return true;
}

template <class T>
Json WriteValue(const T& value, const Path* path, Context& context) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value, path, context);
    } else if constexpr (std::is_same_v<T, double>) {
        return WriteDouble(value, path, context);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        return WriteVecComponents(value, path, context);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        // Written x, y, z, w whatever glm's storage order.
        return WriteVecComponents(glm::vec4(value.x, value.y, value.z, value.w), path, context);
    } else if constexpr (IsVector<T>::value) {
        using Element = typename T::value_type;
        if constexpr (std::is_integral_v<Element> && !std::is_same_v<Element, bool>) {
            // Whole-number arrays (shard indexes) are the bulk of a level state: build them in one go.
            typename Json::array_t numbers;
            numbers.reserve(value.size());
            for (const Element v : value) numbers.emplace_back(v);
            return Json(std::move(numbers));
        }
        Json array = Json::array();
        for (size_t i = 0; i < value.size(); ++i) {
            const Path child{path, {}, i, true};
            if constexpr (std::is_same_v<Element, bool>) {
                array.push_back(static_cast<bool>(value[i]));
            } else {
                array.push_back(WriteValue(value[i], &child, context));
            }
        }
        return array;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        std::apply([&](const auto&... fields) { (WriteMember(object, value, fields, path, context), ...); },
                   FieldsOf<T>());
        return object;
    } else {
        static_assert(kUnsupported<T>, "engine::json: this member type has no JSON form");
    }
}

template <class T>
bool ReadValue(const Json& json, T& out, const Path* path, Context& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            context.Warn(path, "expected true or false, got " + std::string(KindName(json)));
            return false;
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(json, raw, path, context)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(json, out, path, context);
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadDouble(json, out, path, context);
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, path, context);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            context.Warn(path, "expected a string, got " + std::string(KindName(json)));
            return false;
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        out = json;
        return true;
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        return ReadVecComponents(json, out, path, context);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        glm::vec4 v(out.x, out.y, out.z, out.w);
        if (!ReadVecComponents(json, v, path, context)) return false;
        out.x = v.x;
        out.y = v.y;
        out.z = v.z;
        out.w = v.w;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type value = out ? *out : typename T::value_type{};
        if (!ReadValue(json, value, path, context)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        using Element = typename T::value_type;
        if (!json.is_array()) {
            context.Warn(path, "expected an array, got " + std::string(KindName(json)));
            return false;
        }
        T values;
        values.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            const Path child{path, {}, i, true};
            Element element{};
            if (!ReadValue(json[i], element, &child, context)) return false;
            values.push_back(std::move(element));
        }
        out = std::move(values);
        return true;
    } else if constexpr (Record<T>) {
        if (!json.is_object()) {
            context.Warn(path, "expected an object, got " + std::string(KindName(json)));
            return false;
        }
        std::apply([&](const auto&... fields) { (ReadMember(json, out, fields, path, context), ...); }, FieldsOf<T>());
        return true;
    } else {
        static_assert(kUnsupported<T>, "engine::json: this member type has no JSON form");
    }
}

void SetError(std::string* error, std::string text);

// Writes text straight from the record, with no document in between; a big level state is mostly
// whole-number arrays, and building and freeing a node per number was most of a save's cost.
// Leaves go through the document writer, so the text is the same as Dump(ToJson(value)).
template <class N>
void AppendInteger(std::string& out, N value) {
    // Straight into the text: a temporary string per number was a good part of a big save's cost.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

template <class T>
struct IsIntegerVector : std::false_type {};
template <class N, class A>
struct IsIntegerVector<std::vector<N, A>> : std::bool_constant<std::is_integral_v<N> && !std::is_same_v<N, bool>> {};

// The text of every number below a thousand with the comma after it, padded to four characters so
// one fixed-size copy writes any of them.
struct SmallNumbers {
    char text[1000][4] = {};
    unsigned char size[1000] = {};
};
constexpr SmallNumbers MakeSmallNumbers() {
    SmallNumbers numbers;
    for (unsigned n = 0; n < 1000; ++n) {
        char* at = numbers.text[n];
        if (n >= 100) *at++ = static_cast<char>('0' + n / 100);
        if (n >= 10) *at++ = static_cast<char>('0' + n / 10 % 10);
        *at++ = static_cast<char>('0' + n % 10);
        *at++ = ',';
        numbers.size[n] = static_cast<unsigned char>(at - numbers.text[n]);
    }
    return numbers;
}
inline constexpr SmallNumbers kSmallNumbers = MakeSmallNumbers();

// A whole-number array in chunks: one append per few thousand characters rather than one per number,
// whose tiny copies were most of a big level state's encoding. Most of a level state's numbers are
// shard and block indexes below a thousand, written from the table.
template <class N>
void AppendIntegers(std::string& out, const std::vector<N>& values) {
    constexpr size_t kWidest = std::numeric_limits<N>::digits10 + 3;  // sign, one more digit, comma
    char chunk[4096];
    char* at = chunk;
    *at++ = '[';
    for (const N value : values) {
        if (at + kWidest > chunk + sizeof chunk) {
            out.append(chunk, at);
            at = chunk;
        }
        const auto small = static_cast<std::make_unsigned_t<N>>(value);
        if (small < 1000u) {
            std::memcpy(at, kSmallNumbers.text[small], 4);
            at += kSmallNumbers.size[small];
        } else {
            at = std::to_chars(at, chunk + sizeof chunk, value).ptr;
            *at++ = ',';
        }
    }
    if (values.empty()) ++at;
    at[-1] = ']';  // over the last comma
    out.append(chunk, at);
}

template <class T>
void AppendValue(std::string& out, const T& value, const Path* path, Context& context) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        AppendInteger(out, value);
    } else if constexpr (std::is_enum_v<T>) {
        AppendInteger(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsIntegerVector<T>::value) {
        AppendIntegers(out, value);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            const Path child{path, {}, i, true};
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                out += value[i] ? "true" : "false";
            } else {
                AppendValue(out, value[i], &child, context);
            }
        }
        out += ']';
    } else if constexpr (Record<T>) {
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... fields) {
                (
                    [&](const auto& field) {
                        const auto& member = value.*(field.member);
                        using Member = std::decay_t<decltype(member)>;
                        const Path child{path, field.name};
                        if constexpr (IsOptional<Member>::value) {
                            if (!member) return;  // absent, never null
                        }
                        if (!first) out += ',';
                        first = false;
                        out += '"';
                        out += field.name;  // member names are plain identifiers
                        out += "\":";
                        if constexpr (IsOptional<Member>::value) {
                            AppendValue(out, *member, &child, context);
                        } else {
                            AppendValue(out, member, &child, context);
                        }
                    }(fields),
                    ...);
            },
            FieldsOf<T>());
        out += '}';
    } else {
        out += Dump(WriteValue(value, path, context));
    }
}

// Reads into a copy, so `value` is untouched unless the whole value reads.
template <class T>
bool Decode(const Json& json, T& value, std::string* error, Context& context) {
    T decoded = value;
    if (!ReadValue(json, decoded, nullptr, context)) {
        SetError(error, context.TopError());
        return false;
    }
    value = std::move(decoded);
    return true;
}

}  // namespace detail

// A record (or any supported value) as JSON. Non-finite floats are written as 0 with a warning.
template <class T>
Json ToJson(const T& value) {
    static_assert(!detail::IsOptional<T>::value, "an optional has no JSON form on its own");
    detail::Context context("writing");
    return detail::WriteValue(value, nullptr, context);
}

// Fills `value` from JSON. Missing members keep their defaults, unknown members are ignored, and a
// wrong-typed member keeps its default with a logged warning while the rest is read. Only a value
// of the wrong kind at the top (say, an array where a record is expected) fails: false, `error`
// set and `value` untouched.
template <class T>
bool FromJson(const Json& json, T& value, std::string* error = nullptr) {
    detail::Context context("reading");
    return detail::Decode(json, value, error, context);
}

// FromJson that hands back, instead of logging, every member it could not read and left at its
// default ("currency.Money: expected a number, got a string"), so the caller can keep the text.
template <class T>
bool FromJson(const Json& json, T& value, std::string* error, std::vector<std::string>& unreadable) {
    detail::Context context("reading", &unreadable);
    return detail::Decode(json, value, error, context);
}

// A record (or any supported value) as JSON text in `out`, replacing what it held but keeping its
// room: a caller that writes the same big record again and again writes it into the same memory.
template <class T>
void ToText(const T& value, std::string& out) {
    static_assert(!detail::IsOptional<T>::value, "an optional has no JSON form on its own");
    detail::Context context("writing");
    out.clear();
    detail::AppendValue(out, value, nullptr, context);
}

// `expectedSize` is room made first: a caller that writes the same big record again and again
// knows about how long it comes out, and one allocation beats a text grown by doubling.
template <class T>
std::string ToText(const T& value, size_t expectedSize = 0) {
    std::string out;
    out.reserve(expectedSize);
    ToText(value, out);
    return out;
}

// Parses text and reads it into `value` as FromJson does; false with `error` on malformed text.
template <class T>
bool FromText(std::string_view text, T& value, std::string* error = nullptr) {
    Json json;
    if (!Parse(text, json, error)) return false;
    return FromJson(json, value, error);
}

}  // namespace engine::json

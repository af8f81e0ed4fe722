// Record field lists: a record declares its members once (DEEPISLE_RECORD or a static Fields()),
// and the codecs in Json.h walk them in declaration order. Header-only; used at compile time.
#pragma once

#include <string_view>
#include <tuple>

namespace engine::json {

// One JSON member of a record: its name in the text and the C++ member it maps to.
template <class Owner, class Member>
struct Field {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> MakeField(std::string_view name, Member Owner::*member) {
    return {name, member};
}

// A record either has `static auto Fields()` returning a tuple of Field (lets a member carry a JSON
// name that differs from its C++ name), or a DEEPISLE_RECORD declaration next to it, found by ADL.
template <class T>
concept HasStaticFields = requires {
    T::Fields();
};

template <class T>
concept HasDeclaredFields = requires(const T* record) {
    DeepIsleRecordFields(record);
};

template <class T>
concept Record = HasStaticFields<T> || HasDeclaredFields<T>;

template <Record T>
auto FieldsOf() {
    if constexpr (HasStaticFields<T>) {
        return T::Fields();
    } else {
        return DeepIsleRecordFields(static_cast<const T*>(nullptr));
    }
}

}  // namespace engine::json

// Preprocessor loop over up to 250 members: each member takes one rescan, and the nesting below
// gives 4 * 4 * 4 * 4 of them.
#define DEEPISLE_JSON_PARENS ()
#define DEEPISLE_JSON_EXPAND(...) \
    DEEPISLE_JSON_EXPAND4(DEEPISLE_JSON_EXPAND4(DEEPISLE_JSON_EXPAND4(DEEPISLE_JSON_EXPAND4(__VA_ARGS__))))
#define DEEPISLE_JSON_EXPAND4(...) \
    DEEPISLE_JSON_EXPAND3(DEEPISLE_JSON_EXPAND3(DEEPISLE_JSON_EXPAND3(DEEPISLE_JSON_EXPAND3(__VA_ARGS__))))
#define DEEPISLE_JSON_EXPAND3(...) \
    DEEPISLE_JSON_EXPAND2(DEEPISLE_JSON_EXPAND2(DEEPISLE_JSON_EXPAND2(DEEPISLE_JSON_EXPAND2(__VA_ARGS__))))
#define DEEPISLE_JSON_EXPAND2(...) \
    DEEPISLE_JSON_EXPAND1(DEEPISLE_JSON_EXPAND1(DEEPISLE_JSON_EXPAND1(DEEPISLE_JSON_EXPAND1(__VA_ARGS__))))
#define DEEPISLE_JSON_EXPAND1(...) __VA_ARGS__
#define DEEPISLE_JSON_FOR_EACH(macro, type, ...) \
    __VA_OPT__(DEEPISLE_JSON_EXPAND(DEEPISLE_JSON_FOR_EACH_STEP(macro, type, __VA_ARGS__)))
#define DEEPISLE_JSON_FOR_EACH_STEP(macro, type, first, ...) \
    macro(type, first) __VA_OPT__(, DEEPISLE_JSON_FOR_EACH_AGAIN DEEPISLE_JSON_PARENS(macro, type, __VA_ARGS__))
#define DEEPISLE_JSON_FOR_EACH_AGAIN() DEEPISLE_JSON_FOR_EACH_STEP
#define DEEPISLE_JSON_FIELD(type, member) ::engine::json::MakeField(#member, &type::member)

// Declares a record's JSON members, named as the C++ members, in the order given. Place it at
// namespace scope in the record's own namespace, right after the struct.
#define DEEPISLE_RECORD(Type, ...)                                                              \
    [[maybe_unused]] inline auto DeepIsleRecordFields(const Type*) {                            \
        return std::make_tuple(DEEPISLE_JSON_FOR_EACH(DEEPISLE_JSON_FIELD, Type, __VA_ARGS__)); \
    }

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The member names of the game's enumerations, so that a table cell can name a member ("gold",
// "playCount2048") and a log line or analytics event can print one. Each enumeration that a table
// names specialises EnumNames next to its definition:
//
//   template <> struct EnumNames<e_Foo> {
//       static constexpr std::array<EnumMember<e_Foo>, 2> kMembers{{{"a", e_Foo::a}, {"b",
//       e_Foo::b}}};
//   };
//
// ExtentionMethod::ToEnum (core/ExtentionMethod.h) and EnumName below read that list.

// One member of an enumeration: its exact name and its value.
template <typename T>
struct EnumMember {
    std::string_view name;
    T value;
};

// Specialised per enumeration with a constexpr array kMembers of EnumMember<T>.
template <typename T>
struct EnumNames;

// The exact name of an enumeration member; empty for a value that no member has.
template <typename T>
constexpr std::string_view EnumName(T value) {
    for (const auto& member : EnumNames<T>::kMembers) {
        if (member.value == value) return member.name;
    }
    return {};
}

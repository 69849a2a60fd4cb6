#pragma once

#include <string_view>

#include "core/EnumNames.h"

// Small helpers shared by every part of the game.
class ExtentionMethod {
  public:
    ExtentionMethod() = delete;

    // The member of enumeration T whose name equals value exactly (case counts); the member with
    // value 0 when no name matches. Table cells name enumeration members through this.
    template <typename T>
    static T ToEnum(std::string_view value) {
        for (const auto& member : EnumNames<T>::kMembers) {
            if (member.name == value) return member.value;
        }
        return static_cast<T>(0);
    }

    // True when value is exactly the name of a member of T (validation tools use it).
    template <typename T>
    static bool IsEnumName(std::string_view value) {
        for (const auto& member : EnumNames<T>::kMembers) {
            if (member.name == value) return true;
        }
        return false;
    }
};

#pragma once

#include <optional>
#include <string>
#include <string_view>

// A failure that ends a command: its message is what the user reads in the error box.
struct Failure {
    std::string message;
    bool operator==(const Failure&) const = default;
};

using MaybeFailure = std::optional<Failure>;

inline constexpr std::string_view kFloatingPointDivisionByZero = "Floating point division by zero";
inline constexpr std::string_view kInvalidFloatingPointOperation = "Invalid floating point operation";
inline constexpr std::string_view kFloatingPointOverflow = "Floating point overflow";

// The error box's text: the message, with a full stop added when its last
// character's code is greater than that of '.', so letters and digits get one
// and a message already ending in punctuation or a blank does not.
std::string ErrorBoxText(std::string_view message);

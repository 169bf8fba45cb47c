// The console's own messages: the refusal of a typed line, and what the
// printer channel ends a run with.
#pragma once

#include <string_view>

namespace quorvex::message {

inline constexpr std::string_view redoFromStart = "Redo from start";
inline constexpr std::string_view typeMismatch = "Type mismatch";
inline constexpr std::string_view deviceTimeout = "Device timeout";
inline constexpr std::string_view deviceFault = "Device fault";
inline constexpr std::string_view outOfPaper = "Out of paper";
inline constexpr std::string_view deviceIoError = "Device I/O error";
inline constexpr std::string_view deviceUnavailable = "Device unavailable";

}  // namespace quorvex::message

// Outside text (a command's words, a typed value) made safe to show in a
// one-line message: control characters, DEL and bytes that are not UTF-8
// escaped (\t, \x1b, \x00), and a long text cut short.
#pragma once

#include <string>
#include <string_view>

namespace quorvex {

// `text` escaped, cut to `limit` characters with `ellipsis` when longer.
std::string escapedForMessage(std::string_view text, std::size_t limit,
                              std::string_view ellipsis = "...");

}  // namespace quorvex

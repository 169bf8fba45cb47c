/*
 * Serves lines and keys from one queue, in the order a test added them, and uses each entry once.
 */
#include "scripted_keyboard.h"

namespace quorvex {

ScriptedKeyboard& ScriptedKeyboard::line(std::string text) {
  entries_.push_back({std::move(text), false});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::key(std::string key) {
  entries_.push_back({std::move(key), true});
  return *this;
}

std::optional<std::string> ScriptedKeyboard::pollKey() {
  // A line at the front stays queued here, and the base class decides what the poll gives.
  if (!entries_.empty() && entries_.front().isKey) {
    std::string key = std::move(entries_.front().text);
    entries_.pop_front();
    return key;
  }
  return LineKeyboard::pollKey();
}

std::optional<std::string> ScriptedKeyboard::nextRawLine() {
  if (entries_.empty()) return std::nullopt;
  std::string text = std::move(entries_.front().text);
  entries_.pop_front();
  return text;
}

}  // namespace quorvex

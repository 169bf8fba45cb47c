#include "console/key_reader.h"

#include <algorithm>
#include <optional>

namespace quorvex {

namespace {

constexpr char32_t esc = 0x1B;
// Long enough for any key's sequence; anything longer is not one.
constexpr std::size_t longestSequence = 32;

DecodedKey key(std::string code) { return {DecodedKey::Kind::key, std::move(code)}; }
const DecodedKey bell{DecodedKey::Kind::refused, {}};

bool parameterOrIntermediate(char32_t c) { return c >= 0x20 && c <= 0x3F; }
bool finalCharacter(char32_t c) { return c >= 0x40 && c <= 0x7E; }

// The first parameter of a CSI sequence's parameter text ("1;5" gives 1),
// nullopt when it is not a plain list of numbers.
std::optional<int> firstParameter(const std::string& parameters) {
  if (parameters.empty()) return 1;
  int value = 0;
  std::size_t i = 0;
  for (; i < parameters.size() && parameters[i] != ';'; ++i) {
    const char c = parameters[i];
    if (c < '0' || c > '9' || value > 1000) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  for (; i < parameters.size(); ++i) {
    if (parameters[i] != ';' && (parameters[i] < '0' || parameters[i] > '9')) return std::nullopt;
  }
  return value;
}

// Keys named by a final letter, in CSI and SS3 alike (a modifier given as
// a parameter is ignored: the PC keys here have no such forms).
std::optional<std::string> letterKey(char final) {
  switch (final) {
    case 'A': return pckey::up;
    case 'B': return pckey::down;
    case 'C': return pckey::right;
    case 'D': return pckey::left;
    case 'H': return pckey::home;
    case 'F': return pckey::end;
    case 'E': case 'G': return pckey::scan(76);  // the keypad's middle key
    case 'P': return pckey::function(1);
    case 'Q': return pckey::function(2);
    case 'R': return pckey::function(3);
    case 'S': return pckey::function(4);
    case 'Z': return pckey::scan(15);  // Shift+Tab
    default: return std::nullopt;
  }
}

// ESC [ n ~: the editing block and the function keys (VT220 and xterm; 1
// and 4 from the linux console and PuTTY, 7 and 8 from rxvt).
std::optional<std::string> tildeKey(int n) {
  switch (n) {
    case 1: case 7: return pckey::home;
    case 2: return pckey::insert;
    case 3: return pckey::del;
    case 4: case 8: return pckey::end;
    case 5: return pckey::scan(73);  // Page Up
    case 6: return pckey::scan(81);  // Page Down
    default: break;
  }
  if (n >= 11 && n <= 15) return pckey::function(n - 10);
  if (n >= 17 && n <= 21) return pckey::function(n - 11);
  if (n == 23 || n == 24) return pckey::function(n - 12);
  return std::nullopt;
}

// SS3 with a keypad key in application mode: the character it carries.
std::optional<std::string> keypadKey(char final) {
  if (final == 'M') return pckey::enter;
  if (final == 'I') return std::string("\t");
  if (final == 'X') return std::string("=");
  if (final >= 'j' && final <= 'y') return std::string(1, static_cast<char>(final - 'j' + '*'));
  return std::nullopt;
}

std::optional<std::string> decodeSequence(const std::string& s) {
  if (s.size() < 3) return std::nullopt;
  const char final = s.back();
  const std::string parameters = s.substr(2, s.size() - 3);
  if (s[1] == 'O') {
    // Some terminals put a modifier between O and the letter.
    if (parameters.find_first_not_of("0123456789;") != std::string::npos) return std::nullopt;
    if (auto k = keypadKey(final)) return k;
    return letterKey(final);
  }
  // The linux console's F1 to F5: ESC [ [ A to E.
  if (parameters == "[" && final >= 'A' && final <= 'E') return pckey::function(final - 'A' + 1);
  const std::optional<int> first = firstParameter(parameters);
  if (!first) return std::nullopt;
  if (final == '~') return tildeKey(*first);
  return letterKey(final);
}

}  // namespace

KeyReader::KeyReader(Table listed) : listed_(std::move(listed)) {
  // Only sequences concern the reader; single characters are characters.
  std::erase_if(listed_, [](const auto& entry) {
    return entry.first.size() < 2 || entry.first[0] != '\x1b' || entry.second.empty();
  });
}

bool KeyReader::prefixOfListed(const std::string& bytes) const {
  return std::any_of(listed_.begin(), listed_.end(), [&](const auto& entry) {
    return entry.first.size() > bytes.size() && entry.first.compare(0, bytes.size(), bytes) == 0;
  });
}

void KeyReader::finishSequence(std::vector<DecodedKey>& out) {
  const auto listed = std::find_if(listed_.begin(), listed_.end(),
                                   [&](const auto& entry) { return entry.first == sequence_; });
  if (listed != listed_.end()) {
    out.push_back(key(listed->second));
  } else if (auto code = decodeSequence(sequence_)) {
    out.push_back(key(*code));
  } else {
    out.push_back(bell);
  }
  sequence_.clear();
}

void KeyReader::feed(char32_t c, std::vector<DecodedKey>& out) {
  if (sequence_.empty()) {
    if (c == esc) {
      sequence_.push_back('\x1b');
    } else {
      out.push_back(decodeCharacter(c));
    }
    return;
  }
  // Only plain ASCII belongs in a sequence.
  const bool ascii = c < 0x80;
  const std::string longer = ascii ? sequence_ + static_cast<char>(c) : std::string();
  if (ascii && std::any_of(listed_.begin(), listed_.end(),
                           [&](const auto& entry) { return entry.first == longer; })) {
    sequence_ = longer;
    finishSequence(out);
    return;
  }
  if (ascii && c != esc && prefixOfListed(longer)) {
    sequence_ = longer;
    return;
  }
  if (sequence_.size() == 1) {
    if (c == '[' || c == 'O') {
      sequence_ = longer;
    } else if (c == esc) {
      out.push_back(key(pckey::escape));  // Esc twice: the first stood alone
    } else {
      sequence_.clear();
      out.push_back(bell);  // Alt and a key
    }
    return;
  }
  const bool linuxFunctionKey = sequence_ == "\x1b[" && c == '[';
  if (ascii && finalCharacter(c) && !linuxFunctionKey) {
    sequence_ = longer;
    finishSequence(out);
  } else if ((ascii && parameterOrIntermediate(c)) || linuxFunctionKey) {
    if (sequence_.size() < longestSequence) sequence_ = longer;
  } else {
    // Cut short by something that cannot belong to it: the sequence is
    // lost, and what cut it is read on its own.
    sequence_.clear();
    out.push_back(bell);
    feed(c, out);
  }
}

void KeyReader::expire(std::vector<DecodedKey>& out) {
  if (sequence_.empty()) return;
  // A lone Esc is the Esc key; anything longer is Alt+[ or Alt+O, or a
  // sequence cut off.
  out.push_back(sequence_.size() == 1 ? key(pckey::escape) : bell);
  sequence_.clear();
}

}  // namespace quorvex

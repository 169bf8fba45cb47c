// The characters a terminal sends, read as the keys that were pressed.
//
// A key without a character arrives as an escape sequence: Esc, then "["
// (CSI) or "O" (SS3), parameters and a final character. Each sequence is
// read to its end and gives one PC key, or the bell when it names no key
// the PC has; its characters never reach the dialogue as text. The forms
// in use for Home, End, Insert, Delete, the arrows, the function keys and
// the keypad (keypad Enter and the digits in application mode) are known
// whatever the terminal's description says, and the sequences that
// description lists are known besides. Esc followed by a character is
// that character typed with Alt, which the PC keys lack: the bell. Only an
// Esc that nothing follows within the escape delay is the Esc key; the
// caller keeps the time and calls expire() when the delay has passed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/pc_keys.h"

namespace quorvex {

class KeyReader {
 public:
  // Sequences the terminal's description lists, with the PC key of each.
  using Table = std::vector<std::pair<std::string, std::string>>;
  explicit KeyReader(Table listed = {});

  // One character as the terminal sent it (a Unicode code point); the
  // keys it completes are appended to `out`.
  void feed(char32_t character, std::vector<DecodedKey>& out);
  // The escape delay has passed since the last character.
  void expire(std::vector<DecodedKey>& out);
  // A sequence has begun and waits for more (or for expire()).
  bool pending() const { return !sequence_.empty(); }
  // Forgets a sequence begun.
  void reset() { sequence_.clear(); }

 private:
  void finishSequence(std::vector<DecodedKey>& out);
  bool prefixOfListed(const std::string& bytes) const;

  Table listed_;
  std::string sequence_;  // the bytes of the sequence so far, Esc first
};

}  // namespace quorvex

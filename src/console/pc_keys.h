// Keys in the PC's form: a character key is its character (a byte of the
// PC character set), a function or cursor key NUL and its scan code.
#pragma once

#include <cstdint>
#include <string>

namespace quorvex {

struct DecodedKey {
  enum class Kind {
    key,      // `code` holds the PC key
    refused,  // a character the PC character set lacks: answered with the bell
    ignored,  // a key with no PC meaning (a mouse event, an unknown function key)
  };
  Kind kind = Kind::ignored;
  std::string code;
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// A typed Unicode character as the PC key that gives it.
DecodedKey decodeCharacter(std::uint32_t value);

// The PC keys the line editor and the dialogue know by name.
namespace pckey {
inline const std::string enter = "\r";
inline const std::string backspace = "\b";
inline const std::string escape = "\x1b";
inline const std::string home{'\0', 71};
inline const std::string up{'\0', 72};
inline const std::string left{'\0', 75};
inline const std::string right{'\0', 77};
inline const std::string end{'\0', 79};
inline const std::string down{'\0', 80};
inline const std::string insert{'\0', 82};
inline const std::string del{'\0', 83};
inline std::string function(int n) { return {'\0', static_cast<char>(n <= 10 ? 58 + n : 122 + n)}; }
inline std::string scan(int code) { return {'\0', static_cast<char>(code)}; }
}  // namespace pckey

}  // namespace quorvex

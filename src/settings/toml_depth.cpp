#include "settings/toml_depth.h"

namespace quorvex::settings {

namespace {

// A byte that ends a bare key. Anything else counts as part of one, more
// than TOML allows, so that no key toml++ might take is missed.
bool endsBareKey(char c) {
  switch (c) {
    case ' ': case '\t': case '\r': case '\n': case '.': case '=': case '"': case '\'':
    case '[': case ']': case '{': case '}': case ',': case '#':
      return true;
    default:
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  }
}

// Every step returns false when the text is not what TOML allows there
// (the scan then goes on at the next line) or when a level is too deep
// (tooDeepLine_ then says where). The recursion goes one level deeper per
// array or key part only, and stops past the bound.
class Scan {
 public:
  Scan(std::string_view text, int limit) : text_(text), limit_(limit) {}

  int firstLineTooDeep() {
    int headerDepth = 0;
    while (!atEnd()) {
      skipBlanks();
      const char c = peek();
      if (c == '\n' || c == '\r') {
        advance();
      } else if (c == '#') {
        skipToLineEnd();
      } else if (c == '[') {
        const int line = line_;
        advance();
        if (peek() == '[') advance();  // an array of tables' header
        const int parts = keyParts();
        if (parts > limit_) return line;
        if (parts > 0) headerDepth = parts;
        skipToLineEnd();  // the closing brackets and a comment
      } else {
        if (!pair(headerDepth) && tooDeepLine_ > 0) return tooDeepLine_;
        skipToLineEnd();  // a comment, or what is left after a fault
      }
    }
    return 0;
  }

 private:
  bool atEnd() const { return at_ >= text_.size(); }
  char peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }
  void advance() {
    if (text_[at_] == '\n') ++line_;
    ++at_;
  }
  void skipBlanks() {
    while (peek() == ' ' || peek() == '\t') advance();
  }
  void skipToLineEnd() {
    while (!atEnd() && peek() != '\n') advance();
  }
  // Blanks, line ends and comments, as arrays allow between values.
  void skipSpace() {
    while (!atEnd()) {
      const char c = peek();
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        advance();
      } else if (c == '#') {
        skipToLineEnd();
      } else {
        return;
      }
    }
  }

  bool tooDeep(int line) {
    tooDeepLine_ = line;
    return false;
  }

  // A quoted string whose opening quote is next: one line, or three
  // quotes and many, ended by a run of three to five quotes (one or two
  // of them then the string's own). Basic strings have backslash escapes.
  bool string() {
    const char quote = peek();
    const bool escapes = quote == '"';
    if (peek(1) == quote && peek(2) == quote) {
      for (int i = 0; i < 3; ++i) advance();
      while (!atEnd()) {
        if (escapes && peek() == '\\') {
          advance();
          if (!atEnd()) advance();
          continue;
        }
        if (peek() == quote && peek(1) == quote && peek(2) == quote) {
          while (peek() == quote) advance();
          return true;
        }
        advance();
      }
      return false;
    }
    advance();
    while (!atEnd() && peek() != '\n') {
      const char c = peek();
      advance();
      if (c == quote) return true;
      if (escapes && c == '\\' && !atEnd() && peek() != '\n') advance();
    }
    return false;
  }

  // The parts of a key (bare or quoted, joined by dots with blanks around
  // them); 0 when there is no key. Stops counting past the bound.
  int keyParts() {
    int parts = 0;
    while (true) {
      skipBlanks();
      const char c = peek();
      if (c == '"' || c == '\'') {
        if (peek(1) == c && peek(2) == c) return 0;  // no multi-line keys
        if (!string()) return 0;
      } else if (!atEnd() && !endsBareKey(c)) {
        while (!atEnd() && !endsBareKey(peek())) advance();
      } else {
        return 0;
      }
      if (++parts > limit_) return parts;
      skipBlanks();
      if (peek() != '.') return parts;
      advance();
    }
  }

  // KEY = VALUE, the key's table at `depth`.
  bool pair(int depth) {
    const int line = line_;
    const int parts = keyParts();
    if (parts == 0) return false;
    if (depth + parts > limit_) return tooDeep(line);
    skipBlanks();
    if (peek() != '=') return false;
    advance();
    skipBlanks();
    return value(depth + parts);
  }

  // A value whose key lies at `depth`.
  bool value(int depth) {
    switch (peek()) {
      case '"':
      case '\'':
        return string();
      case '[':
        return array(depth + 1);
      case '{':
        return inlineTable(depth);
      case '\0': case ',': case ']': case '}': case '#': case '\r': case '\n':
        return false;
      default:
        // A number, date, time or boolean: up to what ends a value (a
        // date and time may have a blank between them).
        while (!atEnd()) {
          const char c = peek();
          if (c == ',' || c == ']' || c == '}' || c == '#' || c == '\r' || c == '\n') break;
          advance();
        }
        return true;
    }
  }

  // [VALUE, ...], its values at `depth`.
  bool array(int depth) {
    if (depth > limit_) return tooDeep(line_);
    advance();
    while (true) {
      skipSpace();
      if (peek() == ']') break;
      if (!value(depth)) return false;
      skipSpace();
      if (peek() == ']') break;
      if (peek() != ',') return false;
      advance();
    }
    advance();
    return true;
  }

  // { KEY = VALUE, ... }, the table itself at `depth`. Line ends are
  // passed over as blanks, which TOML does not allow but which does not
  // change a depth.
  bool inlineTable(int depth) {
    advance();
    while (true) {
      skipSpace();
      if (peek() == '}') break;
      if (!pair(depth)) return false;
      skipSpace();
      if (peek() == '}') break;
      if (peek() != ',') return false;
      advance();
    }
    advance();
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int limit_;
  int tooDeepLine_ = 0;
};

}  // namespace

int firstLineTooDeep(std::string_view text, int limit) {
  return Scan(text, limit).firstLineTooDeep();
}

}  // namespace quorvex::settings

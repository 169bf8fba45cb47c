/*
 * Turns one typed line into the values a field list asks for, or into the messages that refuse it.
 * parseInputLine walks the fields in order with a single LineScanner, whose position moves only
 * forward, and checks the comma or line end after each value. The scanner reports a bad number
 * through a Refusal, and the first one stops the walk. A refused line yields no values at all, so
 * the caller can ask for the whole line again.
 */
#include "console/input_line.h"
#include "console/messages.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace quorvex {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The range of a number with the type mark "%".
bool fitsInteger(long double value) { return value >= -32768.0L && value <= 32767.0L; }

// Overflow and typeMismatch each add their own message ahead of the redo message; redo adds none.
enum class Refusal { none, redo, overflow, typeMismatch };

// A cursor over the line. It holds a view, so the characters must outlive it. peek gives NUL at
// the end, which matches no digit, sign or mark and so ends the scanning loops.
class LineScanner {
 public:
  explicit LineScanner(std::string_view line) : line_(line) {}

  void skipBlanks() {
    while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
  }
  bool atEnd() const { return pos_ >= line_.size(); }
  char peek() const { return atEnd() ? '\0' : line_[pos_]; }
  // The next character that is not a blank, for numbers, inside which
  // blanks do not count.
  char peekInNumber() {
    skipBlanks();
    return peek();
  }
  void advance() { ++pos_; }

  // Collects the number without its blanks into a string that strtof can read, so "1 2.5" gives
  // 12.5. A nullopt return comes with `refusal` set. Characters that do not belong to the number
  // are left for the caller to judge.
  std::optional<Single> number(Refusal& refusal) {
    skipBlanks();
    if (peek() == '&') return radixNumber(refusal);

    std::string normalized;
    if (peekInNumber() == '+' || peek() == '-') {
      normalized += peek();
      advance();
    }
    bool anyDigit = false;
    bool point = false;
    bool exponent = false;
    for (;;) {
      const char c = peekInNumber();
      if (isDigit(c)) {
        anyDigit = true;
        normalized += c;
        advance();
      } else if (c == '.' && !point) {
        point = true;
        normalized += c;
        advance();
      } else {
        break;
      }
    }
    const char e = peekInNumber();
    // "D" is accepted as an exponent letter but written as "E", since strtof does not know "D".
    if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
      exponent = true;
      advance();
      std::string exponentDigits;
      char sign = '+';
      if (peekInNumber() == '+' || peek() == '-') {
        sign = peek();
        advance();
      }
      while (isDigit(peekInNumber())) {
        exponentDigits += peek();
        advance();
      }
      // An exponent letter with no digits counts as exponent zero: "5E" is read as 5.
      if (exponentDigits.empty()) exponentDigits = "0";
      normalized += 'E';
      normalized += sign;
      normalized += exponentDigits;
    }
    // With no digits the value is 0, so an empty line answers a single number field with 0. "ABC"
    // also gives 0 here, but the leftover letters make parseInputLine refuse it.
    if (!anyDigit) normalized = "0";

    Single value = 0;
    errno = 0;
    const float parsed = std::strtof(normalized.c_str(), nullptr);
    // Only too large a number is refused; one too small for a single is accepted as strtof returns
    // it.
    if (std::isinf(parsed)) {
      refusal = Refusal::overflow;
      return std::nullopt;
    }
    value = parsed;

    // A type mark directly after the number.
    const char mark = peek();
    if (mark == '!' || mark == '#') {
      advance();
    } else if (mark == '%' || mark == '&') {
      advance();
      // "&" asks only for a whole number; "%" also for the 16-bit range.
      const bool whole = !point && !exponent;
      // "40000&" passes but "40000%" does not, and "1E2%" is refused although its value is whole,
      // because the way it is written decides.
      if (!whole || (mark == '%' && !fitsInteger(value))) {
        refusal = Refusal::typeMismatch;
        return std::nullopt;
      }
    }
    return value;
  }

 private:
  // &H hexadecimal, &O or & followed by a digit octal.
  std::optional<Single> radixNumber(Refusal& refusal) {
    advance();  // '&'
    int base = 8;
    // Blanks are not skipped here, so the base letter or first octal digit must follow the "&"
    // directly.
    const char c = peek();
    if (c == 'H' || c == 'h') {
      base = 16;
      advance();
    } else if (c == 'O' || c == 'o') {
      advance();
    } else if (!isDigit(c)) {
      refusal = Refusal::redo;
      return std::nullopt;
    }
    long double value = 0;
    for (;;) {
      const char d = peekInNumber();
      int digit = -1;
      if (isDigit(d)) digit = d - '0';
      else if (base == 16 && d >= 'A' && d <= 'F') digit = d - 'A' + 10;
      else if (base == 16 && d >= 'a' && d <= 'f') digit = d - 'a' + 10;
      if (digit < 0 || digit >= base) break;
      // &HFF gives 15 * 16 + 15 = 255, and &17 gives 1 * 8 + 7 = 15.
      value = value * base + digit;
      advance();
      // Stopping just above the largest single keeps a long run of digits from growing the value
      // without bound; the check after rounding catches what lies between.
      if (value > 3.5e38L) {
        refusal = Refusal::overflow;
        return std::nullopt;
      }
    }
    // Written in hexadecimal or octal the number is whole; "%" still
    // limits its range.
    const char mark = peek();
    if (mark == '!' || mark == '#' || mark == '%' || mark == '&') advance();
    // The value is not wrapped to a negative one: &HFFFF% is 65535 and so refused.
    if (mark == '%' && !fitsInteger(value)) {
      refusal = Refusal::typeMismatch;
      return std::nullopt;
    }
    const float rounded = static_cast<float>(value);
    if (std::isinf(rounded)) {
      refusal = Refusal::overflow;
      return std::nullopt;
    }
    return rounded;
  }

 public:
  // Quotes let a text hold commas and keep its outer blanks. A missing closing quote is accepted
  // and the text runs to the end of the line. Without an opening quote, a later quote is an
  // ordinary character.
  std::string text() {
    skipBlanks();
    std::string out;
    if (peek() == '"') {
      advance();
      while (!atEnd() && peek() != '"') {
        out += peek();
        advance();
      }
      if (!atEnd()) advance();  // the closing quote
      return out;
    }
    while (!atEnd() && peek() != ',') {
      out += peek();
      advance();
    }
    while (!out.empty() && isBlank(out.back())) out.pop_back();
    return out;
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

}  // namespace

InputLineResult parseInputLine(std::string_view line, const std::vector<FieldKind>& fields) {
  InputLineResult result;
  LineScanner scanner(line);
  Refusal refusal = Refusal::none;
  for (std::size_t i = 0; i < fields.size() && refusal == Refusal::none; ++i) {
    if (fields[i] == FieldKind::number) {
      if (auto value = scanner.number(refusal)) result.values.emplace_back(*value);
    } else {
      result.values.emplace_back(scanner.text());
    }
    if (refusal != Refusal::none) break;
    scanner.skipBlanks();
    const bool last = i + 1 == fields.size();
    // Too few and too many values are both refused here: with two fields, "1" lacks the comma
    // after the first and "1,2,3" has text left after the last.
    if (last ? !scanner.atEnd() : scanner.peek() != ',') {
      refusal = Refusal::redo;
    } else if (!last) {
      scanner.advance();
    }
  }
  if (refusal == Refusal::none) return result;

  // Values read before the refusal are dropped, so a partly read line never reaches the caller.
  result.values.clear();
  if (refusal == Refusal::overflow) result.refusal.emplace_back(message::overflow);
  if (refusal == Refusal::typeMismatch) result.refusal.emplace_back(message::typeMismatch);
  result.refusal.emplace_back(message::redoFromStart);
  return result;
}

}  // namespace quorvex

// One way to say no at a room's boundary: a result is a value or a refusal
// with its kind and its words (C++20 has no std::expected).
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "outcome/exit_status.h"

namespace quorvex {

struct Refusal {
  enum class Kind {
    badValue,  // a value out of range or in none of the accepted forms
    usage,     // words missing or excluding each other: a wrong command line
  };
  Kind kind = Kind::badValue;
  std::string text;  // without the program's name and without a line end

  // The exit status a command ends with for it.
  ExitStatus status() const { return kind == Kind::usage ? exitUsage : exitBadValue; }
};

// The value of a result that has nothing to give but its success:
// Expected<Done>.
struct Done {};

// A value, or the refusal that stands in its place.
template <typename T>
class Expected {
 public:
  Expected(T value) : held_(std::move(value)) {}           // NOLINT: a value converts
  Expected(Refusal refusal) : held_(std::move(refusal)) {}  // NOLINT: so does a refusal

  bool ok() const { return std::holds_alternative<T>(held_); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<T>(held_); }
  T&& value() && { return std::get<T>(std::move(held_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }
  const Refusal& refusal() const { return std::get<Refusal>(held_); }

 private:
  std::variant<T, Refusal> held_;
};

}  // namespace quorvex

// JSON written straight into a string, byte for byte as nlohmann::json's
// compact dump() writes the same values: no document is built, so a batch
// of many cases costs no more than its characters. Pure.
#pragma once

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>

namespace quorvex::outputs {

class JsonText {
 public:
  explicit JsonText(std::string& out) : out_(out) {}

  JsonText& beginObject() { return open('{'); }
  JsonText& endObject() { return close('}'); }
  JsonText& beginArray() { return open('['); }
  JsonText& endArray() { return close(']'); }
  // The key of the object's next member, a name of the program's own that
  // no character of needs escaping (checked in debug builds); its value follows.
  JsonText& key(std::string_view name) {
    separate();
    assert(std::all_of(name.begin(), name.end(), [](char c) { return c > 0x1F && c != '"' && c != '\\'; }));
    out_ += '"';
    out_ += name;
    out_ += "\":";
    valueBefore_ = false;
    return *this;
  }

  JsonText& string(std::string_view text);
  JsonText& integer(long value);
  // A number with a fraction, as the library writes it (14.0, 1e-05), or
  // null when it is not finite.
  JsonText& number(double value);
  JsonText& null() {
    separate();
    out_ += "null";
    return *this;
  }
  // A value already written as JSON, whole.
  JsonText& raw(std::string_view json) {
    separate();
    out_ += json;
    return *this;
  }
  JsonText& boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
    return *this;
  }

 private:
  void separate() {
    if (valueBefore_) out_ += ',';
    valueBefore_ = true;
  }
  JsonText& open(char bracket) {
    separate();
    out_ += bracket;
    valueBefore_ = false;
    return *this;
  }
  JsonText& close(char bracket) {
    out_ += bracket;
    valueBefore_ = true;
    return *this;
  }

  std::string& out_;
  bool valueBefore_ = false;  // a comma is due before the next member or element
};

}  // namespace quorvex::outputs

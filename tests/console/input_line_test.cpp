/*
 * Runs parseInputLine over two tables of typed lines, each with the kinds of field the line must
 * fill. An accepted line gives one value per field; a refused one gives no values but the messages
 * to show, ending in "Redo from start". The tables meet at the limits, such as 32767% accepted and
 * 32768% refused.
 */
#include "console/input_line.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

using Fields = std::vector<FieldKind>;
const Fields oneNumber{FieldKind::number};
const Fields twoNumbers{FieldKind::number, FieldKind::number};
const Fields oneText{FieldKind::text};

struct Accepted {
  const char* line;
  Fields fields;
  std::vector<FieldValue> values;
};

TEST(InputLine, AcceptsWellFormedLines) {
  // Blanks inside a number are dropped, so "1 2" is 12. A bare & reads octal like &O: &17 is 1*8 +
  // 7 = 15. With the & suffix the value is still a single: 2147483647 rounds to 2147483648, and
  // -2147483776 lies halfway between two singles and goes to -2147483648.
  const Accepted cases[] = {
      {"15,3", twoNumbers, {15.0f, 3.0f}},
      {"  15 ,  3  ", twoNumbers, {15.0f, 3.0f}},
      {"\t-1.5e2,+.25", twoNumbers, {-150.0f, 0.25f}},
      {"", oneNumber, {0.0f}},
      {"&H10", oneNumber, {16.0f}},
      {"&h1f", oneNumber, {31.0f}},
      {"&O17", oneNumber, {15.0f}},
      {"&17", oneNumber, {15.0f}},
      {"1 2", oneNumber, {12.0f}},
      {"- 1 . 5", oneNumber, {-1.5f}},
      {"2D3", oneNumber, {2000.0f}},
      {"7!", oneNumber, {7.0f}},
      {"7#", oneNumber, {7.0f}},
      {"7%", oneNumber, {7.0f}},
      {"32767%", oneNumber, {32767.0f}},
      {"-32768%", oneNumber, {-32768.0f}},
      {"&H7FFF%", oneNumber, {32767.0f}},
      {"&O77777%", oneNumber, {32767.0f}},
      {"&77777%", oneNumber, {32767.0f}},
      {"&H10000&", oneNumber, {65536.0f}},
      {"2147483647&", oneNumber, {2147483648.0f}},
      {"-2147483776&", oneNumber, {-2147483648.0f}},
      {"99999999999&", oneNumber, {99999997952.0f}},
      {"0.1", oneNumber, {0.1f}},
      {"1E-50", oneNumber, {0.0f}},
      {"  y  ", oneText, {std::string("y")}},
      {"\"Y, N\"", oneText, {std::string("Y, N")}},
      {"\"open", oneText, {std::string("open")}},
      {"", oneText, {std::string()}},
      {"W1AW / portable", oneText, {std::string("W1AW / portable")}},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.line);
    const InputLineResult result = parseInputLine(c.line, c.fields);
    // A refused line ends the whole test here, so the rows after it are not tried.
    ASSERT_TRUE(result.accepted());
    EXPECT_EQ(result.values, c.values);
  }
}

struct Refused {
  const char* line;
  Fields fields;
  std::vector<std::string> messages;
};

TEST(InputLine, RefusesMalformedLinesWithTheirMessages) {
  const std::vector<std::string> redo{"Redo from start"};
  const std::vector<std::string> overflow{"Overflow", "Redo from start"};
  const std::vector<std::string> mismatch{"Type mismatch", "Redo from start"};
  // The % suffix judges the form as well as the value: 1E2% is a whole 100 and still a mismatch.
  // &H8000% is refused too, not wrapped round to -32768, although -32768% in decimal is accepted.
  const Refused cases[] = {
      {"15", twoNumbers, redo},          {"15,3,1", twoNumbers, redo},
      {"15;3", twoNumbers, redo},        {"x,3", twoNumbers, redo},
      {"", twoNumbers, redo},            {"12abc", oneNumber, redo},
      {"1..2", oneNumber, redo},         {"Y,N", oneText, redo},
      {"\"Y\" N", oneText, redo},        {"&", oneNumber, redo},
      {"1E99,3", twoNumbers, overflow},  {"-1E39", oneNumber, overflow},
      {"1.5%", oneNumber, mismatch},     {"40000%", oneNumber, mismatch},
      {"1E2%", oneNumber, mismatch},     {"2.5&", oneNumber, mismatch},
      {"32768%", oneNumber, mismatch},   {"-32769%", oneNumber, mismatch},
      {"&H8000%", oneNumber, mismatch},  {"&H10000%", oneNumber, mismatch},
      {"&O100000%", oneNumber, mismatch}, {"&100000%", oneNumber, mismatch},
      {"1E3&", oneNumber, mismatch},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.line);
    const InputLineResult result = parseInputLine(c.line, c.fields);
    EXPECT_FALSE(result.accepted());
    // Fields read before the fault must not leak out: "15,3,1" has two good numbers but gives
    // none.
    EXPECT_TRUE(result.values.empty());
    EXPECT_EQ(result.refusal, c.messages);
  }
}

}  // namespace
}  // namespace quorvex

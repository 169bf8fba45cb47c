// plan's run without the program: the destinations listed and those of a
// file, each bad one said and left out as if it were never given, the
// sink's writes (with the first good destination, once per destination
// when asked, once at the end with --sort) and the exit statuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bands/amateur_bands.h"
#include "case/case.h"
#include "outputs/plan_output.h"
#include "plan/plan_rules.h"
#include "plan/plan_run.h"
#include "zone/local_time.h"

namespace quorvex::plan {
namespace {

// What a run gave its sink.
struct Ran {
  // Starts at a value that no test expects, so a status left unset can't pass for a result.
  int status = -1;
  std::vector<std::string> writes;
  std::string messages;  // one a line
  std::string events;    // W for a write, M for a message, in their order
  // Joins the writes, so that runs can be compared by their text however it was split up.
  std::string output() const {
    std::string all;
    for (const std::string& w : writes) all += w;
    return all;
  }
};

class PlanRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    zone_ = zone::Zone::named("UTC", why);
    ASSERT_TRUE(zone_) << why;
    request_.station = stationCase(parsePosition("FN42", End::from).value(), readDateAndActivity({"15,3", "100", ""}).value(),
                                   std::nullopt);
    // The request points into the fixture's own zone_, which must therefore stay set and in place
    // for as long as request_ is used.
    request_.clock.homeZone = &*zone_;
    // A fixed date keeps the request from depending on the day the tests run.
    request_.clock.today = CalendarDate{2027, 3, 15};
  }

  // Runs the plan with the fixture's current request_, so a test sets format, band or sort before
  // calling it. A null file means no file at all, whereas an empty string would be a file without
  // lines.
  Ran run(const std::vector<std::string>& listed, const char* file = nullptr, bool flushEach = false,
          bool writesFail = false) {
    PlanDestinations destinations;
    for (const std::string& word : listed) destinations.listed.push_back({word, "", std::nullopt});
    // The stream lives in this function because destinations holds only its address; it has to
    // last until runPlan returns.
    std::istringstream in(file ? file : "");
    if (file) {
      destinations.file = &in;
      destinations.fileName = "list.txt";
    }
    destinations.flushEachDestination = flushEach;
    Ran result;
    const PlanSink sink{[&](std::string_view text) {
                          // The text is recorded before the result is returned, so a write that
                          // fails still counts in writes and events.
                          result.writes.emplace_back(text);
                          result.events += 'W';
                          return !writesFail;
                        },
                        [&](const std::string& text) {
                          result.messages += text + "\n";
                          result.events += 'M';
                        }};
    result.status = runPlan(request_, destinations, sink);
    return result;
  }

  std::optional<zone::Zone> zone_;
  PlanRequest request_;
};

TEST_F(PlanRun, ABadDestinationIsSaidAndLeftOutAsIfNeverGiven) {
  struct Row {
    const char* name;
    std::vector<std::string> listed;
    const char* file;
    std::vector<std::string> same;  // the good destinations alone, listed
    int status;
    const char* messages;
  };
  // Taken from the parser itself, so the test checks that its refusal is passed on without fixing
  // the wording here.
  const std::string badLocator = parsePosition("XX99", End::to).refusal().text;
  const Row rows[] = {
      {"all good", {"paris", "JO62"}, nullptr, {"paris", "JO62"}, 0, ""},
      {"a bad word", {"paris", "XX99", "JO62"}, nullptr, {"paris", "JO62"}, 1, "XX99\n"},
      {"a file after the words, comments, blanks and padding",
       {"paris"},
       "\xEF\xBB\xBF# contest\n\n  JO62 \t\nXX99\r\nQF56\n",
       {"paris", "JO62", "QF56"},
       1,
       "list.txt line 4: XX99\n"},
      {"a file with no line end at its last", {}, "JO62\nparis", {"JO62", "paris"}, 0, ""},
      {"only bad ones: nothing written", {"XX99"}, nullptr, {}, 1, "XX99\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const OutputFormat format : {OutputFormat::text, OutputFormat::csv, OutputFormat::json}) {
      SCOPED_TRACE(entryOf(format).name);
      request_.format = format;
      const Ran given = run(row.listed, row.file);
      EXPECT_EQ(given.status, row.status);
      std::string expected = row.messages;
      for (std::size_t at = expected.find("XX99"); at != std::string::npos; at = expected.find("XX99", at + 1)) {
        expected.replace(at, 4, badLocator);
        // Moves to the last character inserted, and the search goes on one past it. If the refusal
        // text itself holds XX99, it is not replaced again, which would never end.
        at += badLocator.size() - 1;
      }
      EXPECT_EQ(given.messages, expected);
      // With only bad destinations, the exact match above also shows that the refusal is the sole
      // message: noDestination is not added to it.
      if (row.same.empty()) {
        EXPECT_TRUE(given.writes.empty());
      } else {
        // The good destinations are all passed as listed words, even those that came from the
        // file, so the output must not depend on where a destination was read.
        const Ran clean = run(row.same);
        EXPECT_EQ(clean.status, 0);
        EXPECT_FALSE(clean.output().empty());
        EXPECT_EQ(given.output(), clean.output());
      }
    }
  }
}

// A file that yields no destination counts as none given, unlike one whose destinations were all
// refused.
TEST_F(PlanRun, NoDestinationAtAllIsABadValue) {
  const Ran none = run({}, "# nothing but a comment\n\n");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.messages, std::string(noDestination) + "\n");
  EXPECT_TRUE(none.writes.empty());
}

TEST_F(PlanRun, WritesComeInBlocksOrOnePerDestinationAsAsked) {
  request_.format = OutputFormat::csv;
  const Ran blocks = run({"paris", "JO62", "QF56"});
  EXPECT_EQ(blocks.writes.size(), 1u);  // well under 64 KiB
  const Ran each = run({"paris", "XX99", "JO62", "QF56"}, nullptr, true);
  // paris is written before XX99 is refused, so output isn't held back until the input ends. The
  // last W carries no text, which is why the joined output still equals that of the run in blocks.
  ASSERT_EQ(each.events, "WMWWW");  // each destination as it comes, then the (empty) end
  EXPECT_EQ(each.output(), blocks.output());
  // rfind from position 0 matches only at the start: the header goes out in the same write as the
  // first destination.
  EXPECT_EQ(each.writes[0].rfind(outputs::planCsvHeader(), 0), 0u);
}

TEST_F(PlanRun, AnOutputThatCannotBeWrittenEndsTheRunAsAFault) {
  request_.format = OutputFormat::csv;
  // XX99 comes last, so the empty messages also show that the run stopped before it reached the
  // bad word.
  const Ran failed = run({"paris", "JO62", "XX99"}, nullptr, true, true);
  EXPECT_EQ(failed.status, 3);
  EXPECT_EQ(failed.writes.size(), 1u);  // stopped at the first
  EXPECT_EQ(failed.messages, "");       // the sink says why, not the run
}

TEST_F(PlanRun, AFaultOfThePathsArithmeticIsSaidAndTheStatusIsThree) {
  request_.station.transmitter = EarthPoint::fromWestLongitude(42, 1e30f);
  const Ran faulted = run({"paris"});
  EXPECT_EQ(faulted.status, 3);
  // Only the end of the message is matched, the part that names the destination as given; what
  // precedes it is left open.
  EXPECT_NE(faulted.messages.find(" on the path to paris\n"), std::string::npos) << faulted.messages;
  EXPECT_TRUE(faulted.writes.empty());
}

TEST_F(PlanRun, SortWritesOnceAllAreInInTheOrderOfTheRules) {
  request_.band = *parseBand("20m");
  request_.sort = true;
  request_.format = OutputFormat::csv;
  // FN42 is the station itself, whose row has no figures, so the sort has to place that kind of
  // row too.
  const std::vector<std::string> given = {"FN42", "QF56", "paris", "XX99", "buenos aires", "JO62"};
  const Ran sorted = run(given, nullptr, true);
  EXPECT_EQ(sorted.status, 1);  // XX99
  // The M comes first although XX99 is fourth in the list, since nothing is written until the last
  // destination is in. Five good destinations and the closing write make six.
  EXPECT_EQ(sorted.events, "MWWWWWW");  // five destinations, each when asked, once the last was computed
  // The expected order is worked out apart from runPlan, from the same rows and the same sort
  // rule. The words in that order are then run unsorted, and both outputs must match.
  std::vector<outputs::PlanDestination> expected;
  for (const std::string& word : given) {
    if (word == "XX99") continue;
    expected.push_back(*planDestination(request_.station, std::nullopt, word, parsePosition(word, End::to).value(),
                                        startUpModelConstants())
                            .destination);
  }
  sortByOpenHours(expected, *request_.band);
  std::vector<std::string> order;
  for (const outputs::PlanDestination& d : expected) order.push_back(d.given);
  // Must be off before the second run, or that run would sort as well and prove nothing about the
  // order.
  request_.sort = false;
  EXPECT_EQ(sorted.output(), run(order).output());
}

}  // namespace
}  // namespace quorvex::plan

// quorvex --plain at a terminal: the dialogue goes line by line where the
// full screen would otherwise be drawn.
#include <gtest/gtest.h>

#include <string>

#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

TEST(Plain, StartsTheDialogueLineByLineAtATerminalTheScreenCouldUse) {
  TmuxPane plain(TmuxPane::Start::script, "tmux-256color", 80, 25, {}, {"--plain"});
  ASSERT_TRUE(plain.waitForText("ENTER YOUR CALLSIGN ?")) << plain.screenText();
  EXPECT_EQ(plain.format("#{alternate_on}"), "0");
  for (const char* answer : {"W1AW", "9", "42,71", "15,3", "S", "100", "N", "N"}) {
    plain.type(answer);
    plain.press({"Enter"});
  }
  ASSERT_TRUE(plain.waitForText("Your choice: (N)ext case")) << plain.screenText();
  EXPECT_NE(plain.screenText().find("DISTANCE:  3425  miles."), std::string::npos) << plain.screenText();
  plain.type("d");
  plain.press({"Enter"});
  EXPECT_EQ(plain.waitForFile("status"), "0\n") << plain.screenText();

  // Without it the same terminal gets the full screen.
  const TmuxPane full(TmuxPane::Start::script, "tmux-256color", 80, 25);
  ASSERT_TRUE(full.waitForText("ENTER YOUR CALLSIGN ?")) << full.screenText();
  EXPECT_EQ(full.format("#{alternate_on}"), "1");
}

}  // namespace
}  // namespace quorvex::testing

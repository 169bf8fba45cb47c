// The screen as plain text: every row of the text window at the moment it
// leaves the screen (scrolled off the top or erased by a clear) and, when
// the run ends, the rows still on it; trailing blanks removed, UTF-8, no
// colours. Pipe mode and tests show the screen this way.
#pragma once

#include <string>

#include "console/devices.h"

namespace quorvex {

// One row as the transcript has it, with its line end.
void appendRowText(std::string& text, const Row& row);

class TranscriptDisplay : public Display, public ScreenObserver {
 public:
  // Watches the screen's rows; call before anything is printed.
  void attach(Screen& screen) { screen.setObserver(this); }

  void rowLeaving(const Row& row) override;
  void present(const Screen&) override {}
  void bell() override { ++bells_; }
  void pause(std::chrono::milliseconds) override {}
  void finish(const Screen& screen) override;

  // The transcript so far, since the last clearText().
  const std::string& text() const { return text_; }
  // Forgets the transcript so far, keeping its storage for what follows.
  void clearText() { text_.clear(); }
  int bells() const { return bells_; }

 private:
  std::string text_;
  int bells_ = 0;
};

}  // namespace quorvex

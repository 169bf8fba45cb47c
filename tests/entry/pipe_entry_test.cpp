// One whole case typed into the real program through a pipe.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the program printed and how it ended. The status stays -1 if the pipe cannot be opened or
// the command does not exit normally.
struct ProgramRun {
  std::string transcript;
  int status = -1;
};

// Runs the program through the shell with its input redirected from a file, and collects standard
// output until it closes.
ProgramRun runProgram(const std::vector<std::string>& lines) {
  // The process id keeps test processes running at the same time from sharing one input file.
  const std::string input =
      ::testing::TempDir() + "quorvex_entry_input_" + std::to_string(getpid()) + ".txt";
  {
    // The inner block closes the stream, so all lines are on file before the shell opens it.
    std::ofstream file(input);
    for (const std::string& line : lines) file << line << '\n';
  }
  const std::string command = std::string("'") + QUORVEX_BINARY + "' < '" + input + "'";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.transcript.append(buffer, n);
  // Comes after the read loop has met end of file, then waits for the command. It returns a wait
  // status, not the exit code, hence the macros below.
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::remove(input.c_str());
  return run;
}

TEST(PipeMode, ACompleteCaseIsEnteredAndTheNextCasePromptFollows) {
  // Four answers are wrong on purpose, "0", "95,0", "31,4" and "x", and each is followed by one
  // that is accepted. The final "D" ends the program.
  const ProgramRun run = runProgram({"W1AW", "0", "16", "42,-71", "95,0", "-33.9,-18.4", "31,4",
                              "30,4", "x", "F", "150", "n", "Y", "14.2", "D"});
  EXPECT_EQ(run.status, 0);

  // These rows appear in this order; others (the menu, the heading, blank
  // rows) stand between them.
  const std::vector<std::string> rows = {
      "ENTER YOUR CALLSIGN ? W1AW",
      "CHOICE?  Select by path number? 0",
      std::string(29, ' ') + "BAD CHOICE NUMBER",
      " 16           W1AW to a Specified Point",
      "CHOICE?  Select by path number? 16",
      " ENTER LAT AND LONG OF YOUR STATION ? 42,-71",
      "Receiver Lat, Lon (`-' for East and South)? 95,0",
      "INVALID Latitude.  Must be in range (-90 to +90)",
      "Receiver Lat, Lon (`-' for East and South)? -33.9,-18.4",
      "DATE (Day, Month),Example 15,3 ? 31,4",
      "INVALID Day.  Must be in range (1 to 30 )",
      "DATE (Day, Month),Example 15,3 ? 30,4",
      "STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux x",
      "STATE SOURCE OF SOLAR ACTIVITY - S = sunspot #, F = solar flux F",
      "SMOOTHED MEAN 10.7-cm SOLAR FLUX  ? 150",
      "A FLUX OF 150 EQUATES TO A SUNSPOT NUMBER OF 104.96",
      "Want HARDCOPY printout?  Y/N ? n",
      "Want FLAG on MUF above given frequency?  Y/N ? Y",
      "SPECIFY frequency, in MHz ? 14.2",
      "Your choice: (N)ext case, Quit to (B)ASIC or (D)OS?   HIT N, B, or D.",
  };
  std::istringstream transcript(run.transcript);
  std::string line;
  std::size_t next = 0;
  // Matches the rows as an ordered subsequence: unlisted lines are skipped, and no line is read
  // twice. If next stops at 3, the first three rows were found and rows[3] is the one missing.
  while (next < rows.size() && std::getline(transcript, line)) {
    if (line == rows[next]) ++next;
  }
  EXPECT_EQ(next, rows.size()) << "missing, in order: \"" << (next < rows.size() ? rows[next] : "")
                               << "\"\nin the transcript:\n" << run.transcript;
  // BASIC's answer to input of the wrong number or type. The wrong answers above are well formed
  // and must meet the program's own checks instead.
  EXPECT_EQ(run.transcript.find("Redo from start"), std::string::npos);
}

}  // namespace

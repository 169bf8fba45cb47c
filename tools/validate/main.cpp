// quorvex_validate: the model's predictions against the measured data bank,
// printed as Markdown tables; the seams of the model, measured.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "validate/comparison.h"
#include "validate/data_bank.h"
#include "validate/seams.h"

namespace {

// Binary mode passes the bytes on unchanged, so line ends are left for the parser to handle.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  // For an empty file this sets the fail bit on text, but str() still returns an empty string, so
  // an empty file is not reported as unreadable here.
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvex::validation;
  CLI::App app("The MUF predictions against measured monthly medians (ITU-R Data Bank D1)",
               "quorvex_validate");
  std::string folder;
  bool seams = false;
  bool meridianSvg = false;
  bool optimum = false;
  // Not marked as required, because the seam modes run without a folder. The check after parsing
  // covers the case where no mode is given.
  auto* folderOption =
      app.add_option("folder", folder, "the folder of D1_Table1.csv and D1_Table2.csv");
  auto* seamsFlag = app.add_flag("--seams", seams, "the model's seams, measured, as Markdown");
  auto* optimumFlag = app.add_flag("--optimum", optimum,
                                   "the shares for the optimum working frequency (0.85 of the MUF) beside the MUF's")
                          ->needs(folderOption);
  app.add_flag("--meridian-svg", meridianSvg,
               "an SVG chart of the MUF southwards along a meridian, the seams marked")
      ->excludes(seamsFlag, folderOption);
  seamsFlag->excludes(folderOption);
  optimumFlag->excludes(seamsFlag);
  // Exit statuses: 0 done, 1 a file that cannot be read or written, 2 a
  // wrong command line.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // exit prints the help or the error message. Asking for help gives 0; the library's various
    // error codes are all folded into 2.
    return app.exit(error) == 0 ? 0 : 2;
  }
  if (!seams && !meridianSvg && folder.empty()) {
    std::cerr << "quorvex_validate: the data bank's folder, --seams or --meridian-svg is needed\n";
    return 2;
  }

  try {
    std::string output;
    if (seams) {
      output = seamsReport(SeamCase{});
    } else if (meridianSvg) {
      output = meridianProfileSvg(SeamCase{});
    } else {
      // Both strings must stay alive while readDataBank runs, since the tables passed to it are
      // views of them. The months own their strings and don't depend on them afterwards.
      const std::string circuits = readWhole(folder + "/D1_Table1.csv");
      const std::string medians = readWhole(folder + "/D1_Table2.csv");
      const auto months = readDataBank({"D1_Table1.csv", circuits}, {"D1_Table2.csv", medians});
      output = optimum ? workingFrequencyReport(months) : validationReport(months);
    }
    // The output is built whole before anything is printed, so a failed run leaves no partial
    // report. The flush makes a write error show up in the stream's state before it is tested.
    std::cout << output << std::flush;
    if (!std::cout) throw std::runtime_error("cannot write the standard output");
  } catch (const std::exception& error) {
    std::cerr << "quorvex_validate: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

#include "batch/batch_run.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "case/case_lines.h"
#include "case/case_words.h"
#include "files/whole_write.h"
#include "forecast/forecast.h"
#include "io/closed_output.h"
#include "outputs/predict_output.h"
#include "outputs/words_output.h"
#include "tables/band_table.h"

namespace quorvex::batch {

using namespace outputs;  // the writers

namespace {

// A batch's output, whole cases at a time: the text of the cases complete
// so far goes out by write() after write() (nothing of it kept back in a
// buffer of stdio's), and into a regular file (`> file`) with the signals
// that end the program held meanwhile. So the file ends on a whole case
// however the run is ended, SIGKILL aside.
class CaseWriter {
 public:
  explicit CaseWriter(std::FILE* out) : out_(out), fd_(::fileno(out)) {
    struct stat status{};
    regularFile_ = fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
  }
  // False, errno saying why, when the text could not be written whole.
  bool write(std::string_view cases) {
    if (std::fflush(out_) != 0) return false;
    if (fd_ < 0) return std::fwrite(cases.data(), 1, cases.size(), out_) == cases.size() && std::fflush(out_) == 0;
    const int error = regularFile_ ? files::writeWhole(fd_, cases) : files::writeAll(fd_, cases);
    errno = error;
    return error == 0;
  }

 private:
  std::FILE* out_;
  int fd_;
  bool regularFile_ = false;
};

}  // namespace

std::string wordsOf(const CaseWords& words) {
  const auto word = [](const std::string& text) {
    const std::string shown = echoed(text);
    return text.find_first_of(" \t") == std::string::npos ? shown : "\"" + shown + "\"";
  };
  std::string text = word(words.from) + " " + word(words.to);
  const DateAndActivityTexts& d = words.dateAndActivity;
  if (!d.date.empty()) text += " --date " + word(d.date);
  if (!d.sunspotNumber.empty()) text += " --ssn " + word(d.sunspotNumber);
  if (!d.solarFlux.empty()) text += " --flux " + word(d.solarFlux);
  if (!d.activity.empty()) text += " --activity " + word(d.activity);
  if (!words.flag.empty()) text += " --flag " + word(words.flag);
  if (words.callsignGiven) text += " --callsign " + word(words.callsign);
  if (words.print) text += " --print";
  return text;
}

void writeCase(std::string& out, const Case& c, const ModelConstants& constants, const BatchOutput& output,
               PrinterDevice& printer, long caseNumber, bool first) {
  Forecast forecast = forecastOf(c, constants);
  const PathPrediction& figures = forecast.prediction;
  const OutputFormat format = output.format;
  if (format == OutputFormat::report) {
    if (!first) out += '\f';
    out += reportRows(c, figures, printer, output.colour);
    return;
  }
  if (figures.fault) throw figures.fault->error;
  // The printed copy only once the figures are known to be sound.
  if (c.hardcopy) reportRows(c, figures, printer);
  CaseFacts facts = caseFacts(c, output.clock);
  applyMeasuredMuf(facts, forecast, c, constants, output.nowcast);
  if (format == OutputFormat::csv) {
    appendCsvRows(out, c, forecast, facts, caseNumber);
  } else if (format == OutputFormat::bands) {
    if (!first) out += '\f';
    const tables::BandTableCase table =
        bandTableCase(c, forecast, facts, output.clock, output.colour ? output.colours : 0);
    tables::appendBandTable(out, table, output.colour);
  } else if (format == OutputFormat::words) {
    if (!first) out += '\n';  // a blank line between cases, no page break to be read out
    outputs::appendCaseWords(out, bandTableCase(c, forecast, facts, output.clock, 0), *facts.local);
  } else {
    if (caseNumber != 0) {
      appendCaseJson(out, c, forecast, facts);
    } else {
      out += indentedCaseJson(c, forecast, facts);
    }
    out += '\n';
  }
}

int runBatch(std::istream& in, std::FILE* out, const BatchOutput& output, const LineWords& lineWords,
             PrinterDevice& printer, const std::function<void(const std::string&)>& say) {
  const ModelConstants constants = startUpModelConstants();
  CaseWriter writer(out);
  int writeError = 0;
  std::string buffer;    // written once large, or after each case when the input comes as it is typed
  std::string caseText;  // the case being written
  bool headerDue = output.format == OutputFormat::csv;  // with the first good case
  bool anyBad = false;
  bool first = true;
  std::string line;
  CaseLines lines(in);
  for (;;) {
    const BoundedLines::Read read = lines.next(line);
    if (read == BoundedLines::Read::end) break;
    const long lineNumber = lines.number();
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (read == BoundedLines::Read::tooLong) {
      say(where + tooLongLineNote());
      anyBad = true;
      continue;
    }
    caseText.clear();
    Expected<CaseWords> lineRead = lineWords(line, lineNumber);
    if (!lineRead) {
      say(where + lineRead.refusal().text);
      anyBad = true;
    } else {
      CaseWords words = std::move(lineRead).value();
      words.print = words.print || output.printAll;
      try {
        const Expected<Case> caseRead = caseFromWords(words, output.defaults);
        if (!caseRead) {
          say(where + caseRead.refusal().text);
          anyBad = true;
        } else {
          const Case& c = *caseRead;
          if (c.fluxBeyondReliable) say(where + fluxBeyondReliableNote(words.dateAndActivity));
          writeCase(caseText, c, constants, output, printer, lineNumber, first);
          first = false;
          if (headerDue) buffer += csvHeader(true);
          headerDue = false;
          buffer += caseText;
        }
      } catch (const FatalError& fault) {
        // Nothing of a failed case is written.
        say(where + fault.message + " in the case " + wordsOf(words));
        anyBad = true;
      }
    }
    if ((output.flushEachCase && !buffer.empty()) || buffer.size() >= 64 * 1024) {
      if (!writer.write(buffer)) {
        writeError = errno;
        break;
      }
      buffer.clear();
    }
  }
  if (writeError == 0 && !writer.write(buffer)) writeError = errno;
  if (writeError != 0) {
    endIfReaderGone(writeError);
    say(std::string("standard output: ") + std::strerror(writeError));
    return exitFault;
  }
  if (in.bad()) {
    say("the batch could not be read to its end");
    return exitBadValue;
  }
  return anyBad ? exitBadValue : exitDone;
}

}  // namespace quorvex::batch

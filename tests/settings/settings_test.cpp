// The settings as a value: which source wins, every kind of faulty file
// and variable told in one line with its place, and where the file is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings/error.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace quorvex::settings {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A station check standing in for the command line's position reader.
Checks fakeChecks() {
  // Each check answers with nothing when it accepts the text and with a reason when it refuses it.
  // The reasons are fixed here so that the cases below can spell out whole messages, and they
  // differ so that a mix-up between the checks would show.
  Checks checks;
  checks.station = [](std::string_view text) -> std::optional<std::string> {
    if (text == "FN42" || text == "42.36N,71.06W") return std::nullopt;
    // The reason holds the quoted value and the accepted list itself. The case
    // AStationThatIsNoPosition expects it unchanged after "station: ", so a change of wording here
    // must be made there too.
    return "\"" + std::string(text) + "\" is no place the fake knows; accepted: FN42";
  };
  checks.callsign = [](std::string_view text) -> std::optional<std::string> {
    // Text without a comma passes, however odd. The tilde test relies on this when it gives
    // "~/W1AW" as a callsign and expects it back as it was.
    if (text.find(',') == std::string_view::npos) return std::nullopt;
    return "no commas, says the fake";
  };
  // As libcurl's parser, for one address it refuses.
  checks.solarUrl = [](std::string_view text) -> std::optional<std::string> {
    // A bracket opened and not closed is refused; text with no opening bracket passes, and so does
    // text with a closing bracket anywhere in it.
    if (text.find('[') != std::string_view::npos && text.find(']') == std::string_view::npos) {
      // Unlike the other two reasons this is a mere fragment: the expected message sets it in
      // parentheses after "is not an address the download reads" and adds the accepted forms
      // itself.
      return "Bad IPv6 address";
    }
    return std::nullopt;
  };
  return checks;
}

// The text is parsed straight from memory, and the path is a label that later appears in the
// described sources. Faulty text throws TextProblem out of this function, so tests of faults call
// parseSettingsText themselves.
FileSettings fileOf(std::string_view text) {
  return FileSettings{"/home/a/.config/quorvex/config.toml", parseSettingsText(text, fakeChecks())};
}

// What each source says about the paper size. An absent value means that the source does not name
// the setting, which is not the same as an empty string: the variable may be set and yet empty.
struct Layer {
  std::optional<std::string> file;
  std::optional<std::string> variable;
  std::optional<std::string> commandLine;
};

// The value is the one expected after resolving, in its normal form, so "LETTER" given by the file
// is expected as "letter". The origin tells apart sources that happen to give the same value.
struct PrecedenceCase {
  const char* name;
  Layer given;
  std::optional<std::string> value;
  Origin origin;
};

class Precedence : public ::testing::TestWithParam<PrecedenceCase> {};

// Paper is given by any mix of the three layers, then the resolved value and its origin are
// compared. Both are needed: where the file and the command line agree on a value, the origin
// alone shows which one won.
TEST_P(Precedence, TheCommandLineThenTheEnvironmentThenTheFileThenTheDefault) {
  const PrecedenceCase& c = GetParam();
  const std::string text = "\n" + (c.given.file ? "paper = \"" + *c.given.file + "\"\n" : "");
  // The printer comes from the environment in every case, whatever happens to paper. It shows that
  // the winner is chosen setting by setting and not once for a whole layer.
  Environment::Variables variables{{"QUORVEX_PRINTER", "|lp"}};
  // An empty string still goes into the environment here, because the test is whether the optional
  // holds a value. That is how AnEmptyVariableGivesNothing gets a variable that is set but empty,
  // and it must fall back to the file.
  if (c.given.variable) variables.emplace("QUORVEX_PAPER", *c.given.variable);
  CommandLineValues commandLine;
  if (c.given.commandLine) commandLine.emplace(Key::paper, *c.given.commandLine);

  const Settings settings =
      resolveSettings(fileOf(text), Environment(variables), fakeChecks(), commandLine);
  const Setting& paper = settings[Key::paper];
  EXPECT_EQ(paper.value, c.value);
  EXPECT_EQ(paper.source.origin, c.origin);
  // A described source is compared for the file and the environment, the two that must name a
  // place: a path with its line, or a variable. For the other origins the comparison above is
  // enough.
  if (c.origin == Origin::file) {
    EXPECT_EQ(describe(paper.source), "file /home/a/.config/quorvex/config.toml:2");
  }
  if (c.origin == Origin::environment) {
    EXPECT_EQ(describe(paper.source), "environment QUORVEX_PAPER");
  }
  // Another setting keeps its own source.
  EXPECT_EQ(settings.printer(), "|lp");
  // No layer names the format, so its origin must stay the built-in one even where paper comes
  // from the command line.
  EXPECT_EQ(settings[Key::format].source.origin, Origin::builtIn);
}

// The inner braces give file, variable and command line in that order, with {} for a source that
// is silent. For example {"letter", "a4", {}} must resolve to "a4" from the environment. The
// function at the end supplies the test names, which GoogleTest needs to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layers, Precedence,
    ::testing::Values(
        PrecedenceCase{"NothingGivesTheDefault", {}, "a4", Origin::builtIn},
        PrecedenceCase{"TheFile", {"letter", {}, {}}, "letter", Origin::file},
        PrecedenceCase{"TheFileInCapitals", {"LETTER", {}, {}}, "letter", Origin::file},
        PrecedenceCase{"TheEnvironmentOverTheFile", {"letter", "a4", {}}, "a4", Origin::environment},
        PrecedenceCase{"TheEnvironmentAlone", {{}, "Letter", {}}, "letter", Origin::environment},
        PrecedenceCase{"AnEmptyVariableGivesNothing", {"letter", "", {}}, "letter", Origin::file},
        PrecedenceCase{"TheCommandLineOverAll", {"letter", "letter", "a4"}, "a4",
                       Origin::commandLine},
        PrecedenceCase{"TheCommandLineOverTheFile", {"a4", {}, "letter"}, "letter",
                       Origin::commandLine}),
    [](const auto& info) { return std::string(info.param.name); });

// With all three layers empty, a setting either shows its built-in value or stays without one. An
// unset setting must read as nullopt and not as an empty string, so that callers can tell that
// nothing was given.
TEST(Settings, WithoutAnythingEachSettingHasItsDefaultOrNone) {
  const Settings settings = resolveSettings({}, Environment{}, fakeChecks());
  EXPECT_EQ(settings.callsign(), std::nullopt);
  EXPECT_EQ(settings.station(), std::nullopt);
  EXPECT_EQ(settings.printer(), std::nullopt);
  EXPECT_EQ(settings.paper(), "a4");
  EXPECT_EQ(settings.format(), "report");
  EXPECT_EQ(settings.solarUrl(), "https://services.swpc.noaa.gov");
  EXPECT_EQ(settings.solarCaFile(), std::nullopt);
  EXPECT_EQ(settings.solarGiroUrl(), "https://prop.kc2g.com");
}

TEST(Settings, EveryKeyIsReadWithItsLine) {
  const std::string text =
      "# my station\n"
      "callsign = \"W1AW\"\n"
      "station = \"FN42\"\n"
      "printer = \"|lp -d office\"\n"
      "paper = \"letter\"\n"
      "format = \"csv\"\n"
      "\n"
      "[solar]\n"
      "url = \"http://127.0.0.1:8080/swpc\"\n"
      "ca_file = \"/etc/ssl/mirror.pem\"\n"
      "giro_url = \"http://127.0.0.1:8080/giro\"\n";
  const Settings settings = resolveSettings(fileOf(text), Environment{}, fakeChecks());
  EXPECT_EQ(settings.callsign(), "W1AW");
  EXPECT_EQ(settings.station(), "FN42");
  EXPECT_EQ(settings.printer(), "|lp -d office");
  EXPECT_EQ(settings.paper(), "letter");
  EXPECT_EQ(settings.format(), "csv");
  EXPECT_EQ(settings.solarUrl(), "http://127.0.0.1:8080/swpc");
  EXPECT_EQ(settings.solarCaFile(), "/etc/ssl/mirror.pem");
  EXPECT_EQ(settings[Key::callsign].source.line, 2);
  EXPECT_EQ(settings[Key::solarCaFile].source.line, 10);
  EXPECT_EQ(settings.solarGiroUrl(), "http://127.0.0.1:8080/giro");
  // The same file is resolved again with one variable added, to show that a key inside a table is
  // overridden like any other. The dot of solar.giro_url becomes an underscore in the variable's
  // name.
  EXPECT_EQ(resolveSettings(fileOf(text), Environment{{"QUORVEX_SOLAR_GIRO_URL", "https://b.example"}},
                            fakeChecks())
                .solarGiroUrl(),
            "https://b.example");
}

TEST(Settings, ThePathsFromTheFileTakeTheHomeFolderForALeadingTilde) {
  // HOME ends in a slash on purpose: the expected paths have a single slash where the home folder
  // and the rest meet, so "/home/a/" and "~/ca.pem" must give "/home/a/ca.pem".
  const Environment home{{"HOME", "/home/a/"}};
  const auto resolved = [&](const std::string& text) {
    return resolveSettings(fileOf(text), home, fakeChecks());
  };
  EXPECT_EQ(resolved("printer = \"~/copies/out.pdf\"").printer(), "/home/a/copies/out.pdf");
  EXPECT_EQ(resolved("[solar]\nca_file = \"~/ca.pem\"").solarCaFile(), "/home/a/ca.pem");
  // A relative path stays relative: it is opened from the current folder.
  EXPECT_EQ(resolved("printer = \"copies/out.pdf\"").printer(), "copies/out.pdf");
  // A tilde followed by a name is not the "~/" form, so it stays as written and is not looked up
  // as another user's home.
  EXPECT_EQ(resolved("printer = \"~other/out.pdf\"").printer(), "~other/out.pdf");
  // The value begins with a bar, which makes it a command, so the tilde inside it is left alone.
  EXPECT_EQ(resolved("printer = \"|lp ~/x\"").printer(), "|lp ~/x");
  EXPECT_EQ(resolved("callsign = \"~/W1AW\"").callsign(), "~/W1AW");  // not a path
  // The environment's values are the shell's to expand.
  EXPECT_EQ(resolveSettings({}, Environment{{"HOME", "/home/a"}, {"QUORVEX_PRINTER", "~/x.pdf"}},
                            fakeChecks())
                .printer(),
            "~/x.pdf");
}

// One faulty text with the line and reason expected. Lines count from 1, and whole is set to false
// where the rest of the reason comes from toml++, whose exact wording these tests do not pin down.
struct FaultCase {
  const char* name;
  std::string text;
  int line;
  std::string what;  // the whole reason, or its start for toml++'s own words
  bool whole = true;
};

class FaultyFile : public ::testing::TestWithParam<FaultCase> {};

// The parser must throw TextProblem, which keeps line and reason apart; the path is joined on
// afterwards. A text that is accepted reaches FAIL, which ends the test there.
TEST_P(FaultyFile, IsToldInOneLineWithTheLineAndWhatIsAccepted) {
  const FaultCase& c = GetParam();
  try {
    parseSettingsText(c.text, fakeChecks());
    FAIL() << "accepted: " << c.text;
  } catch (const TextProblem& problem) {
    EXPECT_EQ(problem.line, c.line);
    if (c.whole) {
      EXPECT_EQ(problem.what, c.what);
    } else {
      // Even when the middle of the message is the library's own, the reason must start with "not
      // TOML: " and go on to say what is accepted, as the program's own messages do.
      EXPECT_THAT(problem.what, StartsWith(c.what));
      EXPECT_THAT(problem.what, HasSubstr("; accepted: "));
    }
    // A newline taken from the file's contents must appear escaped, or one fault would spread over
    // two lines of output.
    EXPECT_EQ(problem.what.find('\n'), std::string::npos);
    // Checks the step that turns a TextProblem into a SettingsError: path, line and reason joined
    // by colons, as in "/h/config.toml:2: " followed by the reason.
    EXPECT_EQ(inFile("/h/config.toml", problem).message,
              "/h/config.toml:" + std::to_string(c.line) + ": " + problem.what);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyFile,
    ::testing::Values(
        FaultCase{"MissingValue", "paper = \"a4\"\ncallsign =\n", 2, "not TOML: ", false},
        FaultCase{"UnclosedString", "\n\ncallsign = \"W1AW\n", 3, "not TOML: ", false},
        FaultCase{"KeyTwice", "paper = \"a4\"\npaper = \"letter\"\n", 2, "not TOML: ", false},
        FaultCase{"NoEquals", "[solar]\nurl \"x\"\n", 2, "not TOML: ", false},
        FaultCase{"UnknownKey", "paper = \"a4\"\n\npapr = \"a4\"\n", 3,
                  "papr: unknown key; accepted: callsign, station, printer, paper, format, tz, activity, country_file and a "
                  "[solar] table with url, ca_file, giro_url"},
        FaultCase{"UnknownTable", "[extras]\nx = 1\n", 1,
                  "extras: unknown key; accepted: callsign, station, printer, paper, format, tz, activity, country_file and a "
                  "[solar] table with url, ca_file, giro_url"},
        FaultCase{"UnknownKeyInTheSolarTable", "[solar]\nurl = \"https://a.example\"\nca = \"x\"\n",
                  3, "solar.ca: unknown key; accepted in [solar]: url, ca_file, giro_url"},
        FaultCase{"UnknownQuotedKey", "\"my key\" = 1\n", 1,
                  "\"my key\": unknown key; accepted: callsign, station, printer, paper, format, "
                  "tz, activity, country_file and a [solar] table with url, ca_file, giro_url"},
        FaultCase{"ANumberForText", "paper = 4\n", 1,
                  "paper: an integer, not text; accepted: a4, letter, in double quotes"},
        FaultCase{"AnArrayForText", "callsign = [\"W1AW\"]\n", 1,
                  "callsign: an array, not text; accepted: a callsign, such as W1AW, in double "
                  "quotes"},
        FaultCase{"ABooleanForText", "[solar]\nurl = true\n", 2,
                  "solar.url: a boolean, not text; accepted: an address http://HOST[/PATH] or "
                  "https://HOST[/PATH], in double quotes"},
        FaultCase{"TextForTheSolarTable", "solar = \"https://a.example\"\n", 1,
                  "solar: text, not a table; accepted: a [solar] table with url, ca_file, giro_url"},
        FaultCase{"APaperSizeThereIsNot", "\n\npaper = \"legal\"\n", 3,
                  "paper: \"legal\" is not a paper size; accepted: a4, letter"},
        FaultCase{"AFormatThereIsNot", "format = \"xml\"\n", 1,
                  "format: \"xml\" is not an output format; accepted: report, csv, json, bands"},
        FaultCase{"AnActivityThereIsNot", "activity = \"yesterday\"\n", 1,
                  "activity: \"yesterday\" is not a solar activity's source; accepted: month, today, now"},
        FaultCase{"AFormatInCapitals", "format = \"CSV\"\n", 1,
                  "format: \"CSV\" is not an output format; accepted: report, csv, json, bands"},
        FaultCase{"AnAddressThatIsNotTheWebs", "[solar]\nurl = \"ftp://a.example/x\"\n", 2,
                  "solar.url: \"ftp://a.example/x\" is not an http or https address; accepted: an "
                  "address http://HOST[/PATH] or https://HOST[/PATH]"},
        // The ionosondes' base address passes the same checks.
        FaultCase{"AGiroAddressThatIsNotTheWebs", "[solar]\ngiro_url = \"file:///etc/passwd\"\n", 2,
                  "solar.giro_url: \"file:///etc/passwd\" is not an http or https address; accepted: "
                  "an address http://HOST[/PATH] or https://HOST[/PATH]"},
        FaultCase{"AnAddressWithoutAHost", "[solar]\nurl = \"https:///x\"\n", 2,
                  "solar.url: \"https:///x\" is not an http or https address; accepted: an "
                  "address http://HOST[/PATH] or https://HOST[/PATH]"},
        // The files' addresses add to the base's path: it has no query
        // or fragment, and the download's parser reads it.
        FaultCase{"AnAddressWithAQuery", "[solar]\nurl = \"https://a.example/x?y=1\"\n", 2,
                  "solar.url: \"https://a.example/x?y=1\" has a query (?...); accepted: an "
                  "address http://HOST[/PATH] or https://HOST[/PATH]"},
        FaultCase{"AnAddressWithAFragment", "[solar]\nurl = \"https://a.example/x#y?z\"\n", 2,
                  "solar.url: \"https://a.example/x#y?z\" has a fragment (#...); accepted: an "
                  "address http://HOST[/PATH] or https://HOST[/PATH]"},
        FaultCase{"AnAddressTheParserRefuses", "[solar]\nurl = \"http://[::1\"\n", 2,
                  "solar.url: \"http://[::1\" is not an address the download reads (Bad IPv6 "
                  "address); accepted: an address http://HOST[/PATH] or https://HOST[/PATH]"},
        FaultCase{"AnEmptyValue", "callsign = \"\"\n", 1,
                  "callsign: an empty value; accepted: a callsign, such as W1AW (to use the "
                  "default, leave the setting out)"},
        FaultCase{"AControlCharacter", "printer = \"out\\u0007.pdf\"\n", 1,
                  "printer: \"out\\u0007.pdf\" holds a control character; accepted: a device or "
                  "file, a file ending in .pdf, or |COMMAND"},
        FaultCase{"ANewlineInAValue", "[solar]\nca_file = \"\"\"/a\n.pem\"\"\"\n", 2,
                  "solar.ca_file: \"/a\\n.pem\" holds a control character; accepted: the path "
                  "of a file of CA certificates (PEM)"},
        FaultCase{"BytesThatAreNotUtf8InAComment", "callsign = \"W1AW\"\n# caf\xe9\n", 2,
                  "bytes that are not UTF-8; accepted: text in UTF-8"},
        FaultCase{"BytesThatAreNotUtf8InAValue", "\n\n\ncallsign = \"\xc3\x28\"\n", 4,
                  "bytes that are not UTF-8; accepted: text in UTF-8"},
        FaultCase{"AnOverlongForm", "callsign = \"\xc0\xaf\"\n", 1,
                  "bytes that are not UTF-8; accepted: text in UTF-8"},
        // What the file holds is shown escaped and cut short.
        FaultCase{"ALongUnknownKey", std::string(100, 'k') + " = 1\n", 1,
                  std::string(60, 'k') + "\u2026: unknown key; accepted: callsign, station, "
                  "printer, paper, format, tz, activity, country_file and a [solar] table with url, ca_file, giro_url"},
        FaultCase{"AnUnknownKeyWithAnEscapeSequence", "\"a\\u001b]0;X\\u0007\" = 1\n", 1,
                  "\"a\\u001B]0;X\\u0007\": unknown key; accepted: callsign, station, printer, "
                  "paper, format, tz, activity, country_file and a [solar] table with url, ca_file, giro_url"},
        FaultCase{"ALongValue", "paper = \"" + std::string(100, 'x') + "\"\n", 1,
                  "paper: \"" + std::string(60, 'x') +
                      "\u2026\" is not a paper size; accepted: a4, letter"},
        FaultCase{"AKeyNestedTooDeep", "\n[a.b]\n" + [] {
                    // The loop adds 99 parts to the first, giving a key of 100 parts. The header
                    // [a.b] counts for two more, so the key lies 102 levels deep and is refused,
                    // although its own dotted parts alone would just fit the limit of 100.
                    std::string key = "c";
                    for (int i = 0; i < 99; ++i) key += ".c";
                    return key;
                  }() + " = 1\n", 3,
                  "a key or table nested more than 100 levels deep; accepted: at most 100 levels, "
                  "a table's header, the key's dotted parts and the arrays and inline tables "
                  "around it counted together"},
        FaultCase{"AStationThatIsNoPosition", "\nstation = \"paris\"\n", 2,
                  "station: \"paris\" is no place the fake knows; accepted: FN42"},
        FaultCase{"ACallsignTheCheckRefuses", "callsign = \"W1AW,K1ABC\"\n", 1,
                  "callsign: no commas, says the fake"},
        // Of several faults the first in the file is told, whatever the
        // order in which the document lists its keys.
        FaultCase{"TheFirstOfSeveral", "zzz = 1\npaper = \"legal\"\n", 1,
                  "zzz: unknown key; accepted: callsign, station, printer, paper, format, tz, activity, country_file and a "
                  "[solar] table with url, ca_file, giro_url"},
        FaultCase{"TheFirstOfSeveralValues", "[solar]\nurl = \"x\"\n[solar.more]\n", 2,
                  "solar.url: \"x\" is not an http or https address; accepted: an address "
                  "http://HOST[/PATH] or https://HOST[/PATH]"}),
    [](const auto& info) { return std::string(info.param.name); });

// toml++ names the character it stopped at as it is: a C1 control (here
// CSI, which a terminal may take for an escape sequence) comes escaped.
TEST(Settings, TheReadersOwnWordsComeEscaped) {
  try {
    // The bytes C2 9B are the UTF-8 form of the control U+009B. The text is therefore valid UTF-8,
    // gets past the check for bad bytes and fails in toml++, whose message is the one tested here.
    parseSettingsText("k\xc2\x9b[2J = 1\n", fakeChecks());
    FAIL() << "read";
  } catch (const TextProblem& problem) {
    EXPECT_THAT(problem.what, StartsWith("not TOML: "));
    EXPECT_THAT(problem.what, HasSubstr("\\xc2\\x9b"));
    EXPECT_EQ(problem.what.find("\xc2\x9b"), std::string::npos);
  }
}

// The message is compared whole. It starts with the variable's name where a file's fault would
// have path, line and key, since a variable has no line to tell.
struct VariableCase {
  const char* variable;
  const char* value;
  std::string message;
};

class FaultyVariable : public ::testing::TestWithParam<VariableCase> {};

// The file layer is empty, so the fault can come only from the variable. It arrives as a finished
// SettingsError and not as a TextProblem, because there is no path left to add.
TEST_P(FaultyVariable, IsCheckedAsStrictlyAsTheFileNamingTheVariable) {
  const VariableCase& c = GetParam();
  try {
    resolveSettings({}, Environment{{c.variable, c.value}}, fakeChecks());
    FAIL() << c.variable << "=" << c.value << " was taken";
  } catch (const SettingsError& error) {
    EXPECT_EQ(error.message, c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variables, FaultyVariable,
    ::testing::Values(
        VariableCase{"QUORVEX_PAPER", "legal",
                     "QUORVEX_PAPER: \"legal\" is not a paper size; accepted: a4, letter"},
        VariableCase{"QUORVEX_PAPER", " a4",
                     "QUORVEX_PAPER: \" a4\" is not a paper size; accepted: a4, letter"},
        VariableCase{"QUORVEX_SOLAR_URL", "file:///etc/passwd",
                     "QUORVEX_SOLAR_URL: \"file:///etc/passwd\" is not an http or https address; "
                     "accepted: an address http://HOST[/PATH] or https://HOST[/PATH]"},
        VariableCase{"QUORVEX_SOLAR_URL", "http://a.example/good?x=1",
                     "QUORVEX_SOLAR_URL: \"http://a.example/good?x=1\" has a query (?...); "
                     "accepted: an address http://HOST[/PATH] or https://HOST[/PATH]"},
        VariableCase{"QUORVEX_SOLAR_URL", "http://a.example/good#frag",
                     "QUORVEX_SOLAR_URL: \"http://a.example/good#frag\" has a fragment (#...); "
                     "accepted: an address http://HOST[/PATH] or https://HOST[/PATH]"},
        VariableCase{"QUORVEX_SOLAR_URL", "http://[::1",
                     "QUORVEX_SOLAR_URL: \"http://[::1\" is not an address the download reads "
                     "(Bad IPv6 address); accepted: an address http://HOST[/PATH] or https://HOST[/PATH]"},
        VariableCase{"QUORVEX_PRINTER", "out\n.pdf",
                     "QUORVEX_PRINTER: \"out\\n.pdf\" holds a control character; accepted: a "
                     "device or file, a file ending in .pdf, or |COMMAND"},
        VariableCase{"QUORVEX_SOLAR_CA_FILE", "a\tb",
                     "QUORVEX_SOLAR_CA_FILE: \"a\\tb\" holds a control character; accepted: the "
                     "path of a file of CA certificates (PEM)"},
        // The bytes named as they are, not as characters they are not.
        VariableCase{"QUORVEX_PAPER", "\xff\xfe",
                     "QUORVEX_PAPER: \"\\xff\\xfe\" holds bytes that are not UTF-8; accepted: a4, "
                     "letter"},
        VariableCase{"QUORVEX_PAPER", "a\xc2\x9b",
                     "QUORVEX_PAPER: \"a\\u009B\" is not a paper size; accepted: a4, letter"},
        VariableCase{"QUORVEX_PRINTER", "caf\xe9\x1b.pdf",
                     "QUORVEX_PRINTER: \"caf\\xe9\\u001B.pdf\" holds bytes that are not UTF-8; "
                     "accepted: a device or file, a file ending in .pdf, or |COMMAND"},
        VariableCase{"QUORVEX_PRINTER",
                     "\x1b]0;" "PWNED\a\x1b[2J/copies/a-long-name-for-the-printed-copy-of-the-day.pdf",
                     "QUORVEX_PRINTER: \"\\u001B]0;PWNED\\u0007\\u001B[2J/copies/a-long-name-for-the-"
                     "printed-copy-of-th\u2026\" holds a control character; accepted: a device or "
                     "file, a file ending in .pdf, or |COMMAND"}));

TEST(Settings, TheListingShowsEachValueAndWhereItCameFrom) {
  const Settings settings =
      resolveSettings(fileOf("callsign = \"W1AW\"\n[solar]\nurl = \"https://a.example/x\"\n"),
                      Environment{{"QUORVEX_PAPER", "letter"}}, fakeChecks(),
                      {{Key::station, "FN42"}});
  // Names fill 15 columns and a source on the same line starts after 49. The file's source is 42
  // characters long and would end at column 91, past 80, so it moves to the next line, indented to
  // the value. "environment QUORVEX_PAPER" ends at 74 and stays. A setting without a value shows
  // "(not set)" and no source.
  EXPECT_EQ(settingsListing(settings),
            // A source past 80 columns on a line of its own, under the value.
            "callsign       \"W1AW\"\n"
            "               file /home/a/.config/quorvex/config.toml:1\n"
            "station        \"FN42\"                            command line\n"
            "printer        (not set)\n"
            "paper          \"letter\"                          environment QUORVEX_PAPER\n"
            "format         \"report\"                          default\n"
            "solar.url      \"https://a.example/x\"\n"
            "               file /home/a/.config/quorvex/config.toml:3\n"
            "solar.ca_file  (not set)\n"
            "solar.giro_url \"https://prop.kc2g.com\"           default\n"
            "tz             (not set)\n"
            "activity       \"month\"                           default\n"
            "country_file   (not set)\n");
}

// The variables make up the whole environment of a case, so a case without HOME tests just that,
// whatever the machine running the tests has set.
struct Case {
  const char* name;
  Environment::Variables variables;
  std::string path;
};

class SettingsPath : public ::testing::TestWithParam<Case> {};

// Compares the path as text, with no file needed at that place. The order tried is QUORVEX_CONFIG,
// then XDG_CONFIG_HOME, then HOME.
TEST_P(SettingsPath, IsTheVariableElseTheXdgFolderElseTheHomeFolders) {
  EXPECT_EQ(settingsFilePath(Environment(GetParam().variables)), GetParam().path);
}

// A relative XDG_CONFIG_HOME is passed over, as the XDG base directory rules ask, but a relative
// QUORVEX_CONFIG is taken as it stands: "my.toml" stays "my.toml". An empty value of either counts
// as unset and the next place is used. The case None has no HOME, which shows that a named file
// does not depend on one.
INSTANTIATE_TEST_SUITE_P(
    Places, SettingsPath,
    ::testing::Values(
        Case{"Home", {{"HOME", "/home/a"}}, "/home/a/.config/quorvex/config.toml"},
        Case{"Xdg",
                 {{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "/xdg"}},
                 "/xdg/quorvex/config.toml"},
        Case{"RelativeXdgIgnored",
                 {{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "xdg"}},
                 "/home/a/.config/quorvex/config.toml"},
        Case{"EmptyXdgIgnored",
                 {{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", ""}},
                 "/home/a/.config/quorvex/config.toml"},
        Case{"Named",
                 {{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "/xdg"}, {"QUORVEX_CONFIG", "my.toml"}},
                 "my.toml"},
        Case{"None", {{"QUORVEX_CONFIG", "/dev/null"}}, "/dev/null"},
        Case{"EmptyNameIgnored",
                 {{"HOME", "/home/a"}, {"QUORVEX_CONFIG", ""}},
                 "/home/a/.config/quorvex/config.toml"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex::settings

// An update end to end: the download module fetches both files from the
// test's own server on 127.0.0.1, over http and https, and every fault
// (HTTP status, stall, bad files, a body past the cap, redirects) is
// refused with its reason while the kept table stays as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "fixtures.h"
#include "local_server.h"
#include "solar/cache.h"
#include "module/module.h"
#include "solar/fetch.h"
#include "solar/update.h"

#ifndef SOLAR_FETCH_MODULE
#error "SOLAR_FETCH_MODULE must be defined by the build"
#endif

namespace quorvex::solar {
namespace {

using namespace std::chrono;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::LocalServer;
using testing::ScratchFolder;

// A port nothing listens on: bound, then let go.
int closedPort() {
  // The zeroed address has port 0, which asks the kernel for a free port, and getsockname then
  // reads back the one it chose. The socket never listens and is closed, so a later connection to
  // that port is refused at once instead of hanging.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// Lays out one base address under the served root as name/json/solar-cycle/ with the two files in
// it. That is the path an update adds to its base address, so "{http}good" finds the pair written
// under "good".
void writeScenario(const std::filesystem::path& root, const std::string& name,
                   const std::string& predicted, const std::string& observed) {
  testing::writeFile(root / name / "json/solar-cycle" / predictedFileName, predicted);
  testing::writeFile(root / name / "json/solar-cycle" / observedFileName, observed);
}

// Changes the first occurrence only. The text must contain `from`: otherwise find gives npos and
// replace throws std::out_of_range, so a reworded fixture stops the suite here instead of being
// served unbroken under a fault's name.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// A forecast of the months from `first` to `last` but those in `left out`.
std::string forecastOf(Month first, Month last, const std::vector<Month>& leftOut = {}) {
  std::string records;
  // Both ends are included, and a month left out simply has no record, so the text stays valid
  // JSON and the gap can only be found by looking at the months.
  for (Month m = first; m <= last; m = monthsAfter(m, 1)) {
    if (std::find(leftOut.begin(), leftOut.end(), m) != leftOut.end()) continue;
    records += (records.empty() ? "" : ", ") + fixtures::predictedRecord(monthText(m).c_str(), "90.0", "130.0");
  }
  return "[" + records + "]";
}

// The servers, the certificate and the module are static and shared by the tests of one suite,
// since they are costly to make. UpdateSucceeds and UpdateFails derive from this class and are
// suites of their own, so the set-up and tear-down run once for each of them and assign the
// statics afresh.
class Update : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The tests reach 127.0.0.1 itself, never through a proxy.
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY",
                              "all_proxy"}) {
      unsetenv(proxy);
    }
    scratch_ = new ScratchFolder;
    const std::filesystem::path root = scratch_->path() / "served";
    writeScenario(root, "good", fixtures::predicted, fixtures::observed);
    // Cuts the observations just after the first record's closing brace and comma. The array is
    // never closed, so the parser runs out of input, which is what TruncatedJson expects to read,
    // unlike the syntax error of MalformedJson.
    writeScenario(root, "truncated", fixtures::predicted,
                  fixtures::observed.substr(0, fixtures::observed.find("},\n") + 2));
    // The doubled comma sits between two whole records, so the file is complete but breaks JSON's
    // grammar.
    writeScenario(root, "malformed", replaced(fixtures::predicted, "}, {", "}, , {"),
                  fixtures::observed);
    // Renames the key in one record and keeps its value. The file is still valid JSON, so the
    // refusal has to come from reading the records and can name the record and its month.
    writeScenario(root, "missing-field", fixtures::predicted,
                  replaced(fixtures::observed, "\"smoothed_f10.7\":147.3", "\"smoothed\":147.3"));
    writeScenario(root, "wrong-type", replaced(fixtures::predicted, "142.5", "\"142.5\""),
                  fixtures::observed);
    writeScenario(root, "no-observations", fixtures::predicted, "");
    // Tables that do not cover this month (2026-12) and the next two.
    writeScenario(root, "hole", forecastOf({2026, 5}, {2027, 6}, {{2027, 1}, {2027, 2}}), fixtures::observed);
    writeScenario(root, "far-future", forecastOf({2980, 1}, {2990, 12}), fixtures::observed);
    // With its second file gone, this scenario answers the first request and gives 404 to the
    // second, which shows that a half-finished update is refused as well.
    std::filesystem::remove(root / "no-observations/json/solar-cycle" / observedFileName);
    // Made before the https server, which takes it, and kept in the scratch folder beside
    // "served", not inside it. Its path is also what settings() gives as the CA file.
    certificate_ = new testing::Certificate(testing::makeSelfSignedCertificate(scratch_->path()));
    http_ = new LocalServer(root);
    https_ = new LocalServer(root, *certificate_);
    closedPort_ = closedPort();
    std::string error;
    module_ = FetchModule::open(SOLAR_FETCH_MODULE, error);
    ASSERT_TRUE(module_) << error;
  }

  static void TearDownTestSuite() {
    // The reverse of the order of making: neither server outlives the certificate it was given or
    // the folder it serves from.
    delete https_;
    delete http_;
    delete certificate_;
    delete scratch_;
  }

  // The base address with {http} and {https} for the servers' addresses
  // and {http-port} for the http server's port.
  static std::string address(std::string pattern) {
    // Replaces every occurrence, searching from the start each time, so a value must not contain
    // its own name or the loop would not end. The closing brace is part of each name, so "{http}"
    // does not match inside "{http-port}" and the order of the calls below does not matter.
    const auto put = [&](const std::string& name, const std::string& value) {
      for (std::size_t at; (at = pattern.find(name)) != std::string::npos;) {
        pattern.replace(at, name.size(), value);
      }
    };
    put("{http}", http_->url());
    put("{https}", https_->url());
    put("{http-port}", std::to_string(http_->port()));
    put("{https-port}", std::to_string(https_->port()));
    put("{closed-port}", std::to_string(closedPort_));
    return pattern;
  }

  // Without `trusted` no CA file is given, and the test server's self-signed certificate is
  // refused. The cache folder is this test's own, so the table that one test keeps is not seen by
  // another.
  SolarSettings settings(const std::string& pattern, bool trusted = false) const {
    return SolarSettings{address(pattern), trusted ? certificate_->certificate.string() : "",
                         cache_.path().string()};
  }

  // The day and the month are fixed at 24 December 2026, so the results do not depend on the
  // clock. The dates in the scenarios and in the expected messages all follow from this month;
  // change them together.
  static StoredTable update(const SolarSettings& settings, const FetchLimits& limits = {}) {
    const Fetcher fetch = [](const FetchRequest& request, std::string& error) {
      return module_->fetch(request, error);
    };
    return updateSolarTable(settings, limits, fetch, sys_days{year{2026} / 12 / 24}, Month{2026, 12});
  }

  // Not static: GoogleTest builds a new fixture object for each test, so every test starts with an
  // empty cache folder.
  ScratchFolder cache_;
  static ScratchFolder* scratch_;
  static testing::Certificate* certificate_;
  static LocalServer* http_;
  static LocalServer* https_;
  static std::optional<FetchModule> module_;
  static int closedPort_;
};

ScratchFolder* Update::scratch_ = nullptr;
testing::Certificate* Update::certificate_ = nullptr;
LocalServer* Update::http_ = nullptr;
LocalServer* Update::https_ = nullptr;
std::optional<FetchModule> Update::module_;
int Update::closedPort_ = 0;

TEST_F(Update, StoresBothFilesAsOneTable) {
  const StoredTable stored = update(settings("{http}good"));
  EXPECT_EQ(stored.url, http_->url() + "good");
  EXPECT_EQ(stored.fetched, sys_days{year{2026} / 12 / 24});
  EXPECT_EQ(stored.table.entries.size(), 18u);
  EXPECT_EQ(lookUp(stored.table, 2026, 5)->fluxSource, Source::observed);
  // Reads the table back from the cache folder, so the check covers what was written and not only
  // what the update returned.
  const std::optional<StoredTable> kept = loadStoredTable(cache_.path());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->table, stored.table);
  EXPECT_EQ(kept->url, stored.url);
}

struct Success {
  const char* name;
  const char* url;
  bool trusted = false;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const Success& c, std::ostream* out) { *out << c.name; }

class UpdateSucceeds : public Update, public ::testing::WithParamInterface<Success> {};

TEST_P(UpdateSucceeds, ThroughRedirectsAndHttps) {
  const Success& c = GetParam();
  const StoredTable stored = update(settings(c.url, c.trusted));
  // The address kept is the one that was asked for, even where redirects led to another.
  EXPECT_EQ(stored.url, address(c.url));
  EXPECT_EQ(loadStoredTable(cache_.path())->table, stored.table);
}

// A "redirect/http/<port>/" prefix answers with a redirect to the rest of the path on that port,
// so prefixes in a row make a chain. Three hops are the most an update follows; FourRedirects
// below holds the other side of that limit. Going from http to https is allowed, the way back is
// not.
const Success successes[] = {
    {"AnAddressEndingInASlash", "{http}good/"},
    {"ARedirectWithinHttp", "{http}redirect/http/{http-port}/good"},
    {"ThreeRedirects",
     "{http}redirect/http/{http-port}/redirect/http/{http-port}/redirect/http/{http-port}/good"},
    {"HttpsTrustedThroughTheCaFile", "{https}good", true},
    {"ARedirectWithinHttps", "{https}redirect/https/{https-port}/good", true},
    {"ARedirectFromHttpToHttps", "{http}redirect/https/{https-port}/good", true},
};

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Addresses, UpdateSucceeds, ::testing::ValuesIn(successes),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases fill this by position, so one that sets `trusted` or `limits` must also give every
// field before it. `reason` has to open the message, while `alsoSays` may stand anywhere in it,
// for text that follows a part that varies.
struct Failure {
  const char* name;
  const char* url;
  const char* reason;  // the message's start, after {http} and the like are put in
  const char* alsoSays = "";
  bool trusted = false;
  FetchLimits limits = {};
};

void PrintTo(const Failure& c, std::ostream* out) { *out << c.name; }

class UpdateFails : public Update, public ::testing::WithParamInterface<Failure> {};

TEST_P(UpdateFails, SayingWhyAndLeavingTheKeptTableAsItWas) {
  const Failure& c = GetParam();
  // A good table is kept first, so that the failed update has something to damage. The file is
  // compared byte for byte at the end, which also catches a rewrite with equal contents in another
  // form.
  update(settings("{http}good"));
  const std::string before = testing::readFile(tablePath(cache_.path()));
  ASSERT_FALSE(before.empty());
  const auto start = steady_clock::now();
  try {
    update(settings(c.url, c.trusted), c.limits);
    // FAIL returns from the test and does not throw, so the handler below sees only what the
    // update itself throws.
    FAIL() << "the update was made";
  } catch (const SolarError& error) {
    EXPECT_THAT(error.message, StartsWith(address(c.reason)));
    EXPECT_THAT(error.message, HasSubstr(address(c.alsoSays)));
  }
  // Bounded by the timeout given, not by what a stalled server would allow.
  EXPECT_LT(steady_clock::now() - start, seconds{60});
  EXPECT_EQ(testing::readFile(tablePath(cache_.path())), before);
}

// Limits the whole transfer to 1.5 seconds and leaves the stall time at its default, so a silent
// server is given up on by the overall timeout.
FetchLimits shortTimeout() {
  FetchLimits limits;
  limits.timeout = milliseconds{1500};
  return limits;
}

// Here the overall timeout keeps its default and one second of stalling ends the transfer. Both
// cases use the same stalling address; the words "too slow" tell this limit from the other.
FetchLimits shortStall() {
  FetchLimits limits;
  limits.stallTime = seconds{1};
  return limits;
}

// Faults in fetching open with the full address first asked for, even after redirects. Faults in a
// file's contents open with the file's name alone, and missing months, which concern both files
// together, name neither.
const Failure failures[] = {
    {"NotFound", "{http}status/404",
     "{http}status/404/json/solar-cycle/predicted-solar-cycle.json: HTTP 404"},
    {"ServerError", "{http}status/500",
     "{http}status/500/json/solar-cycle/predicted-solar-cycle.json: HTTP 500"},
    {"TheSecondFileNotFound", "{http}no-observations",
     "{http}no-observations/json/solar-cycle/observed-solar-cycle-indices.json: HTTP 404"},
    {"AServerThatStalls", "{http}stall",
     "{http}stall/json/solar-cycle/predicted-solar-cycle.json: timed out: ", "", false,
     shortTimeout()},
    {"AServerThatStopsSending", "{http}stall",
     "{http}stall/json/solar-cycle/predicted-solar-cycle.json: timed out: ", "too slow", false,
     shortStall()},
    {"TruncatedJson", "{http}truncated", "observed-solar-cycle-indices.json: not JSON: ",
     "end of input"},
    {"MalformedJson", "{http}malformed", "predicted-solar-cycle.json: not JSON: ", "syntax error"},
    {"AMissingField", "{http}missing-field",
     "observed-solar-cycle-indices.json: record 3 (2026-03): \"smoothed_f10.7\" is missing"},
    {"AWrongTypedField", "{http}wrong-type",
     "predicted-solar-cycle.json: record 2 (2026-06): \"predicted_f10.7\" is \"142.5\", not a "
     "number"},
    {"ABodyWithoutEndPastTheCap", "{http}huge",
     "{http}huge/json/solar-cycle/predicted-solar-cycle.json: too large: more than 4 MiB"},
    {"ABodyAnnouncedPastTheCap", "{http}huge-length",
     "{http}huge-length/json/solar-cycle/predicted-solar-cycle.json: too large: more than 4 MiB"},
    {"AHeaderLineLongerThanLibcurlTakes", "{http}long-header",
     "{http}long-header/json/solar-cycle/predicted-solar-cycle.json: the response's header line ",
     " is longer than 100 KiB, libcurl's limit"},
    {"FourRedirects",
     "{http}redirect/http/{http-port}/redirect/http/{http-port}/redirect/http/{http-port}/redirect/"
     "http/{http-port}/good",
     "{http}redirect/", "more than 3 redirects (the next to {http}good/json/"},
    {"ARedirectFromHttpsToHttp", "{https}redirect/http/{http-port}/good",
     "{https}redirect/http/{http-port}/good/json/solar-cycle/predicted-solar-cycle.json: refused a "
     "redirect from https to {http}good/json/solar-cycle/predicted-solar-cycle.json",
     "", true},
    {"HttpsNotTrustedWithoutTheCaFile", "{https}good",
     "{https}good/json/solar-cycle/predicted-solar-cycle.json: TLS failure: ", "certificate"},
    {"HttpToAnHttpsNotTrusted", "{http}redirect/https/{https-port}/good",
     "{http}redirect/https/{https-port}/good/json/solar-cycle/predicted-solar-cycle.json: TLS "
     "failure: "},
    {"NoServer", "http://127.0.0.1:{closed-port}",
     "http://127.0.0.1:{closed-port}/json/solar-cycle/predicted-solar-cycle.json: cannot connect: "},
    {"AHoleAroundToday", "{http}hole",
     "the files leave months uncovered: the table needs 2026-12 to 2027-02 (this month and the next "
     "two) and lacks 2027-01 to 2027-02"},
    {"AFarFutureOnly", "{http}far-future",
     "the files leave months uncovered: the table needs 2026-12 to 2027-02 (this month and the next "
     "two) and lacks 2026-12 to 2027-02"},
    // A server's Location said as it is, with the true reason: its control
    // characters are escaped where the message is shown.
    {"ARedirectToAnAddressWithControlCharacters", "{http}location/http%3A%2F%2Fx%2F%1B%5D0%3BPWNED%07",
     "{http}location/", "json: refused a redirect to http://x/\x1b]0;PWNED\x07/json/solar-cycle/"
     "predicted-solar-cycle.json (the address holds control characters)"},
    {"ARedirectToARelativeAddressWithControlCharacters", "{http}location/%2Fhere%1B%5B2J",
     "{http}location/", "json: refused a redirect to /here\x1b[2J/json/solar-cycle/predicted-solar-cycle.json "
     "(the address holds control characters)"},
    {"ARedirectToAnotherScheme", "{http}location/ftp%3A%2F%2Fx",
     "{http}location/", "json: refused a redirect to ftp://x/json/solar-cycle/predicted-solar-cycle.json "
     "(only http and https)"},
    {"ARedirectToNoAddress", "{http}location/http%3A%2F%2F%5B%3A%3A1",
     "{http}location/", "json: refused a redirect to http://[::1/json/solar-cycle/predicted-solar-cycle.json "
     "(not an address: Bad IPv6 address)"},
    {"NotHttp", "file:///etc", "file:///etc/json/solar-cycle/predicted-solar-cycle.json: not an http "
                               "or https address"},
    {"NotAnAddress", "", "/json/solar-cycle/predicted-solar-cycle.json: not an http or https address"},
};

// Each fault is a test of its own and can be run alone by its name, such as
// Faults/UpdateFails.SayingWhyAndLeavingTheKeptTableAsItWas/NotFound.
INSTANTIATE_TEST_SUITE_P(Faults, UpdateFails, ::testing::ValuesIn(failures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Update, RefusesACaFileThatCannotBeRead) {
  SolarSettings s = settings("{https}good");
  // The path lies in this test's new cache folder, where no such file exists. The update has to
  // fail and must not go on without the CA file.
  s.caFile = (cache_.path() / "no-such-file.pem").string();
  try {
    update(s);
    FAIL() << "the update was made";
  } catch (const SolarError& error) {
    EXPECT_THAT(error.message, HasSubstr(": TLS failure: "));
  }
  // Nothing was kept before this update, so a refused one must leave the cache without a table.
  EXPECT_FALSE(loadStoredTable(cache_.path()));
}

// Covers two refusals that quote a Location: the step from https down to http, and the fourth
// redirect after three allowed ones. Both come before any connection to the quoted address is
// tried.
TEST_F(Update, QuotesALongLocationCutShortInEachRefusal) {
  const std::string letters(60000, 'a');
  for (const std::string& base :
       {address("{https}long-location/60000"),
        address("{http}redirect/http/{http-port}/redirect/http/{http-port}/redirect/http/{http-port}/"
                "long-location/60000")}) {
    SCOPED_TRACE(base);
    try {
      update(settings(base, true));
      FAIL() << "the update was made";
    } catch (const SolarError& error) {
      EXPECT_THAT(error.message, HasSubstr("http://127.0.0.1:1/aaaa"));
      EXPECT_THAT(error.message, HasSubstr("a\xe2\x80\xa6"));  // cut, and says so
      // Leaves 400 bytes beyond the base address for the reason and the shortened quote. Quoting
      // the Location in full would add some 60,000.
      EXPECT_LT(error.message.size(), base.size() + 400);
    }
  }
}

// No value means that the address can be read; otherwise the text says why not. The same "Bad IPv6
// address" appears in the refusal of a redirect in ARedirectToNoAddress, so a change in wording
// touches both tests.
TEST_F(Update, TheModuleReadsAddressesAsADownloadWould) {
  EXPECT_EQ(module_->addressProblem("https://services.swpc.noaa.gov"), std::nullopt);
  EXPECT_EQ(module_->addressProblem("http://[::1]:8080/mirror"), std::nullopt);
  EXPECT_EQ(module_->addressProblem("http://[::1"), "Bad IPv6 address");
  EXPECT_EQ(module_->addressProblem("http://x:99999/"),
            "Port number was not a decimal number between 0 and 65535");
  EXPECT_EQ(module_->addressProblem("http://x/a b"), "Bad path");
}

TEST(FetchModule, SaysWhyAFileIsNotTheModule) {
  std::string error;
  EXPECT_FALSE(FetchModule::open("/nonexistent/quorvex-solar-fetch.so", error));
  EXPECT_THAT(error, HasSubstr("/nonexistent/quorvex-solar-fetch.so"));
  EXPECT_FALSE(FetchModule::open(SOLAR_OTHER_MODULE, error));
  // Compares the whole text, and `error` still held the first refusal before this call, so it also
  // shows that open replaces the message and does not append to it.
  EXPECT_EQ(error, std::string(SOLAR_OTHER_MODULE) + ": not this program's download module");
}

TEST(FetchModule, IsLookedForBesideTheProgram) {
  // The order counts: first lib/ inside the program's own folder, then lib/ beside it, so /usr/bin
  // gives /usr/bin/lib/ and then /usr/lib/.
  EXPECT_EQ(module::candidates("/usr/bin", fetchModuleName),
            (std::vector<std::string>{"/usr/bin/lib/quorvex/modules/quorvex-solar-fetch.so",
                                      "/usr/lib/quorvex/modules/quorvex-solar-fetch.so"}));
  // A test program finds the modules as the program does (its folder's
  // ../lib is the build tree's lib/); one that is not there names both places.
  std::string error;
  EXPECT_TRUE(programFetchModule(error)) << error;
  const Expected<void*> none = module::entry("no-such-module", "entry");
  ASSERT_FALSE(none);
  EXPECT_THAT(none.refusal().text, HasSubstr("/lib/quorvex/modules/quorvex-no-such-module.so, "));
}

}  // namespace
}  // namespace quorvex::solar

// The rules by which a callsign, a prefix or a name finds its entity, on a
// small file of the tests' own, so that they hold whatever a new country
// file changes: the whole call first, the longest prefix, the portable
// forms, the names, and every refusal with its reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "dxcc/resolution.h"

namespace quorvex::dxcc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Prefixes of the real file's kind: AM and MM are prefixes too, LH and M
// are, which is why /LH and /M after a call must be set aside.
constexpr std::string_view worldFile =
    "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    K,N,W,W0(4)[7],=W1AW/KH6,=N2NL/MM(7);\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
    "    KH6;\n"
    "France:                   14:  27:  EU:   46.00:    -2.00:    -1.0:  F:\n"
    "    F;\n"
    "Anguilla:                 08:  11:  NA:   18.23:    63.00:     4.0:  VP2E:\n"
    "    VP2E;\n"
    "Montserrat:               08:  11:  NA:   16.75:    62.18:     4.0:  VP2M:\n"
    "    VP2M;\n"
    "England:                  14:  27:  EU:   52.77:     1.47:     0.0:  G:\n"
    "    G,M,2E;\n"
    "Scotland:                 14:  27:  EU:   56.82:     4.18:     0.0:  GM:\n"
    "    GM,MM;\n"
    "Norway:                   14:  18:  EU:   61.00:    -9.00:    -1.0:  LA:\n"
    "    LA,LH;\n"
    "Spain:                    14:  37:  EU:   40.37:     4.88:    -1.0:  EA:\n"
    "    EA,AM;\n"
    "Fiji:                     32:  56:  OC:  -17.78:  -177.92:   -12.0:  3D2:\n"
    "    3D2;\n"
    "Rotuma Island:            32:  56:  OC:  -12.48:  -177.08:   -12.0:  3D2/r:\n"
    "    =3D2RA,=3D2AG/P;\n"
    "European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:\n"
    "    UA;\n"
    "Asiatic Russia:           17:  30:  AS:   55.88:   -84.08:    -7.0:  UA9:\n"
    "    UA9;\n"
    "South Africa:             38:  57:  AF:  -29.07:   -22.63:    -2.0:  ZS:\n"
    "    ZS;\n"
    "Timor - Leste:            28:  54:  OC:   -8.80:  -126.05:    -9.0:  4W:\n"
    "    4W;\n"
    "Guinea:                   35:  46:  AF:   11.00:    10.68:     0.0:  3X:\n"
    "    3X;\n"
    "Equatorial Guinea:        36:  47:  AF:    1.70:   -10.33:    -1.0:  3C:\n"
    "    3C;\n"
    "Serbia:                   15:  28:  EU:   44.00:   -21.00:    -1.0:  YU:\n"
    "    YU,=VERSION;\n";

const CountryFile& world() {
  static const CountryFile file = std::get<CountryFile>(parseCountryFile(worldFile));
  return file;
}

// "Name via alias" for a resolved word, "refused: words" for a refusal.
std::string outcome(const Resolution& resolution) {
  if (const auto* resolved = std::get_if<Resolved>(&resolution)) {
    return resolved->entity.name + (resolved->matchedBy == MatchedBy::name ? ""
                                    : resolved->matchedBy == MatchedBy::wholeCall ? " via =" + resolved->alias
                                                                                  : " via " + resolved->alias);
  }
  return "refused: " + std::get<Refused>(resolution).words;
}

TEST(Resolution, CallsignsAndPrefixesByTheWholeCallElseTheLongestPrefix) {
  struct Row {
    const char* word;
    const char* outcome;
  };
  const Row rows[] = {
      // One part: the whole call, else the longest prefix; any case.
      {"W1AW", "United States of America via W"},
      {"w1aw", "United States of America via W"},
      {"KH6ABC", "Hawaii via KH6"},
      {"KH6", "Hawaii via KH6"},
      {"3D2RA", "Rotuma Island via =3D2RA"},
      {"3D2RB", "Fiji via 3D2"},
      {"VERSION", "Serbia via =VERSION"},
      // A word without a digit is a prefix only whole.
      {"F", "France via F"},
      {"GM", "Scotland via GM"},
      // The whole call wins over every other rule.
      {"W1AW/KH6", "United States of America via =W1AW/KH6"},
      {"3D2AG/P", "Rotuma Island via =3D2AG/P"},
      // Parts that name no place are set aside, then the call is looked up whole.
      {"W1AW/P", "United States of America via W"},
      {"W1AW/M", "United States of America via W"},
      {"W1AW/A", "United States of America via W"},
      {"W1AW/B", "United States of America via W"},
      {"W1AW/QRP", "United States of America via W"},
      {"W1AW/QRPP", "United States of America via W"},
      {"W1AW/LH", "United States of America via W"},
      {"W1AW/P/LH", "United States of America via W"},
      {"3D2RA/P", "Rotuma Island via =3D2RA"},
      // Two parts: the shorter that is a prefix, before or after the call.
      {"F/W1AW", "France via F"},
      {"F/W1AW/P", "France via F"},
      {"KH6/W1AW", "Hawaii via KH6"},
      {"W2XYZ/KH6", "Hawaii via KH6"},
      {"VP2E/K1ABC", "Anguilla via VP2E"},
      {"K1ABC/VP2E", "Anguilla via VP2E"},
      {"MM/W1AW", "Scotland via MM"},
      {"AM/W1AW", "Spain via AM"},
      // As long as each other: the first.
      {"G1AB/K1AB", "England via G"},
      {"K1AB/G1AB", "United States of America via K"},
      // The shorter is no prefix: the other places the call.
      {"W1AW/J", "United States of America via W"},
      {"X/3D2RA", "Rotuma Island via =3D2RA"},
      // A digit after the call: its prefix in that call area.
      {"W1AW/0", "United States of America via W0"},
      {"W0AW", "United States of America via W0"},
      {"W0AW/4", "United States of America via W"},
      {"UA3ABC/9", "Asiatic Russia via UA9"},
      {"2E0ABC/1", "England via 2E"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(outcome(resolveCallsign(world(), row.word)), row.outcome) << row.word;
  }
}

TEST(Resolution, AnAliasBringsItsOverrides) {
  const auto resolved = std::get<Resolved>(resolveCallsign(world(), "W1AW/0"));
  EXPECT_EQ(resolved.entity.facts.cqZone, 5);  // the entity as the file gives it
  EXPECT_EQ(resolved.facts.cqZone, 4);
  EXPECT_EQ(resolved.facts.ituZone, 7);
  EXPECT_EQ(resolved.facts.position, resolved.entity.facts.position);
  EXPECT_EQ(resolved.matchedBy, MatchedBy::prefix);
}

TEST(Resolution, RefusesWhatHasNoPlaceOrNoOneEntity) {
  struct Row {
    const char* word;
    Refusal reason;
    const char* words;
  };
  const Row rows[] = {
      {"W1AW/MM", Refusal::noFixedPlace, "a maritime mobile (/MM) has no fixed place"},
      {"W1AW/AM", Refusal::noFixedPlace, "an aeronautical mobile (/AM) has no fixed place"},
      {"F/W1AW/MM", Refusal::noFixedPlace, "maritime mobile"},
      {"w1aw/mm", Refusal::noFixedPlace, "maritime mobile"},
      // Even one the file lists whole: a ship has no fixed place.
      {"N2NL/MM", Refusal::noFixedPlace, "maritime mobile"},
      {"", Refusal::notACallsign, "no callsign or prefix"},
      {"W1AW-P", Refusal::notACallsign, "only letters, digits and '/'"},
      {"W1AW//P", Refusal::notACallsign, "no empty part"},
      {"/W1AW", Refusal::notACallsign, "no empty part"},
      {"W1AW/", Refusal::notACallsign, "no empty part"},
      {"F/W1AW/KH6", Refusal::notACallsign, "at most two parts besides /P"},
      {"FG/4", Refusal::notACallsign, "a call area (/4) must follow a call"},
      {"Q1AB", Refusal::notFound, "no prefix of the country file begins it"},
      {"TOKYO", Refusal::notFound, "not a prefix of the country file, and a callsign has a digit"},
      {"VP2", Refusal::ambiguous, "the start of the prefixes of more than one entity: Anguilla (VP2E), Montserrat (VP2M)"},
      {"3D", Refusal::notFound, "the prefixes of Fiji (3D2) begin with it"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.word);
    const auto resolution = resolveCallsign(world(), row.word);
    const auto* refusal = std::get_if<Refused>(&resolution);
    ASSERT_NE(refusal, nullptr) << outcome(resolution);
    EXPECT_EQ(refusal->reason, row.reason);
    EXPECT_THAT(refusal->words, HasSubstr(row.words));
  }
  const auto vp2 = std::get<Refused>(resolveCallsign(world(), "VP2"));
  EXPECT_THAT(vp2.candidates, ElementsAre("Anguilla (VP2E)", "Montserrat (VP2M)"));
}

TEST(Resolution, NamesByTheirWholeWordsElseByWordsInARow) {
  struct Row {
    const char* name;
    const char* outcome;
  };
  const Row rows[] = {
      {"south africa", "South Africa"},
      {"SOUTH AFRICA", "South Africa"},
      {"  South   Africa ", "South Africa"},
      {"timor-leste", "Timor - Leste"},
      {"Timor - Leste", "Timor - Leste"},
      // A whole name wins over the names that hold it.
      {"guinea", "Guinea"},
      {"equatorial guinea", "Equatorial Guinea"},
      {"equatorial", "Equatorial Guinea"},
      {"asiatic russia", "Asiatic Russia"},
      // Words are matched whole, never in part.
      {"afric", "refused: no entity of the country file has that name"},
      {"africa south", "refused: no entity of the country file has that name"},
      {"russia", "refused: the name of more than one entity: European Russia (UA), Asiatic Russia (UA9)"},
      {"", "refused: no entity's name"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(outcome(resolveName(world(), row.name)), row.outcome) << row.name;
  }
  const auto russia = std::get<Refused>(resolveName(world(), "Russia"));
  EXPECT_EQ(russia.reason, Refusal::ambiguous);
  EXPECT_THAT(russia.candidates, ElementsAre("European Russia (UA)", "Asiatic Russia (UA9)"));
  const auto byName = std::get<Resolved>(resolveName(world(), "hawaii"));
  EXPECT_EQ(byName.matchedBy, MatchedBy::name);
  EXPECT_EQ(byName.alias, "");
  EXPECT_EQ(byName.facts, byName.entity.facts);
}

TEST(Resolution, AWordIsACallsignPrefixOrNameByItsForm) {
  struct Row {
    const char* word;
    const char* outcome;
  };
  const Row rows[] = {
      {"W1AW", "United States of America via W"},
      {"W1AW/P", "United States of America via W"},
      {"F", "France via F"},
      {"f", "France via F"},
      {"version", "Serbia via =VERSION"},
      {"france", "France"},
      {"South Africa", "South Africa"},
      {"russia", "refused: the name of more than one entity: European Russia (UA), Asiatic Russia (UA9)"},
      // Letters alone that are no prefix whole are never a prefix's start (TO, PA).
      {"tokyo", "refused: neither a callsign, a prefix nor an entity's name of the country file"},
      {"new york", "refused: no entity of the country file has that name"},
      {"   ", "refused: no callsign, prefix or name"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(outcome(resolveWord(world(), row.word)), row.outcome) << row.word;
  }
}

TEST(Resolution, ManyCandidatesAreCountedPastTen) {
  std::string text;
  for (int i = 0; i < 12; ++i) {
    const std::string prefix = "Q" + std::string(1, static_cast<char>('A' + i));
    text += "Isle " + std::to_string(i) + ":  14:  27:  EU:  1.0:  1.0:  0.0:  " + prefix + ":\n    " + prefix + ";\n";
  }
  const CountryFile file = std::get<CountryFile>(parseCountryFile(text));
  const auto refusal = std::get<Refused>(resolveName(file, "isle"));
  EXPECT_EQ(refusal.candidates.size(), 12u);
  EXPECT_THAT(refusal.words, HasSubstr("Isle 9 (QJ) and 2 more"));
  EXPECT_THAT(refusal.words, ::testing::Not(HasSubstr("Isle 10")));
}

}  // namespace
}  // namespace quorvex::dxcc

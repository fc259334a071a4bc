// Characters beyond ASCII typed at the built reader in a UTF-8 locale: each
// is read whole, wherever it is typed, and in a single-byte locale a byte
// with bit 7 set is still a Meta key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo-pty.h"
#include "pty-steps.h"

namespace {

constexpr auto node = fixture::plain_node;

const char utf8[] = "LC_ALL=C.UTF-8";

std::vector<fixture::Node> greetings()
{
  return {
      node("Top", "\nGr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln, na\xc3\xafve caf\xc3\xa9.\n"
                  "A plain line.\n\n* Menu:\n\n* \xc3\x9c" "ber alles::\n* \xc3\x9c" "bermut::\n"),
      node("\xc3\x9c" "ber alles", "\nThe node beyond ASCII.\n"),
      node("\xc3\x9c" "bermut", "\nHigh spirits.\n"),
  };
}

class Characters : public testing::Test {
protected:
  void start(const std::string &locale = utf8)
  {
    kivo.write_document("doc", greetings());
    ASSERT_TRUE(kivo.start({"--file", "doc"}, {locale}));
    ASSERT_TRUE(kivo.wait_for_windows(1)) << kivo.text();
    ASSERT_TRUE(shows(kivo, "(doc)Top"));
  }

  void quit()
  {
    kivo.send("q");
    ASSERT_TRUE(kivo.wait_for_exit()) << kivo.text();
    EXPECT_EQ(kivo.exit_status(), 0);
  }

  kivo_pty kivo;
};

TEST_F(Characters, TypedInAPromptTheyAreTheWordThatIsSearchedFor)
{
  start();
  ASSERT_TRUE(says(kivo, "s", "Regexp search []:"));
  ASSERT_TRUE(says(kivo, "na\xc3\xafve caf\xc3\xa9", "Regexp search []: na\xc3\xafve caf\xc3\xa9"));
  kivo.send("\r");
  // The match begins after "Grüße aus Köln, ".
  EXPECT_TRUE(cursor_at(kivo, 16, 2));
  EXPECT_EQ(kivo.echo_area(), "");
  quit();
}

TEST_F(Characters, ANameBeyondAsciiCompletesAsCharacters)
{
  start();
  // Letter case aside, and to what the two names share.
  ASSERT_TRUE(says(kivo, "g\xc3\xbc\t", "Goto node: \xc3\x9c" "ber"));
  ASSERT_TRUE(says(kivo, " a\t", "Goto node: \xc3\x9c" "ber alles"));
  kivo.send("\r");
  EXPECT_TRUE(shows(kivo, "(doc)\xc3\x9c" "ber alles"));
  quit();
}

TEST_F(Characters, IncrementalSearchTakesThemWholeAndDelTakesThemBack)
{
  start();
  ASSERT_TRUE(says(kivo, "\x13\xc3\xb6", "Regexp I-search: \xc3\xb6"));
  // Just after "Grüße aus Kö".
  EXPECT_TRUE(cursor_at(kivo, 12, 2));
  ASSERT_TRUE(says(kivo, "ln", "Regexp I-search: \xc3\xb6ln"));
  EXPECT_TRUE(cursor_at(kivo, 14, 2));
  ASSERT_TRUE(says(kivo, "\x7f\x7f", "Regexp I-search: \xc3\xb6"));
  EXPECT_TRUE(cursor_at(kivo, 12, 2));
  ASSERT_TRUE(says(kivo, "\x7f", "Regexp I-search:"));
  EXPECT_TRUE(cursor_at(kivo, 0, 0));
  // A literal search grows its match in place by the whole character.
  ASSERT_TRUE(says(kivo, "\r", ""));
  ASSERT_TRUE(says(kivo, "R", "Using literal strings for searches."));
  ASSERT_TRUE(says(kivo, "\x13" "caf\xc3\xa9", "I-search: caf\xc3\xa9"));
  EXPECT_TRUE(cursor_at(kivo, 26, 2));
  ASSERT_TRUE(says(kivo, "\r", ""));
  quit();
}

TEST_F(Characters, InTheWindowsKeyMapTheyRunNoMetaCommand)
{
  // Each case ends with the reader back in its window.
  const struct {
    const char *locale;
    std::vector<std::pair<std::string, std::string>> steps;  // keys, echo area
  } cases[] = {
      {utf8,
       {{"\xc3\xa9", "Unknown command (\xc3\xa9)."},
        {"\x18\xc3\xa9", "Unknown command (C-x \xc3\xa9)."},
        // Meta stays reachable through ESC, and as a byte that begins no
        // character.
        {"\x1b" "x", "M-x"},
        {"\x07", "Quit"},
        {"\xf8", "M-x"},
        {"describe-key\r\xc3\xa9", "\xc3\xa9 is undefined."}}},
      // A byte with bit 7 set is a Meta key: é is M-C (run as M-c) and M-).
      {"LC_ALL=C",
       {{"\xf8", "M-x"},
        {"\x07", "Quit"},
        {"\xc3\xa9", "Unknown command (M-))."}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.locale);
    kivo_pty run;
    run.write_document("doc", greetings());
    ASSERT_TRUE(run.start({"--file", "doc"}, {c.locale}));
    ASSERT_TRUE(run.wait_for_windows(1)) << run.text();
    for (const auto &[keys, message] : c.steps)
      says(run, keys, message);
    run.send("q");
    ASSERT_TRUE(run.wait_for_exit()) << run.text();
    EXPECT_EQ(run.exit_status(), 0);
  }
}

}  // namespace

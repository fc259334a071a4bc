// Command references in texts replaced by the keys bound at the time, with
// their field widths and numeric arguments, and texts that only look like
// references left as they are.
#include <gtest/gtest.h>

#include <string>

#include "echo-area.h"
#include "key-maps.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "windows-fixture.h"

namespace {

// The tests build the maps for a style, sometimes rebind keys, and compare what
// replace_in_documentation makes of a text with the full expected string. Texts go in tables to
// expect_expanded, which runs them one by one. The keys are looked up in the live maps, so start
// and bind have to come before the expectation they should affect. A test that needs a second
// style resets the maps before it starts that one.
struct reference_case {
  const char *text;
  std::string expanded;
  // Passed on as the second argument. Only the \[quit-help] rows spell it out, since that
  // reference gives x with 0 and l with 1.
  int help_is_only_window_p = 0;
};

class References : public KeyMaps {
protected:
  static void expect_expanded(std::initializer_list<reference_case> cases)
  {
    for (const reference_case &sample : cases)
      EXPECT_EQ(replace_in_documentation(sample.text, sample.help_is_only_window_p),
                sample.expanded)
          << testing::PrintToString(sample.text) << " " << sample.help_is_only_window_p;
  }
  static std::string blanks(size_t count) { return std::string(count, ' '); }
};

// A reference cut off by the end of the text still expands, and the %s of the version text passes
// through untouched. In \\[quit] the first backslash starts nothing and is copied, the second
// opens the reference, hence \q.
TEST_F(References, NameTheKeysBoundNow)
{
  start(key_style::olvex);
  expect_expanded({
    {"", ""},
    {"No reference here.", "No reference here."},
    {"Internally used by \\[universal-argument]", "Internally used by C-u"},
    {"Welcome to Kivo version %s. Type \\[get-help-window] for help, \\[menu-item] for menu item.",
     "Welcome to Kivo version %s. Type h for help, m for menu item."},
    {"\\[quit] or \\[get-help-window].", "q or h."},
    {"\\[list-visited-nodes]\\[scroll-other-window]", "C-x C-bESC PgDn"},
    {"Runs to the end: \\[quit", "Runs to the end: q"},
    {"\\[quit-help]", "x", 0},
    {"\\[quit-help]", "l", 1},
    {"\\\\[quit]", "\\q"},
  });
}

// The first number is the least width, padded on the left or, with a minus, on the right; the
// number after the dot is the most that is kept. C-x C-b has seven characters: \%3.5 keeps five
// and needs no padding, \%-3.2 keeps C- and adds one blank.
TEST_F(References, AFieldWidthPadsAndCuts)
{
  start(key_style::olvex);
  expect_expanded({
    {"\\%-10[quit]  Quit Kivo altogether.", "q" + blanks(9) + "  Quit Kivo altogether."},
    {"\\%10[quit]|", blanks(9) + "q|"},
    {"\\%0[quit]|", "q|"},
    {"\\%2[list-visited-nodes]|", "C-x C-b|"},
    {"\\%3.5[list-visited-nodes]|", "C-x C|"},
    {"\\%-3.2[list-visited-nodes]|", "C- |"},
    {"\\%4.0[quit]|", blanks(4) + "|"},
    {"\\%-8[4quit]|", "M-4 q   |"},
    {"\\%-20[describe-key]|", "M-x describe-key    |"},
  });
}

// The argument is spelled with the style's own digit keys: olvex writes M- once before it, as in
// M-12, while vi types the digits plainly. A zero argument adds nothing.
TEST_F(References, ANumericArgumentIsTypedBeforeTheKeys)
{
  start(key_style::olvex);
  expect_expanded({
    {"\\[4quit]", "M-4 q"},
    {"\\[-2quit]", "M--2 q"},
    {"\\[12next-line]", "M-12 Down"},
    {"\\[0quit]", "q"},
    {"\\[3describe-key]", "M-3 M-x describe-key"},
  });
  kivomap_reset_keymaps();

  start(key_style::vi);
  expect_expanded({
    {"\\[4quit]", "4 q"},
    {"\\[-1next-line]", "-1 j"},
    {"\\[quit-help]", "x", 0},
    {"\\[quit-help]", "l", 1},
  });
}

TEST_F(References, ArgumentKeysWithoutADigitOrMinusGiveNotAvailable)
{
  start(key_style::olvex);
  // The user's z is now the key shown for the argument command, and it has no digit or minus to
  // put the 4 in. The whole reference becomes N/A, quit's own q included, and is then padded like
  // other text.
  bind(kivo_keymap, "z", "add-digit-to-numeric-arg");
  expect_expanded({
    {"\\[4quit]", "N/A"},
    {"\\%-5[4quit]|", "N/A  |"},
    {"\\[quit]", "q"},
  });
}

TEST_F(References, ACommandNoKeyReachesExpandsToNothing)
{
  start(key_style::olvex);
  expect_expanded({{"Try \\[describe-key].", "Try M-x describe-key."}});
  // Both forms of M-x must go, the single byte and ESC x, before describe-key, which has no key of
  // its own, can no longer be typed.
  bind(kivo_keymap, "\xf8", nullptr);
  bind(kivo_keymap, "\033x", nullptr);
  expect_expanded({
    {"Try \\[describe-key].", "Try ."},
    {"\\%3[describe-key]|", blanks(3) + "|"},
  });
}

TEST_F(References, WhatIsNoReferenceStaysAsWritten)
{
  start(key_style::olvex);
  // The same text is input and expected value. Each breaks the syntax somewhere: a width without
  // digits, a dot lacking a number on one side, an empty or unknown name, or a number of eleven
  // digits, which a 32-bit int cannot hold.
  for (const char *text : {
         "\\%[quit]", "\\% [quit]", "\\%-[quit]", "\\%.2[quit]", "\\%5.[quit]", "\\%5x[quit]",
         "\\(quit)", "a\\b", "ends in \\", "\\%", "\\[", "\\[]", "\\[no-such-command]",
         "\\[Quit]", "\\[-quit]", "\\[4]", "\\%99999999999[quit]", "\\[99999999999quit]",
       })
    expect_expanded({{text, text}});
  // Scanning goes on after a backslash that starts nothing.
  expect_expanded({{"\\[quit\\[get-help-window]", "\\[quith"}});
}

TEST_F(References, ATextMayBeExpandedFromTheBufferItWasExpandedIn)
{
  start(key_style::olvex);
  // Kept as a pointer, not copied, so that the second call reads its text from the storage the
  // first one returned.
  const char *first = replace_in_documentation("\\[quit] and then some more text", 0);
  EXPECT_STREQ(replace_in_documentation(first, 0), "q and then some more text");
}

TEST_F(References, AKeyThatTypesAPercentSignIsShownAsItIs)
{
  start(key_style::olvex);
  bind(kivo_keymap, "%", "get-help-window");
  const std::string expanded =
      replace_in_documentation("Type \\[get-help-window] for help, \\%-3[get-help-window]|", 0);
  EXPECT_EQ(expanded, "Type % for help, %  |");

  screen_session session(80, 24);
  // The text goes in as an argument of %s, not as the format, so its percent signs are printed as
  // they stand.
  window_message_in_echo_area("%s", expanded.c_str());
  EXPECT_EQ(session.screen.row(23), expanded);

  // describe-key is shown through the key of execute-command, which is now a percent sign.
  bind(kivo_keymap, "%", "execute-command");
  expect_expanded({{"\\[describe-key] 100%", "% describe-key 100%"}});
}

}  // namespace

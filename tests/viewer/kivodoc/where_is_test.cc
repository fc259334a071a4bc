// Finding commands by name and the keys that run them, in the built-in
// bindings of both styles and after bindings of the user's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "doc.h"
#include "key-maps.h"
#include "kivodoc.h"
#include "kivomap.h"

namespace {

// Commands are found by exact name with named_function, and where_is then gives the keys to show
// for them. The table test builds the maps for each style in turn and checks the rows of built_in
// that belong to it; the later tests rebind keys in the live maps and ask again, so an expectation
// there depends on the binds above it. A named command without keys gives an empty string, a row
// without a name gives null, and keys_of keeps the two apart.
TEST(NamedFunction, FindsOnlyTheExactName)
{
  ASSERT_NE(named_function("next-line"), nullptr);
  // The address is compared, so the row number counts too: 0 and 112 are also the action codes by
  // which a compiled key file names these two commands.
  EXPECT_EQ(named_function("next-line"), &function_doc_array[0]);
  EXPECT_EQ(named_function("set-variable"), &function_doc_array[112]);
  EXPECT_STREQ(named_function("quit")->func_name, "quit");
  // quit-help is understood in references, yet it is no command, so it gives null like the near
  // misses around it.
  for (const char *none : {"", "Quit", "quit ", "qui", "quit-help", "next-line\n"})
    EXPECT_EQ(named_function(none), nullptr) << testing::PrintToString(none);
}

// Repeated bytes show which end wins: "M--" has a minus at 1 and at 2, and the answer is 2. An
// empty text or an empty set gives null.
TEST(Strrpbrk, FindsTheLastByteOfTheSet)
{
  const char *digits = "0123456789-";
  const struct {
    const char *text;
    long at;  // -1: none
  } cases[] = {{"M--", 2}, {"ESC 1", 4}, {"-", 0}, {"M-9 x", 2}, {"C-u", 1}, {"abc", -1}, {"", -1}};
  for (const auto &sample : cases) {
    const char *found = strrpbrk(sample.text, digits);
    EXPECT_EQ(found ? found - sample.text : -1, sample.at) << sample.text;
  }
  EXPECT_EQ(strrpbrk("abc", ""), nullptr);
}

enum class root { document, echo_area };

// The keys are in the form shown to the user, such as C-x C-b, and are empty when the command
// cannot be run from that map.
struct where_case {
  key_style style;
  root in;
  const char *command;
  const char *keys;
};

class WhereIs : public KeyMaps {
protected:
  // Reads the global at the time of the call, because built_in is initialised before start has
  // built the maps.
  static Keymap map(root which) { return which == root::document ? kivo_keymap : echo_area_keymap; }
  // A misspelt command makes named_function give null, which where_is answers with null. It then
  // shows up as (null) and is not mistaken for a command without keys.
  static std::string keys_of(Keymap in, const char *command)
  {
    const char *keys = where_is(in, named_function(command));
    return keys ? keys : "(null)";
  }
};

// The built-in bindings on a terminal whose special keys send the usual
// strings: the key a command got last in table order is the one shown.
const where_case built_in[] = {
  {key_style::olvex, root::document, "quit", "q"},
  {key_style::olvex, root::document, "get-help-window", "h"},
  {key_style::olvex, root::document, "execute-command", "M-x"},
  {key_style::olvex, root::document, "list-visited-nodes", "C-x C-b"},
  {key_style::olvex, root::document, "universal-argument", "C-u"},
  {key_style::olvex, root::document, "add-digit-to-numeric-arg", "M--"},
  {key_style::olvex, root::document, "scroll-forward", "SPC"},
  {key_style::olvex, root::document, "scroll-backward", "DEL"},
  {key_style::olvex, root::document, "beginning-of-node", "Home"},
  {key_style::olvex, root::document, "next-line", "Down"},
  // ESC [ C bound last, which is what this terminal's Right key sends.
  {key_style::olvex, root::document, "forward-char", "Right"},
  {key_style::olvex, root::document, "scroll-other-window", "ESC PgDn"},
  {key_style::olvex, root::document, "describe-key", "M-x describe-key"},
  {key_style::olvex, root::document, "echo-area-rubout", "M-x echo-area-rubout"},
  {key_style::olvex, root::echo_area, "echo-area-complete", "TAB"},
  {key_style::olvex, root::echo_area, "echo-area-kill-line", "C-k"},
  {key_style::olvex, root::echo_area, "echo-area-backward-kill-line", "C-x DEL"},
  {key_style::olvex, root::echo_area, "next-window", "C-x o"},
  // Nothing runs execute-command in the echo area.
  {key_style::olvex, root::echo_area, "quit", ""},
  {key_style::olvex, root::echo_area, "execute-command", ""},

  {key_style::vi, root::document, "quit", "q"},
  {key_style::vi, root::document, "next-line", "j"},
  {key_style::vi, root::document, "down-line", "Down"},
  {key_style::vi, root::document, "view-file", "C-x C-v"},
  {key_style::vi, root::document, "add-digit-to-numeric-arg", "-"},
  {key_style::vi, root::document, "execute-command", "M-x"},
  {key_style::vi, root::document, "scroll-other-window-backward", "ESC DEL"},
  {key_style::vi, root::document, "describe-key", "M-x describe-key"},
  {key_style::vi, root::echo_area, "echo-area-abort", "C-u"},
  {key_style::vi, root::echo_area, "echo-area-beg-of-line", "Home"},
};

TEST_F(WhereIs, TheKeyBoundLastInEachStyle)
{
  // Only one style's maps exist at a time, so the outer loop starts each style once and the inner
  // one picks out its rows.
  for (key_style style : {key_style::olvex, key_style::vi}) {
    start(style);
    for (const where_case &sample : built_in) {
      if (sample.style != style)
        continue;
      EXPECT_EQ(keys_of(map(sample.in), sample.command), sample.keys)
          << (style == key_style::vi ? "vi " : "olvex ") << sample.command;
    }
    kivomap_reset_keymaps();
  }
}

TEST_F(WhereIs, AUserBindingComesFirstAndALostKeyGoes)
{
  start(key_style::olvex);
  // A later binding is shown before the earlier ones, so z hides q until z is given to another
  // command.
  bind(kivo_keymap, "z", "quit");
  EXPECT_EQ(keys_of(kivo_keymap, "quit"), "z");
  bind(kivo_keymap, "z", "next-line");
  EXPECT_EQ(keys_of(kivo_keymap, "quit"), "q");
  // With q gone, the older C-x C-c comes to light.
  bind(kivo_keymap, "q", nullptr);
  EXPECT_EQ(keys_of(kivo_keymap, "quit"), "C-x C-c");
  // A longer sequence through C-x takes C-x C-c from quit too.
  bind(kivo_keymap, "\030\003\003", "quit");
  EXPECT_EQ(keys_of(kivo_keymap, "quit"), "C-x C-c C-c");
  // Unbinding the prefix drops the sequences below it as well. quit has no key left and is shown
  // as M-x and its name.
  bind(kivo_keymap, "\030", nullptr);
  EXPECT_EQ(keys_of(kivo_keymap, "quit"), "M-x quit");

  // The echo area's map holds keys of its own alone.
  bind(echo_area_keymap, "\021", "describe-key");
  EXPECT_EQ(keys_of(echo_area_keymap, "describe-key"), "C-q");
  EXPECT_EQ(keys_of(kivo_keymap, "describe-key"), "M-x describe-key");
}

TEST_F(WhereIs, WithoutExecuteCommandKeysACommandWithoutKeysHasNone)
{
  start(key_style::olvex);
  bind(kivo_keymap, "\xf8", nullptr);
  // execute-command is still on ESC x, so the command is now spelled through that sequence.
  EXPECT_EQ(keys_of(kivo_keymap, "describe-key"), "ESC x describe-key");
  bind(kivo_keymap, "\033x", nullptr);
  EXPECT_EQ(keys_of(kivo_keymap, "describe-key"), "");
  EXPECT_EQ(keys_of(kivo_keymap, "execute-command"), "");
  // The internal lookup gives null where where_is gives an empty string, so callers of the two
  // must test for different things.
  EXPECT_EQ(where_is_internal(kivo_keymap, named_function("describe-key")), nullptr);
  EXPECT_STREQ(where_is_internal(kivo_keymap, named_function("quit")), "q");
}

TEST_F(WhereIs, ARowWithoutANameHasNoKeys)
{
  start(key_style::olvex);
  // This row carries no name. The answer is null, as for a null row, and not the empty string of a
  // named command without keys.
  EXPECT_EQ(where_is(kivo_keymap, &function_doc_array[KIVO_COMMAND_COUNT]), nullptr);
  EXPECT_EQ(where_is(kivo_keymap, nullptr), nullptr);
  EXPECT_EQ(where_is_internal(kivo_keymap, nullptr), nullptr);
}

// The one WhereIs test that does not call start: a lookup made before the maps are built must give
// an empty string, and a reference then expands to nothing.
TEST_F(WhereIs, BeforeTheMapsAreBuiltNothingHasKeys)
{
  EXPECT_EQ(keys_of(kivo_keymap, "quit"), "");
  EXPECT_STREQ(replace_in_documentation("Type \\[quit].", 0), "Type .");
}

}  // namespace

// The printable names of keys and key sequences, the terminal's special
// keys among them, and sequences as long as a key map can bind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "compiled-terminfo.h"
#include "key-maps.h"
#include "key.h"
#include "kivodoc.h"
#include "kivomap-file.h"
#include "kivomap.h"
#include "scoped-env.h"
#include "terminal.h"

namespace {

struct name_case {
  unsigned char key;
  const char *name;
};

// Control keys are C- and a character, except those with names of their own, such as TAB and RET.
// Keys from 129 up put M- before the name of the key 128 below, so 0x80 + 9 is M-TAB. 128 itself
// is the exception and stands as its raw byte.
TEST(KeyNames, EachKindOfKeyHasItsName)
{
  const name_case cases[] = {
    {0, "C-@"},        {1, "C-a"},      {8, "C-h"},        {9, "TAB"},      {10, "LFD"},
    {11, "C-k"},       {13, "RET"},     {26, "C-z"},       {27, "ESC"},     {28, "C-\\"},
    {29, "C-]"},       {30, "C-^"},     {31, "C-_"},       {32, "SPC"},     {'!', "!"},
    {'%', "%"},        {'A', "A"},      {'a', "a"},        {'~', "~"},      {127, "DEL"},
    {128, "\x80"},     {129, "M-C-a"},  {0x80 + 9, "M-TAB"}, {0x80 + 10, "M-LFD"},
    {0x80 + 13, "M-RET"}, {0x80 + 27, "M-ESC"}, {0x80 + 31, "M-C-_"}, {0xa0, "M-SPC"},
    {0xc1, "M-A"},     {0xe6, "M-f"},   {0xf8, "M-x"},     {0xff, "M-DEL"},
  };
  for (const name_case &sample : cases)
    EXPECT_STREQ(pretty_keyname(sample.key), sample.name) << int(sample.key);
}

// Two keys with one name could not be told apart in a listing. The set's insert reports a name
// that is there already, which catches clashes the samples above do not cover.
TEST(KeyNames, NoTwoKeysShareAName)
{
  std::set<std::string> names;
  for (int key = 0; key < KEYMAP_SIZE; key++) {
    std::string name = pretty_keyname(static_cast<unsigned char>(key));
    EXPECT_FALSE(name.empty()) << key;
    EXPECT_TRUE(names.insert(name).second) << key << " is named " << name << " too";
  }
}

struct sequence_case {
  const char *keys;
  const char *shown;
};

class KeySequences : public KeyMaps {
protected:
  // The terminal's name serves to label a failure and selects nothing; the caller has to
  // initialize the terminal first. Keys are C strings, so a sequence ends at its first zero byte.
  static void expect_shown(std::initializer_list<sequence_case> cases, const char *terminal)
  {
    for (const sequence_case &sample : cases)
      EXPECT_STREQ(pretty_keyseq(sample.keys), sample.shown)
          << terminal << " " << testing::PrintToString(sample.keys);
  }
};

// No terminal is initialized here, so the bytes of an escape sequence are named separately, even
// those that another test reads as PgUp.
TEST_F(KeySequences, KeysAreNamedOneByOneBetweenBlanks)
{
  expect_shown({{"", ""},
                {"q", "q"},
                {"\033x", "ESC x"},
                {"\xf8", "M-x"},
                {"\x80", "\x80"},
                {"\030\006", "C-x C-f"},
                {"\030\003", "C-x C-c"},
                {" \x7f\t", "SPC DEL TAB"},
                {"\033OA", "ESC O A"},
                {"\033[5~", "ESC [ 5 ~"}},
               "no terminal");
}

// A special key is recognised at any place in a sequence, and the naming goes on right after it:
// "\033\033[A" is ESC followed by Up.
TEST_F(KeySequences, TheTerminalsSpecialKeysAreNamedAsOneKey)
{
  terminal_initialize_terminal("kivo-keys-ansi");
  expect_shown({{"\033[5~", "PgUp"},
                {"\033[6~", "PgDn"},
                {"\033[1~", "Home"},
                {"\033[4~", "End"},
                {"\033[2~", "INS"},
                {"\033[3~", "DEL"},
                {"\033[A", "Up"},
                {"\033[B", "Down"},
                {"\033[D", "Left"},
                {"\033[C", "Right"},
                {"\033[6~q", "PgDn q"},
                {"\030\033[3~", "C-x DEL"},
                {"\033\033[A", "ESC Up"},
                {"\033[A\033[A", "Up Up"},
                // Cut short, or with the Meta bit on each byte: not the key.
                {"\033[5", "ESC [ 5"},
                {"\x9b\xdb\xc1", "M-ESC M-[ M-A"},
                {"\033OA", "ESC O A"}},
               "kivo-keys-ansi");

  // Switching terminals replaces the whole set of key strings. "\033[1~", Home a moment ago, now
  // falls apart into its bytes.
  terminal_initialize_terminal("kivo-keys-sparse");
  expect_shown({{"\033!U", "PgUp"},
                {"\033!e", "End"},
                {"\033!x", "DEL"},
                {"\033!r\033!l", "Right Left"},
                // This terminal has no Home key.
                {"\033[1~", "ESC [ 1 ~"}},
               "kivo-keys-sparse");
}

TEST_F(KeySequences, OddKeyStringsAreTriedInTheirOrder)
{
  // Page Up sends nothing; Up sends the start of what Page Down sends.
  const std::string odd_terminfo = fixture::compile_terminfo(
      "kivo-keys-odd|odd special keys,\n"
      "\tcup=\\E[%i%p1%d;%p2%dH, kpp=, knp=\\E[6~, kcuu1=\\E[6,\n");
  ASSERT_NE(odd_terminfo, "");
  {
    // TERMINFO has to point at the compiled entry just while the terminal is initialized; the
    // folder can be removed afterwards.
    scoped_env terminfo_here("TERMINFO", odd_terminfo);
    terminal_initialize_terminal("kivo-keys-odd");
  }
  fixture::remove_terminfo(odd_terminfo);
  // Confirms that the terminal really reports an empty string for Page Up. Such a string matches
  // anywhere without using up a byte, so it has to be passed over.
  ASSERT_STREQ(terminal_key_string(TERMKEY_PAGE_UP), "");
  // Page Down has to be tried before Up: in "\033[6~x" the shorter string of Up fits as well and
  // would leave "~" to be named by itself.
  expect_shown({{"x", "x"}, {"\033[6~x", "PgDn x"}, {"\033[6x", "Up x"}}, "kivo-keys-odd");
}

// The result of the first call is the input of the second, so the input must be read in full
// before the buffer is written over.
TEST_F(KeySequences, ASequenceMayBeNamedFromTheBufferItWasNamedIn)
{
  const char *first = pretty_keyseq("a\033b");
  EXPECT_STREQ(first, "a ESC b");
  EXPECT_STREQ(pretty_keyseq(first), "a SPC E S C SPC b");
}

// The longest key names, cycled through a sequence of the most bytes a key
// map is given.
std::string long_sequence(std::string &shown)
{
  const name_case longest[] = {{0x86, "M-C-f"}, {0xff, "M-DEL"}, {0x89, "M-TAB"},
                               {0x9b, "M-ESC"}, {0xa0, "M-SPC"}};
  std::string keys;
  shown.clear();
  // Every name in the table has five characters, so the length of the expected text depends on the
  // number of keys alone.
  for (size_t i = 0; keys.size() < KEYSEQ_DECODED_MAX; i++) {
    const name_case &key = longest[i % std::size(longest)];
    keys += static_cast<char>(key.key);
    shown += (shown.empty() ? "" : " ") + std::string(key.name);
  }
  return keys;
}

TEST_F(KeySequences, TheLongestSequenceAMapBindsIsNamedWhole)
{
  start(key_style::olvex);
  std::string shown;
  const std::string keys = long_sequence(shown);
  ASSERT_EQ(keys.size(), 255u);
  // 255 names of five characters and 254 blanks between them make 1529 characters.
  ASSERT_EQ(shown.size(), 255u * 5 + 254);

  bind(kivo_keymap, keys, "quit");
  EXPECT_EQ(pretty_keyseq(keys.c_str()), shown);
  EXPECT_EQ(where_is(kivo_keymap, named_function("quit")), shown);
  EXPECT_EQ(replace_in_documentation("[\\[quit]]", 0), "[" + shown + "]");
  // The minus sign pads on the right: 1529 characters of keys and 471 blanks fill the 2000 columns
  // before the bar.
  EXPECT_EQ(replace_in_documentation("\\%-2000[quit]|", 0), shown + std::string(2000 - shown.size(), ' ') + "|");

  // As the execute-command keys that name a command without keys.
  bind(kivo_keymap, keys, "execute-command");
  // A command without keys of its own is named by the keys of execute-command, a blank and its
  // name, which makes this text longer than the longest sequence.
  EXPECT_EQ(where_is(kivo_keymap, named_function("describe-key")), shown + " describe-key");
}

TEST_F(KeySequences, ASequenceTheKeyFileCutsShortIsNamedToItsLastByte)
{
  // z and 100 Right keys as the key file stores them, which the loader
  // keeps by their first 255 bytes: z, 84 whole Right keys and ESC [.
  start(key_style::olvex);
  std::string section(1, '\0');
  section += 'z';
  for (int i = 0; i < 100; i++)
    section += "\x0b\x01";
  // A zero byte ends the keys and the command's code follows, so the loader has to skip the keys
  // it cut off to reach the right code.
  section += std::string(1, '\0') + static_cast<char>(kivo_command_code("describe-key"));
  // The section contains zero bytes, so its length is passed along with it.
  section_to_keymaps(kivo_keymap, reinterpret_cast<const unsigned char *>(section.data()),
                     static_cast<unsigned>(section.size()));

  std::string shown = "z";
  for (int i = 0; i < 84; i++)
    shown += " Right";
  // After z, 254 bytes are left: 84 whole keys take 252, and the last two are the start of the
  // 85th.
  shown += " ESC [";
  EXPECT_EQ(where_is(kivo_keymap, named_function("describe-key")), shown);
}

}  // namespace

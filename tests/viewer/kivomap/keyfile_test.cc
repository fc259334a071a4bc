// The user's compiled key file at start-up: files written by the real
// kivokey, and files made by hand that break each rule the reader checks.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "i18n.h"
#include "keymap-probe.h"
#include "kivomap-file.h"
#include "kivomap.h"
#include "process.h"
#include "scoped-env.h"
#include "terminal.h"
#include "test-terminals.h"

namespace {

using probe::bound_to;
using strings = std::vector<std::string>;

// Bytes of a compiled key file made by hand.
std::string section(char code, const std::string &data)
{
  // The length is written as two base-64 digits, low one first: 70 bytes give 6 and 1. The largest
  // length that fits is 63 + 63 * 64 = 4095; at 4096 both digits would wrap to 0, so DATA must
  // stay below that.
  return std::string(1, code) + static_cast<char>(data.size() % 64) +
         static_cast<char>(data.size() / 64 % 64) + data;
}
std::string key_file_bytes(const std::string &sections, const std::string &version = "5.1")
{
  // Head magic, version with its NUL, sections, tail magic. With the default version and no
  // sections that is 4 + 3 + 1 + 4 = 12 bytes.
  return "\x01Kiv" + version + std::string(1, '\0') + sections + "Alfn";
}
// A key section entry: the stored keys, 0x00 and the action code.
std::string entry(const std::string &keys, unsigned char action)
{
  // The NUL is added as a string of length one because appending the literal "\0" would add
  // nothing. entry("z", QUIT) is the three bytes 'z', 0, 69.
  return keys + std::string(1, '\0') + static_cast<char>(action);
}
// Action codes as stored in the file. Code 0 is a real command, so a zero byte ends the keys only
// where an action code is not due.
const unsigned char QUIT = 69, NEXT_LINE = 0;
// The stop flag that keeps the built-in bindings.
const std::string keep(1, '\0');

// A test makes a file with compile() or write(), has start() read it, and compares both the
// messages and the resulting maps. A test that starts more than once resets the maps in between.
class KeyFile : public TestTerminals {
protected:
  void SetUp() override
  {
    TestTerminals::SetUp();
    // The messages begin with this name, so the expected texts start with "kivo: ".
    program_name = "kivo";
    terminal_initialize_terminal("kivo-keys-ansi");
  }
  void TearDown() override
  {
    kivomap_reset_keymaps();
    EXPECT_TRUE(probe::no_sequences_recorded());
    TestTerminals::TearDown();
  }
  // Compiles SOURCE with kivokey; the path of the compiled file.
  std::string compile(const std::string &source, const std::string &name = "keys.kivo")
  {
    // The source and the compiled file have different names in the test's directory, and a second
    // compile or write under a name replaces the first.
    std::string input = write("keys.kivokey", source);
    std::string output = path(name);
    const char *argv[] = {KIVOKEY_PROGRAM, "--output", output.c_str(), input.c_str(), nullptr};
    child_process kivokey;
    EXPECT_TRUE(start_program(argv, 0, 1, kivokey));
    EXPECT_TRUE(kivokey.wait()) << source;
    return output;
  }
  // Builds the maps with KIVOKEY naming PATH; what went to standard error.
  std::string start(const char *path)
  {
    // KIVOKEY is set only until this function returns, which is long enough because the file is
    // read while the maps are built.
    scoped_env key_file("KIVOKEY", path);
    testing::internal::CaptureStderr();
    initialize_kivo_keymaps(OLVEX_LIKE_KEYS);
    return testing::internal::GetCapturedStderr();
  }
  std::string start(const std::string &path) { return start(path.c_str()); }
  // Whether the olvex document-window bindings are there, judged by a few.
  static bool default_document_bindings()
  {
    // One key below a prefix and one plain key. Tests that use this must leave both alone in their
    // own files.
    return bound_to(kivo_keymap, "\030\003") == "quit" && bound_to(kivo_keymap, " ") == "scroll-forward";
  }
  static bool default_echo_area_bindings()
  {
    return bound_to(echo_area_keymap, "\t") == "echo-area-complete" &&
           bound_to(echo_area_keymap, "\033f") == "echo-area-forward-word";
  }
};

// One source with all three kinds of section. An empty result from start() is part of the check,
// since a skipped entry or setting would be reported.
TEST_F(KeyFile, EverySectionWrittenByKivokeyIsApplied)
{
  std::string file = compile(
      "q next-line\n"
      "\\kd scroll-forward\n"
      "\\m\\kr forward-word\n"
      "^Xz quit   # a comment\n"
      "\\e[A invalid\n"
      "#echo-area\n"
      "^K echo-area-yank\n"
      "\\mq echo-area-abort\n"
      "#var\n"
      "scroll-step=3\n"
      "visible-bell=On\n"
      "min-search-length=\n");
  EXPECT_EQ(start(file), "");

  EXPECT_EQ(bound_to(kivo_keymap, "q"), "next-line");
  // The file is bound after the built-in table, so its key is the newest and comes first.
  EXPECT_EQ(probe::sequences("next-line", kivo_keymap).front(), "q");
  // Rebinding q took it off the list of quit, while C-x C-c from the built-in table remains behind
  // the new C-x z.
  EXPECT_EQ(probe::sequences("quit", kivo_keymap), (strings{"\030z", "\030\003"}));
  EXPECT_EQ(bound_to(kivo_keymap, "\033[B"), "scroll-forward");
  // Right is ESC [ C, 0x1b 0x5b 0x43, and adding 0x80 to each byte gives 0x9b 0xdb 0xc3.
  EXPECT_EQ(bound_to(kivo_keymap, "\x9b\xdb\xc3"), "forward-word");  // Meta on each byte of Right
  EXPECT_EQ(bound_to(kivo_keymap, "\033[A"), "(unbound)");
  EXPECT_EQ(bound_to(echo_area_keymap, "\013"), "echo-area-yank");
  EXPECT_EQ(bound_to(echo_area_keymap, "\xf1"), "echo-area-abort");
  EXPECT_TRUE(default_document_bindings());
  EXPECT_TRUE(default_echo_area_bindings());

  // Ends the test on a wrong count, because the lines below index the settings. A variable with
  // nothing after its = is kept with an empty value.
  ASSERT_EQ(user_variable_settings.size(), 3u);
  EXPECT_EQ(user_variable_settings[0].name, "scroll-step");
  EXPECT_EQ(user_variable_settings[0].value, "3");
  EXPECT_EQ(user_variable_settings[1].name, "visible-bell");
  EXPECT_EQ(user_variable_settings[1].value, "On");
  EXPECT_EQ(user_variable_settings[2].name, "min-search-length");
  EXPECT_EQ(user_variable_settings[2].value, "");
}

TEST_F(KeyFile, AStopInTheDocumentSectionLeavesOutOnlyItsDefaults)
{
  EXPECT_EQ(start(compile("#stop\nz quit\n")), "");
  // Goes through every single-byte key. ESC and C-x are expected to be unbound as well, since
  // without the defaults nothing is left below them to make them prefixes.
  for (int key = 0; key < KEYMAP_SIZE; key++) {
    // Built with a length of one so that key 0 is a one-byte sequence and not an empty string.
    std::string keys(1, static_cast<char>(key));
    std::string command = bound_to(kivo_keymap, keys);
    if (key == 'z')
      EXPECT_EQ(command, "quit");
    else if ((key & 0x7f) >= 'A' && (key & 0x7f) <= 'Z')
      EXPECT_EQ(command, "do-lowercase-version") << key;
    else
      EXPECT_EQ(command, "(unbound)") << key;
  }
  EXPECT_TRUE(default_echo_area_bindings());
}

TEST_F(KeyFile, AStopInEachSectionLeavesOutAllDefaults)
{
  // The first #stop belongs to the document section and the second to the echo area; each holds
  // only for its own map.
  EXPECT_EQ(start(compile("#stop\n#echo-area\n#stop\n")), "");
  EXPECT_EQ(bound_to(kivo_keymap, "\030"), "(unbound)");
  EXPECT_EQ(bound_to(echo_area_keymap, "\t"), "(unbound)");
  EXPECT_EQ(bound_to(echo_area_keymap, "\033"), "(unbound)");
  // Printable keys insert themselves whatever the file says.
  EXPECT_EQ(bound_to(echo_area_keymap, "a"), "echo-area-insert");
  // Space normally completes in the echo area. With the table left out, the insertion that it
  // otherwise replaces shows through.
  EXPECT_EQ(bound_to(echo_area_keymap, " "), "echo-area-insert");
}

TEST_F(KeyFile, AStopCountsOnlyInAFileThatPassedEveryCheck)
{
  // The key section is sound and asks for the defaults to be dropped, but an unknown section code
  // follows. The z binding is kept and the stop is not obeyed.
  std::string bytes = key_file_bytes(section('k', "\x01" + entry("z", QUIT)) + section('x', ""));
  std::string path = write("keys.kivo", bytes);
  EXPECT_EQ(start(path),
            "kivo: Invalid kivokey file `" + path + "' (bad section code) -- run kivokey to update it\n");
  EXPECT_EQ(bound_to(kivo_keymap, "z"), "quit");
  EXPECT_TRUE(default_document_bindings());
}

// With KIVOKEY given as null, .kivo in the home directory is read. Having no HOME, or a named file
// that does not exist, gives the defaults without a message.
TEST_F(KeyFile, WhereTheFileIsLookedFor)
{
  {
    scoped_env home("HOME", dir);
    compile("z quit\n", ".kivo");
    EXPECT_EQ(start(nullptr), "");
    EXPECT_EQ(bound_to(kivo_keymap, "z"), "quit");
    kivomap_reset_keymaps();
  }
  {
    scoped_env home("HOME", nullptr);
    EXPECT_EQ(start(nullptr), "");
    EXPECT_EQ(bound_to(kivo_keymap, "z"), "(unbound)");
    EXPECT_TRUE(default_document_bindings());
    kivomap_reset_keymaps();
  }
  EXPECT_EQ(start(dir + "/missing.kivo"), "");
  EXPECT_TRUE(default_document_bindings());
}

TEST_F(KeyFile, AFileThatCannotBeOpenedIsReported)
{
  // The path runs through a plain file, so opening it fails for another reason than a missing
  // file, which would pass silently.
  std::string path = write("plain", "") + "/keys.kivo";
  EXPECT_EQ(start(path), "kivo: " + path + ": Not a directory\n");
  EXPECT_TRUE(default_document_bindings());
}

// The bytes are a std::string because they contain NULs, which would end a C string early.
struct bad_file_case {
  const char *name;
  std::string bytes;
  const char *message;  // with %s for the file name; "" for none
};

TEST_F(KeyFile, EachCheckHasItsMessage)
{
  const std::string smallest = key_file_bytes("");
  // Put into the version and section code cases so that nothing but the fault under test can cause
  // the message.
  const std::string valid_section = section('k', keep + entry("z", QUIT));
  // 8 + 24 * (3 + 4095) + (3 + 4033) + 4 bytes; a key section of NUL bytes
  // binds nothing.
  std::string largest_sections;
  // 4095 is the most one section can hold, so the size limit can only be reached with many of
  // them.
  for (int i = 0; i < 24; i++)
    largest_sections += section('k', std::string(4095, '\0'));
  largest_sections += section('k', std::string(4033, '\0'));

  // The cases sit on either side of each limit. The section with length byte 64 really has 64
  // bytes of data, so only the rule that a digit stays below 64 can reject it. Version 5.10 begins
  // like 5.1 and fails because a NUL has to follow.
  const bad_file_case cases[] = {
    {"9 bytes", std::string("\x01Kiv5.1\0A", 9), "Ignoring invalid kivokey file `%s' - too small"},
    {"one byte over", std::string(102401, 'x'), "Ignoring invalid kivokey file `%s' - too big"},
    {"10 bytes pass the size check", std::string(10, 'x'),
     "Invalid kivokey file `%s' (bad magic numbers) -- run kivokey to update it"},
    {"largest size", key_file_bytes(largest_sections), ""},
    {"no sections", smallest, ""},
    {"head magic", "\x01KIv" + smallest.substr(4),
     "Invalid kivokey file `%s' (bad magic numbers) -- run kivokey to update it"},
    {"tail magic", smallest.substr(0, 8) + "Alfm",
     "Invalid kivokey file `%s' (bad magic numbers) -- run kivokey to update it"},
    {"other version", key_file_bytes(valid_section, "5.2"),
     "Your kivokey file `%s' is out of date -- run kivokey to update it"},
    {"longer version", key_file_bytes(valid_section, "5.10"),
     "Your kivokey file `%s' is out of date -- run kivokey to update it"},
    {"no room for the version", "\x01Kiv5.1Alfn",
     "Your kivokey file `%s' is out of date -- run kivokey to update it"},
    {"length byte of 64", key_file_bytes(std::string("k\x40\x00", 3) + std::string(64, '\0')),
     "Invalid kivokey file `%s' (bad section length) -- run kivokey to update it"},
    {"high length byte of 64", key_file_bytes(std::string("k\x00\x40", 3)),
     "Invalid kivokey file `%s' (bad section length) -- run kivokey to update it"},
    {"length into the trailer", key_file_bytes(std::string("k\x03\x00\x00", 4)),
     "Invalid kivokey file `%s' (bad section length) -- run kivokey to update it"},
    {"header cut by the trailer", key_file_bytes("k"),
     "Invalid kivokey file `%s' (bad section length) -- run kivokey to update it"},
    {"second section code", key_file_bytes(valid_section + section('x', keep)),
     "Invalid kivokey file `%s' (bad section code) -- run kivokey to update it"},
  };
  for (const bad_file_case &sample : cases) {
    std::string path = write("keys.kivo", sample.bytes);
    std::string expected;
    if (*sample.message) {
      std::string message = sample.message;
      // Swaps the two characters %s for the path, then adds the program name and the newline.
      expected = "kivo: " + message.replace(message.find("%s"), 2, path) + "\n";
    }
    EXPECT_EQ(start(path), expected) << sample.name;
    EXPECT_TRUE(default_document_bindings()) << sample.name;
    kivomap_reset_keymaps();
  }
  // The 12 bytes are the magic strings and the version with its NUL. This keeps the largest file
  // exactly one byte below the rejected size of 102401.
  EXPECT_EQ(largest_sections.size() + 12, 102400u);
}

TEST_F(KeyFile, AFileThatReadsShorterThanItsSizeIsAShortRead)
{
  // Attribute files of sysfs claim a page and give only their text.
  const char *path = "/sys/devices/system/cpu/online";
  struct stat status;
  // Skips where the attribute is absent or claims another size, since the test needs a file whose
  // size is more than a read returns.
  if (stat(path, &status) != 0 || status.st_size != 4096)
    GTEST_SKIP() << "no sysfs attribute file";
  EXPECT_EQ(start(path), "kivo: Error reading kivokey file `" + std::string(path) + "' - short read\n");
  EXPECT_TRUE(default_document_bindings());
}

TEST_F(KeyFile, ALaterSectionReplacesAnEarlierOneOfItsCode)
{
  // Both sections are valid, and the second takes the place of the first whole: z is not merged
  // in.
  std::string path = write("keys.kivo", key_file_bytes(section('k', keep + entry("z", QUIT)) +
                                                        section('k', keep + entry("y", QUIT))));
  EXPECT_EQ(start(path), "");
  EXPECT_EQ(bound_to(kivo_keymap, "z"), "(unbound)");
  EXPECT_EQ(bound_to(kivo_keymap, "y"), "quit");
}

TEST_F(KeyFile, ActionCodesBindOrUnbind)
{
  // Codes 112 and 113 are neighbours on either side of the limit: the first still names a command,
  // the second does not. A code without a command, like 200 for q, also removes the built-in
  // binding.
  std::string keys = keep + entry("z", NEXT_LINE) + entry("q", 200) + entry("\x18q", 112) +
                     entry("\x18r", 113);
  EXPECT_EQ(start(write("keys.kivo", key_file_bytes(section('k', keys)))), "");
  EXPECT_EQ(bound_to(kivo_keymap, "z"), "next-line");
  EXPECT_EQ(bound_to(kivo_keymap, "q"), "(unbound)");
  EXPECT_EQ(probe::sequences("quit", kivo_keymap), strings{"\030\003"});
  EXPECT_EQ(bound_to(kivo_keymap, "\030q"), "set-variable");
  EXPECT_EQ(bound_to(kivo_keymap, "\030r"), "(unbound)");
}

TEST_F(KeyFile, AnEntryCutShortIsReportedAndTheEntriesBeforeItStay)
{
  // Both strings break off within the entry for y, after a complete one for z, so the reader has
  // to keep what it has already bound.
  const std::string cut_short[] = {
    keep + entry("z", QUIT) + "y",                  // keys without their end
    keep + entry("z", QUIT) + std::string("y\0", 2),  // no action code
  };
  for (const std::string &keys : cut_short) {
    EXPECT_EQ(start(write("keys.kivo", key_file_bytes(section('k', keys)))),
              "kivo: Bad data in kivokey file -- some key bindings ignored\n");
    EXPECT_EQ(bound_to(kivo_keymap, "z"), "quit");
    EXPECT_EQ(bound_to(kivo_keymap, "y"), "(unbound)");
    kivomap_reset_keymaps();
  }
}

TEST_F(KeyFile, AKeyTheTerminalLacksIsSkipped)
{
  // The Insert key, then z.
  std::string keys = keep + entry("\x0b\x0a", QUIT) + entry("z", QUIT);
  std::string path = write("keys.kivo", key_file_bytes(section('k', keys)));
  EXPECT_EQ(start(path), "");
  EXPECT_EQ(bound_to(kivo_keymap, "\033[2~"), "quit");
  EXPECT_EQ(bound_to(kivo_keymap, "z"), "quit");
  kivomap_reset_keymaps();

  terminal_initialize_terminal("kivo-keys-sparse");
  EXPECT_EQ(start(path), "");
  // Insert has no string here, so its entry adds nothing to the list, and the z entry after it is
  // still reached.
  EXPECT_EQ(probe::sequences("quit", kivo_keymap), (strings{"z", "q", "\030\003"}));
}

TEST_F(KeyFile, ALongSequenceIsBoundAndKeptByItsFirst255Bytes)
{
  // z and 100 right-arrow keys: 301 bytes once the terminal's string (ESC [
  // C) is put in; an entry after it is still bound.
  std::string stored = "z";
  for (int i = 0; i < 100; i++)
    stored += "\x0b\x01";
  std::string keys = keep + entry(stored, QUIT) + entry("y", QUIT);
  EXPECT_EQ(start(write("keys.kivo", key_file_bytes(section('k', keys)))), "");

  std::string first = "z";
  // 1 + 84 * 3 = 253 bytes, and the two added below make 255, so the cut falls inside the 85th
  // arrow string.
  for (int i = 0; i < 84; i++)
    first += "\033[C";
  first += "\033[";
  ASSERT_EQ(first.size(), 255u);
  EXPECT_EQ(bound_to(kivo_keymap, first), "quit");
  // The last [ kept holds the command itself, so no map lies below it for the C to be found in.
  EXPECT_EQ(bound_to(kivo_keymap, first + "C"), "(none)");
  EXPECT_EQ(probe::sequences("quit", kivo_keymap), (strings{"y", first, "q", "\030\003"}));
}

struct variables_case {
  std::string section;
  std::vector<std::pair<std::string, std::string>> settings;
  bool cut_short;
};

TEST_F(KeyFile, VariableSettingsAreKeptInFileOrder)
{
  using std::string;
  // The literals are split before a digit because "\01" would be read as one octal escape. An
  // empty name is dropped with its value, and a lone NUL at the end passes silently, but a name
  // without a value or without its NUL is reported.
  const variables_case cases[] = {
    {string("a\0\0b\0" "1\0", 7), {{"a", ""}, {"b", "1"}}, false},
    {string("\0\0a\0b\0\0", 7), {{"a", "b"}}, false},
    {string("x\0" "1\0a\0", 6), {{"x", "1"}}, true},
    {string("x\0" "1\0a", 5), {{"x", "1"}}, true},
  };
  for (const variables_case &sample : cases) {
    std::string path = write("keys.kivo", key_file_bytes(section('v', sample.section)));
    EXPECT_EQ(start(path),
              sample.cut_short ? "kivo: Bad data in kivokey file -- some var settings ignored\n" : "");
    std::vector<std::pair<std::string, std::string>> kept;
    // Copied into pairs so that the whole list can be compared at once, order included.
    for (const VARIABLE_SETTING &setting : user_variable_settings)
      kept.emplace_back(setting.name, setting.value);
    EXPECT_EQ(kept, sample.settings) << testing::PrintToString(sample.section);
    kivomap_reset_keymaps();
  }
}

}  // namespace

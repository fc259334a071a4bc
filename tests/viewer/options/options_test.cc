/*
 * Checks how a command line is turned into the viewer's option variables, and how the search path
 * for documents is put together. The parser tests go through parse(), which resets the settings,
 * runs the parser with standard error captured, and returns the outcome; the tests then read the
 * option variables, which are globals and keep their values until the next reset. The path tests
 * work on the global kivopath and the KIVOPATH environment variable. They clear the path before
 * they start and again when they are done, since what one leaves behind would change the result of
 * another.
 */
#include <getopt.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "display-layout.h"
#include "dribble.h"
#include "filesys.h"
#include "install-paths.h"
#include "kivo-options.h"
#include "kivo-path.h"
#include "session-input.h"
#include "temp-dir.h"

namespace {

// Runs the parser over ARGS (after the program name) with the option
// variables as at start-up; returns its result and the remaining arguments.
// The node names point into the arguments, which live until the next parse.
struct Parsed {
  // Index in argv of the first argument that is not an option, or -1 when the command line is
  // refused.
  int result = 0;
  std::vector<std::string> rest;
  std::string err;
};

Parsed parse(const std::vector<std::string> &arguments)
{
  // Static, because the option variables may point into these strings after parse() has returned.
  // The next call overwrites them, so such pointers must not be kept across two parses.
  static std::vector<std::string> args;
  args = arguments;
  kivo_options_reset_options();
  display_layout_reset_settings();
  optind = 0;  // start a new scan

  // The program name goes in before any pointer is taken, as inserting moves the strings and would
  // leave earlier pointers dangling.
  args.insert(args.begin(), "kivo");
  std::vector<char *> argv;
  for (std::string &arg : args)
    argv.push_back(arg.data());
  // The closing null ends the loop over the remaining arguments below. It is not counted in the
  // size passed to the parser.
  argv.push_back(nullptr);

  Parsed parsed;
  testing::internal::CaptureStderr();
  parsed.result = parse_kivo_options(static_cast<int>(argv.size() - 1), argv.data());
  parsed.err = testing::internal::GetCapturedStderr();
  if (parsed.result >= 0)
    for (int i = parsed.result; argv[i]; i++)
      parsed.rest.push_back(argv[i]);
  return parsed;
}

TEST(ParseKivoOptions, AbbreviationsAndMenuArgumentsBetweenOptions)
{
  // -w takes no value, so "Two" is left as a menu argument. "Guide" stands before the options, yet
  // both come out in the rest, in their order.
  Parsed parsed = parse({"Guide", "--fi=guide", "--no-r", "--sub", "-w", "Two"});
  ASSERT_GE(parsed.result, 0) << parsed.err;
  EXPECT_STREQ(user_filename, "guide");
  EXPECT_EQ(raw_escapes_p, 0);
  EXPECT_EQ(dump_subnodes, 1);
  EXPECT_EQ(print_where_p, 1);
  EXPECT_EQ(parsed.rest, (std::vector<std::string>{"Guide", "Two"}));
}

TEST(ParseKivoOptions, NodesAccumulateAndCopiesTakeTheLastValue)
{
  Parsed parsed = parse({"-n", "One", "--node=Two", "-nThree", "-o", "a", "--output", "b",
                         "-f", "x", "--file", "y"});
  ASSERT_GE(parsed.result, 0) << parsed.err;
  // Stops here if the count is wrong, since the lines below index the entries. The array is also
  // expected to hold a null after its third name.
  ASSERT_EQ(user_nodenames.index(), 3);
  EXPECT_STREQ(user_nodenames[0], "One");
  EXPECT_STREQ(user_nodenames[2], "Three");
  EXPECT_EQ(user_nodenames.data()[3], nullptr);
  EXPECT_STREQ(user_output_filename, "b");
  EXPECT_STREQ(user_filename, "y");
}

// The files of keys are the start-up's to open, once the whole command line
// is accepted; the parser only names them, the last of each kind counting.
TEST(ParseKivoOptions, KeyFilesAreNamedNotOpened)
{
  temp_dir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string keys = dir.write("keys", "q"), more = dir.write("more", "q");
  // Each option is given twice, once with "=" and once with a separate value, and the second must
  // win. "--rest" is an abbreviation of --restore.
  Parsed parsed = parse({"--dribble=" + (dir / "first"), "--restore", keys, "--dribble",
                         dir / "second", "--rest=" + more});
  ASSERT_GE(parsed.result, 0) << parsed.err;
  EXPECT_EQ(user_dribble_filename, dir / "second");
  EXPECT_EQ(user_restore_filename, more);
  EXPECT_EQ(kivo_dribble_file, nullptr);
  EXPECT_EQ(kivo_input_stream, nullptr);
  // A parser that opened the files as it went would have created these.
  EXPECT_FALSE(std::filesystem::exists(dir / "first"));
  EXPECT_FALSE(std::filesystem::exists(dir / "second"));
  kivo_options_reset_options();
  EXPECT_EQ(user_dribble_filename, nullptr);
  EXPECT_EQ(user_restore_filename, nullptr);
}

TEST(ParseKivoOptions, BadCommandLinesPointToHelp)
{
  // An unknown long option, an option without its value, an ambiguous abbreviation ("--no" could
  // be --node or the one shortened to "--no-r" above) and an unknown letter.
  for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"}, {"--file"}, {"--no"}, {"-x"}}) {
    Parsed parsed = parse(args);
    EXPECT_EQ(parsed.result, -1) << args[0];
    EXPECT_NE(parsed.err.find("Try --help for more information.\n"), std::string::npos) << parsed.err;
  }
}

TEST(ParseKivoOptions, EachDirectoryGoesInFront)
{
  zap_kivopath();
  Parsed parsed = parse({"-d", "/first", "--directory", "/second"});
  ASSERT_GE(parsed.result, 0) << parsed.err;
  ASSERT_NE(kivopath, nullptr);
  // Options are taken from left to right and each directory is put in front, so the last one given
  // is searched first.
  EXPECT_STREQ(kivopath, "/second:/first");
  zap_kivopath();
}

TEST(InitializeKivoSearchPath, KivopathThenTheInstallationDirectoryThenTheDefaults)
{
  const std::string docdir = kivo_docdir;
  const std::string last_default = "/usr/local/olvex/kivo";
  // A colon at the end of KIVOPATH asks for the defaults: "/a:/b:" gives both directories, the
  // installation directory and then the defaults, while "/a" stops after the installation
  // directory.
  struct Case {
    const char *kivopath;  // null: unset
    std::string prefix;
    bool with_defaults;
  } cases[] = {
      {"/a:/b:", "/a:/b:" + docdir, true},
      {"/a", "/a:" + docdir, false},
      {"", ":" + docdir, false},
      {nullptr, docdir, true},
  };
  for (const Case &c : cases) {
    // A path that already exists would be kept in place of KIVOPATH, so each case must start
    // without one.
    zap_kivopath();
    if (c.kivopath)
      setenv("KIVOPATH", c.kivopath, 1);
    else
      unsetenv("KIVOPATH");
    initialize_kivo_search_path();
    ASSERT_NE(kivopath, nullptr);
    std::string path = kivopath;
    EXPECT_EQ(path.rfind(c.prefix, 0), 0u) << path;
    // The length is compared first; on a path shorter than the default the subtraction would wrap
    // round and compare() would throw.
    bool ends_with_defaults = path.size() >= last_default.size() &&
                              path.compare(path.size() - last_default.size(), std::string::npos,
                                           last_default) == 0;
    EXPECT_EQ(ends_with_defaults, c.with_defaults) << path;
    if (!c.with_defaults) {
      EXPECT_EQ(path, c.prefix);
    }
  }
  unsetenv("KIVOPATH");
  zap_kivopath();
}

TEST(InitializeKivoSearchPath, DirectoryOptionsWinAndTheFileDirectoryGoesInFront)
{
  zap_kivopath();
  setenv("KIVOPATH", "/ignored", 1);
  kivo_add_path("/given", PATH_PREPEND);
  // The path already holds "/given", so this call leaves it alone and "/ignored" does not get in.
  initialize_kivo_search_path();
  add_file_directory_to_path("sub/dir/guide.kivo");
  add_file_directory_to_path("guide");
  add_file_directory_to_path("/top");
  EXPECT_STREQ(kivopath, ":sub/dir:/given");
  unsetenv("KIVOPATH");
  zap_kivopath();
}

}  // namespace

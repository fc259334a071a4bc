/*
 * Feeds argument vectors to the command-line parser in-process and checks the option globals it
 * sets, the arguments it leaves over and what it writes to stderr. Each test goes through one
 * helper, which puts those globals back to fixed values before the call, so a test reads them only
 * after its own parse and before the next.
 */
#include <getopt.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "display-layout.h"
#include "filesys.h"
#include "kivo-options.h"

namespace {

// Runs the parser over ARGS (after the program name) with the option
// variables as at start-up; returns its result and the remaining arguments.
// The node names point into the arguments, which live until the next parse.
struct Parsed {
  // Index in argv of the first remaining argument, or negative on failure, when rest stays empty.
  int result = 0;
  std::vector<std::string> rest;
  std::string err;
};

Parsed parse(const std::vector<std::string> &arguments)
{
  static std::vector<std::string> args;
  args = arguments;
  free(user_filename);
  user_filename = nullptr;
  free(user_output_filename);
  user_output_filename = nullptr;
  // Only the array is freed: its elements point into args.
  free(user_nodenames);
  user_nodenames = nullptr;
  user_nodenames_index = user_nodenames_slots = 0;
  dump_subnodes = print_where_p = 0;
  raw_escapes_p = 1;
  optind = 0;  // start a new scan

  // Inserted before any pointer is taken, since insertion moves the strings.
  args.insert(args.begin(), "kivo");
  std::vector<char *> argv;
  for (std::string &arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);

  Parsed parsed;
  testing::internal::CaptureStderr();
  parsed.result = parse_kivo_options(static_cast<int>(argv.size() - 1), argv.data());
  parsed.err = testing::internal::GetCapturedStderr();
  // Options have been permuted to the front: Guide --fi=guide -w Two becomes kivo --fi=guide -w
  // Guide Two, result 3.
  if (parsed.result >= 0)
    for (int i = parsed.result; argv[i]; i++)
      parsed.rest.push_back(argv[i]);
  return parsed;
}

TEST(ParseKivoOptions, AbbreviationsAndMenuArgumentsBetweenOptions)
{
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
  ASSERT_EQ(user_nodenames_index, 3);
  EXPECT_STREQ(user_nodenames[0], "One");
  EXPECT_STREQ(user_nodenames[2], "Three");
  // The list ends in a null that the index does not count.
  EXPECT_EQ(user_nodenames[3], nullptr);
  EXPECT_STREQ(user_output_filename, "b");
  EXPECT_STREQ(user_filename, "y");
}

TEST(ParseKivoOptions, BadCommandLinesPointToHelp)
{
  // --no is ambiguous, as it begins both --node and the option that --no-r abbreviates.
  for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"}, {"--file"}, {"--no"}, {"-x"}}) {
    Parsed parsed = parse(args);
    EXPECT_EQ(parsed.result, -1) << args[0];
    EXPECT_NE(parsed.err.find("Try --help for more information.\n"), std::string::npos) << parsed.err;
  }
}

TEST(ParseKivoOptions, EachDirectoryGoesInFront)
{
  Parsed parsed = parse({"-d", "/first", "--directory", "/second"});
  ASSERT_GE(parsed.result, 0) << parsed.err;
  ASSERT_NE(kivopath, nullptr);
  EXPECT_STREQ(kivopath, "/second:/first");
}

}  // namespace

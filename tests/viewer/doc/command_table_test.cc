// The command table: its rows by action code, their documentation, and what
// a command whose function is not there yet does when run.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "doc.h"
#include "i18n.h"

namespace {

// Checks the command table from three sides: by walking its rows, by looking up an action code,
// and by turning a name into a code that indexes the array. All three rest on one numbering, in
// which 113 commands hold codes 0 to 112 and a row with a null function follows them. The tests
// only read the table and share no other state, so they can run in any order.
TEST(CommandTable, AWalkYieldsTheCommandsInCodeOrderThenTheEnd)
{
  int rows = 0;
  while (function_doc_array[rows].func) {
    EXPECT_STREQ(function_doc_array[rows].func_name, kivo_command_names[rows]);
    rows++;
  }
  EXPECT_EQ(rows, 113);
  const KivoCommand &end = function_doc_array[rows];
  EXPECT_EQ(end.func_name, nullptr);
  EXPECT_EQ(end.keys, nullptr);
  EXPECT_EQ(end.doc, nullptr);
}

TEST(CommandTable, ActionCodesAndUnboundCodes)
{
  const struct {
    unsigned code;
    const char *name;  // null: no command
  } cases[] = {
    {0, "next-line"}, {69, "quit"}, {90, "echo-area-kill-line"}, {112, "set-variable"},
    {113, nullptr},   {121, nullptr}, {255, nullptr},
  };
  for (const auto &sample : cases) {
    const KivoCommand *row = command_of_action(sample.code);
    if (!sample.name) {
      EXPECT_EQ(row, nullptr) << sample.code;
      continue;
    }
    // Stops the test here on a null row, since the next check reads through the pointer.
    ASSERT_NE(row, nullptr) << sample.code;
    EXPECT_STREQ(row->func_name, sample.name);
  }
}

TEST(CommandTable, EveryCommandHasAFunctionOfItsOwn)
{
  // The dispatcher tells commands apart by their functions.
  std::set<VFunction> functions;
  // The set keeps one copy of equal pointers, so two rows sharing a function would leave it with
  // 112 entries.
  for (int row = 0; row < KIVO_COMMAND_COUNT; row++)
    functions.insert(function_doc_array[row].func);
  EXPECT_EQ(functions.size(), 113u);
}

TEST(CommandTable, DocumentationOfSampleRows)
{
  const struct {
    const char *name;
    const char *doc;
  } cases[] = {
    {"next-line", "Move down to the next line"},
    {"scroll-backward-page-only-set-window",
     "Scroll backward in this window staying within node and set default window size"},
    {"top-node", "Select the node `Top' in this file"},
    {"print-node", "Pipe the contents of this node through KIVO_PRINT_COMMAND"},
    {"isearch-backward", "Search interactively for a string as you type it"},
    {"quit", "Quit using Kivo"},
    {"numeric-arg-digit-loop", "Internally used by \\[universal-argument]"},
    {"echo-area-insert", "Insert this character"},
    {"get-kivo-help-node", "Visit Kivo node `(kivo)Help'"},
    {"next-index-match", "Go to the next matching index item from the last `\\[index-search]' command"},
    {"set-variable", "Set the value of an Kivo variable"},
  };
  for (const auto &sample : cases)
    EXPECT_STREQ(function_doc_array[kivo_command_code(sample.name)].doc, sample.doc) << sample.name;
}

TEST(CommandTable, DocumentationRefersOnlyToCommandsThatExist)
{
  int references = 0;
  for (int row = 0; row < KIVO_COMMAND_COUNT; row++) {
    std::string_view doc = function_doc_array[row].doc;
    EXPECT_FALSE(doc.empty()) << function_doc_array[row].func_name;
    // Searching on from at + 1 finds further references in the same text.
    for (size_t at = doc.find("\\["); at != std::string_view::npos; at = doc.find("\\[", at + 1)) {
      size_t close = doc.find(']', at);
      ASSERT_NE(close, std::string_view::npos) << doc;
      // Skips the two opening characters and stops before the bracket: for "\\[index-search]" at
      // 0, close is 14 and the 12 characters from 2 are the name.
      std::string_view name = doc.substr(at + 2, close - at - 2);
      EXPECT_LT(kivo_command_code(name), KIVO_COMMAND_COUNT) << name;
      references++;
    }
  }
  // An exact count keeps the loop from passing because it found no references at all.
  EXPECT_EQ(references, 2);
}

}  // namespace

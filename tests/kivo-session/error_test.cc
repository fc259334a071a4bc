/*
 * Calls the error printer and the node naming function directly, with no pseudo-terminal, and
 * compares the exact text each one produces.
 */
#include <gtest/gtest.h>

#include <string>

#include "i18n.h"
#include "session.h"

namespace {

TEST(KivoError, BeforeWindowsIsOneLineOnStandardError)
{
  program_name = "kivo";
  // The flag is a global, so it is cleared first; the 1 expected below then comes from this call.
  kivo_error_was_printed = 0;
  testing::internal::CaptureStderr();
  kivo_error("Cannot find node `%s'.", "Top");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "kivo: Cannot find node `Top'.\n");
  EXPECT_EQ(kivo_error_was_printed, 1);
}

TEST(NodePrintedRep, NamesTheDocumentByItsBaseName)
{
  // A parent replaces the filename: /docs/guide.kivo-2 under /docs/guide.kivo gives
  // (guide.kivo)Two. A null filename drops the parentheses.
  struct Case {
    const char *filename, *parent, *nodename, *expected;
  } cases[] = {
      {"/docs/guide.kivo", nullptr, "Top", "(guide.kivo)Top"},
      {"/docs/guide.kivo-2", "/docs/guide.kivo", "Two", "(guide.kivo)Two"},
      {nullptr, nullptr, "*Apropos*", "*Apropos*"},
      {"plain", nullptr, nullptr, "(plain)"},
  };
  for (const Case &c : cases) {
    NODE node;
    // The casts only drop const: these fields point at string literals, which must not be written
    // through or freed.
    node.filename = const_cast<char *>(c.filename);
    node.parent = const_cast<char *>(c.parent);
    node.nodename = const_cast<char *>(c.nodename);
    EXPECT_EQ(node_printed_rep(&node), c.expected) << c.expected;
  }
}

}  // namespace

// The set of nodes a dump has written tells each document's nodes apart by
// their whole names.
#include "session-dump-written.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WrittenNodes, EachNodeOfEachDocumentCountsOnce)
{
  written_nodes written;
  // insert answers true the first time it gets a pair of document and node and false from then on,
  // so the order of these calls matters.
  EXPECT_TRUE(written.insert("/docs/guide", "Top"));
  EXPECT_TRUE(written.insert("/docs/other", "Top"));
  // Topics extends Top and To shortens it, so a comparison by prefix would take one of them for a
  // node already written.
  EXPECT_TRUE(written.insert("/docs/guide", "Topics"));
  EXPECT_TRUE(written.insert("/docs/guide", "To"));
  EXPECT_TRUE(written.insert("", "Top"));
  EXPECT_FALSE(written.insert("/docs/guide", "Top"));
  EXPECT_FALSE(written.insert("/docs/other", "Top"));
  EXPECT_FALSE(written.insert("/docs/guide", "To"));
  EXPECT_FALSE(written.insert("", "Top"));
  EXPECT_TRUE(written.insert("/docs/guide", ""));
  EXPECT_FALSE(written.insert("/docs/guide", ""));
}

TEST(WrittenNodes, DocumentsComingBackAreKnownAgain)
{
  written_nodes written;
  for (const char *document : {"/a", "/b", "/a", "/c", "/b"})
    written.insert(document, std::string("N ") + document);
  EXPECT_FALSE(written.insert("/a", "N /a"));
  EXPECT_FALSE(written.insert("/b", "N /b"));
  // The same node name was written for /a only, so under /c it is still new.
  EXPECT_TRUE(written.insert("/c", "N /a"));
}

TEST(WrittenNodes, ManyNodesAreAllKept)
{
  written_nodes written;
  for (int i = 0; i < 20000; i++)
    ASSERT_TRUE(written.insert("/docs/big", "Section " + std::to_string(i)));
  // The second pass starts when all 20000 names are in, so a name lost while the set grew would
  // answer true here.
  for (int i = 0; i < 20000; i++)
    ASSERT_FALSE(written.insert("/docs/big", "Section " + std::to_string(i))) << i;
}

TEST(WrittenNodes, ClearingForgetsEverything)
{
  written_nodes written;
  written.insert("/docs/guide", "Top");
  written.clear();
  EXPECT_TRUE(written.insert("/docs/guide", "Top"));
}

}  // namespace

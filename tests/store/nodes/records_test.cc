// Each record is made and freed by its own pair of functions alone, and a
// record they make has every field at its default.
#include <gtest/gtest.h>

#include "kivo-utils.h"
#include "nodes.h"
#include "record-family.h"

static_assert(!made_elsewhere<NODE> && !freed_elsewhere<NODE>);
static_assert(!made_elsewhere<TAG> && !freed_elsewhere<TAG>);
static_assert(!made_elsewhere<FILE_BUFFER> && !freed_elsewhere<FILE_BUFFER>);
static_assert(!made_elsewhere<REFERENCE> && !freed_elsewhere<REFERENCE>);

TEST(Records, NewOnesHaveTheirDefaults)
{
  // A tag not yet verified, not an anchor (whose length is 0).
  TAG *tag = new_kivo_tag();
  EXPECT_EQ(tag->nodelen, TAG_LEN_UNVERIFIED);
  EXPECT_EQ(tag->nodename, nullptr);
  free_kivo_tag(tag);

  NODE *node = new_node();
  EXPECT_EQ(node->contents, nullptr);
  EXPECT_EQ(node->text_hold.buffer, nullptr);
  EXPECT_EQ(node->names_hold.buffer, nullptr);
  release_node(node);

  FILE_BUFFER *fb = make_file_buffer();
  EXPECT_EQ(fb->tags.data(), nullptr);
  EXPECT_EQ(fb->tags.slots(), 0);
  EXPECT_EQ(fb->storage, nullptr);
  EXPECT_EQ(fb->flags, 0);
  free_file_buffer(fb);

  REFERENCE *reference = new_reference();
  EXPECT_EQ(reference->label, nullptr);
  EXPECT_EQ(reference->line_number, 0);
  kivo_free_reference(reference);
}

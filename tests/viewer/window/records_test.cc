// The viewer's records are made and freed by their own functions alone.
#include <gtest/gtest.h>

#include "display.h"
#include "record-family.h"
#include "session-history.h"
#include "window.h"

static_assert(!made_elsewhere<WINDOW> && !freed_elsewhere<WINDOW>);
static_assert(!made_elsewhere<KIVO_WINDOW> && !freed_elsewhere<KIVO_WINDOW>);
static_assert(!made_elsewhere<DISPLAY_LINE> && !freed_elsewhere<DISPLAY_LINE>);

TEST(ViewerRecords, NewOnesHaveTheirDefaults)
{
  WINDOW *window = new_window();
  EXPECT_EQ(window->goal_column, -1);
  EXPECT_EQ(window->line_starts, nullptr);
  free_window(window);

  KIVO_WINDOW *history = kivo_window_records::make(nullptr);
  EXPECT_EQ(history->nodes.data(), nullptr);
  EXPECT_EQ(history->nodes.slots(), 0);
  kivo_window_records()(history);
}

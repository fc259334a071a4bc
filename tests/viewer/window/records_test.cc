// The viewer's records are made and freed by their own functions alone.
#include <gtest/gtest.h>

#include "display.h"
#include "session-history.h"
#include "window.h"

namespace {

template <typename T>
constexpr bool made_elsewhere = requires { new T; };
template <typename T>
constexpr bool freed_elsewhere = requires(T *record) { delete record; };

// The checks can tell: a record that keeps no family is made and freed
// anywhere.
struct plain {};
static_assert(made_elsewhere<plain> && freed_elsewhere<plain>);

static_assert(!made_elsewhere<WINDOW> && !freed_elsewhere<WINDOW>);
static_assert(!made_elsewhere<KIVO_WINDOW> && !freed_elsewhere<KIVO_WINDOW>);
static_assert(!made_elsewhere<DISPLAY_LINE> && !freed_elsewhere<DISPLAY_LINE>);

}  // namespace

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

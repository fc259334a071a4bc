#include <gtest/gtest.h>

#include <string>

#include "display-layout.h"
#include "display.h"
#include "document-window.h"
#include "dribble.h"
#include "echo-area-edit.h"
#include "echo-area-read.h"
#include "filesys.h"
#include "footnotes.h"
#include "gc.h"
#include "kivo-options.h"
#include "kivomap.h"
#include "nodes-hooks.h"
#include "nodes.h"
#include "session-error.h"
#include "session-history.h"
#include "session-motion.h"
#include "session-window.h"
#include "terminal.h"
#include "viewer-reset.h"
#include "window.h"
#include "xalloc.h"

namespace {

using ViewerReset = DocumentWindow;

// One setting of each layer, changed from its first value.
struct setting {
  const char *name;
  int *variable;
  int first, changed;
};
const setting settings[] = {
    {"strict_node_location_p", &strict_node_location_p, 0, 1},
    {"kivo_windows_initialized_p", &kivo_windows_initialized_p, 0, 1},
    {"ISO_Latin_p", &ISO_Latin_p, 1, 0},
    {"window_scroll_step", &window_scroll_step, 1, 4},
    {"kivo_error_rings_bell_p", &kivo_error_rings_bell_p, 1, 0},
    {"vi_keys_p", &vi_keys_p, 0, 1},
    {"gc_compressed_files", &gc_compressed_files, 0, 1},
    {"max_retained_kills", &max_retained_kills, 15, 3},
    {"echo_area_must_complete_p", &echo_area_must_complete_p, 0, 1},
    {"cursor_movement_scrolls_p", &cursor_movement_scrolls_p, 1, 0},
    {"default_window_size", &default_window_size, -1, 5},
    {"auto_footnotes_p", &auto_footnotes_p, 0, 1},
    {"auto_tiling_p", &auto_tiling_p, 0, 1},
};

// From what a session leaves (windows showing nodes of a document read from
// disk, split with histories that share a record, key maps, a record file,
// a search path, settings of every layer changed), the one reset puts every
// layer and the store back as a run finds them, freeing what they held in
// an order that leaves nothing pointing at what is gone.
TEST_F(ViewerReset, PutsBackWhatASessionLeaves)
{
  write_document(
      {fixture::node("Top", "\nA first node.\n"), fixture::node("Next", "\nA second node.\n")});
  ASSERT_NE(show("Top"), nullptr);
  remember_window_and_node(window_make_window(nullptr), windows->node);
  ASSERT_NE(show("Next"), nullptr);
  initialize_kivo_keymaps(OLVEX_LIKE_KEYS);
  open_dribble_file(path("keys").c_str());
  kivo_add_path(dir.c_str(), PATH_PREPEND);
  user_restore_filename = xstrdup("keys");
  for (const setting &each : settings)
    *each.variable = each.changed;
  ASSERT_NE(kivo_windows.index(), 0);
  ASSERT_NE(kivo_loaded_files.data(), nullptr);
  ASSERT_NE(kivo_dribble_file, nullptr);

  kivo_viewer_reset();

  for (const setting &each : settings)
    EXPECT_EQ(*each.variable, each.first) << each.name;
  EXPECT_EQ(kivo_windows.data(), nullptr);
  EXPECT_EQ(kivo_windows.index(), 0);
  EXPECT_EQ(windows, nullptr);
  EXPECT_EQ(the_echo_area, nullptr);
  EXPECT_EQ(the_display, nullptr);
  EXPECT_EQ(kivo_keymap, nullptr);
  EXPECT_EQ(kivo_dribble_file, nullptr);
  EXPECT_EQ(user_restore_filename, nullptr);
  EXPECT_EQ(kivo_loaded_files.data(), nullptr);
  EXPECT_EQ(kivopath, nullptr);
  EXPECT_EQ(screenwidth, 0);
}

}  // namespace

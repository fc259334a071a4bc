// The listing of a key map that the help node shows, and command
// documentation with its references expanded.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "echo-area.h"
#include "key-maps.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "windows-fixture.h"

namespace {

class MapListing : public KeyMaps {
protected:
  // A map of its own in which nothing is bound.
  using bare_map = std::array<KEYMAP_ENTRY, KEYMAP_SIZE>;

  static void bind_key(bare_map &map, unsigned char key, const char *command)
  {
    map[key] = {KE_COMMAND, named_function(command), nullptr};
  }
  static std::string listing_of(const char *prefix, bare_map &map)
  {
    initialize_message_buffer();
    dump_map_to_message_buffer(prefix, map.data());
    return std::string(message_buffer.base ? message_buffer.base : "", message_buffer.off);
  }

  screen_session session{80, 24};
};

TEST_F(MapListing, RunsOfOneCommandShareALineAndTextStartsAtColumn40)
{
  bare_map map;
  for (unsigned char digit = '0'; digit <= '9'; digit++)
    bind_key(map, digit, "menu-digit");
  bind_key(map, 'q', "quit");
  // Two keys of one command with another between them are two runs.
  bind_key(map, 'x', "redraw-display");
  bind_key(map, 'y', "quit");
  bind_key(map, 'z', "redraw-display");
  EXPECT_EQ(listing_of("", map),
            "0 .. 9\t(menu-digit)\t\t\tSelect this menu item\n"
            "q\t(quit)\t\t\t\tQuit using Kivo\n"
            "x\t(redraw-display)\t\tRedraw the display\n"
            "y\t(quit)\t\t\t\tQuit using Kivo\n"
            "z\t(redraw-display)\t\tRedraw the display\n");
}

TEST_F(MapListing, PrefixKeysListTheirMapsAndLongDocumentationGoesBelow)
{
  bare_map map, after_c_x;
  bind_key(after_c_x, 'o', "next-window");
  // 40 columns and 69 of documentation do not fit in 80.
  bind_key(after_c_x, '\002', "list-visited-nodes");
  map['\030'] = {KE_PREFIX, nullptr, after_c_x.data()};
  bind_key(map, 'a', "next-window");
  EXPECT_EQ(listing_of("", map),
            "C-x C-b\t(list-visited-nodes)\n"
            "     Make a window containing a menu of all of the currently visited nodes\n"
            "C-x o\t(next-window)\t\t\tSelect the next window\n"
            "a\t(next-window)\t\t\tSelect the next window\n");
  // Listed from inside, the keys start with the prefix given.
  EXPECT_EQ(listing_of("\033", after_c_x),
            "ESC C-b\t(list-visited-nodes)\n"
            "     Make a window containing a menu of all of the currently visited nodes\n"
            "ESC o\t(next-window)\t\t\tSelect the next window\n");
}

TEST_F(MapListing, AKeyRunPastColumn40GetsNoTab)
{
  bare_map map, after_esc, after_esc_esc;
  after_esc_esc['['] = {KE_COMMAND, named_function("quit"), nullptr};
  after_esc_esc['\\'] = {KE_COMMAND, named_function("quit"), nullptr};
  after_esc['\033'] = {KE_PREFIX, nullptr, after_esc_esc.data()};
  map['\033'] = {KE_PREFIX, nullptr, after_esc.data()};
  // The keys, their name and "(quit)" end past column 40 already.
  EXPECT_EQ(listing_of("\030\030\030\030\030\030", map),
            "C-x C-x C-x C-x C-x C-x ESC ESC [ .. C-x C-x C-x C-x C-x C-x ESC ESC \\\t(quit)"
            "Quit using Kivo\n");
}

TEST_F(MapListing, DocumentationNamesTheKeysBoundNow)
{
  start(key_style::olvex);
  EXPECT_STREQ(function_documentation(named_function("numeric-arg-digit-loop")),
               "Internally used by C-u");
  EXPECT_STREQ(function_documentation(named_function("next-index-match")),
               "Go to the next matching index item from the last `i' command");
  bind(kivo_keymap, "\033i", "index-search");
  EXPECT_STREQ(function_documentation(named_function("next-index-match")),
               "Go to the next matching index item from the last `ESC i' command");
  EXPECT_STREQ(function_name(named_function("where-is")), "where-is");
}

}  // namespace

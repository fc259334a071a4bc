// The help window of the built reader: its quick reference names the keys
// bound at the time, in either key style and after the user's key file; it
// takes the place of a short window's node and splits a tall window, and the
// keys it names for closing it, quitting and the manual do that.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help-steps.h"

namespace {

TEST(HelpWindow, NamesTheKeysBoundNowAndTheyDoWhatItSays)
{
  const struct {
    std::vector<std::string> style;
    // The key file is the one KIVOKEY names, else ~/.kivo.
    bool named_by_kivokey;
    const char *key_file;
    int rows;
    std::vector<std::string> reference;  // the help's first lines
    size_t windows;                      // while the help is shown
    const char *close_keys;
    const char *manual_keys;
    const char *manual;
    const char *quit_keys;
  } cases[] = {
      // 22 lines: the help takes the window's place, and going back closes it.
      {{},
       false,
       "Q quit\nL history-node\n",
       24,
       {"Basic Kivo command keys", "", "L           Close this help window.",
        "Q           Quit Kivo altogether.", "H           Invoke the Kivo tutorial.", "",
        "Up          Move up one line."},
       1,
       "L",
       "H",
       "(kivo.kivo)Help-Small-Screen",
       "Q"},
      // 28 lines: the help gets a window of its own, which deleting closes.
      {{"--vi-keys"},
       true,
       "K quit\n^xc delete-window\n",
       30,
       {"Basic Kivo command keys", "", "C-x c       Close this help window.",
        "K           Quit Kivo altogether.", "ESC h       Invoke the Kivo tutorial.", "",
        "k           Move up one line."},
       2,
       "\x18" "c",
       "\033h",
       "(kivo.kivo)Help",
       "K"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.key_file);
    kivo_pty run(80, c.rows);
    write_lines(run);
    ASSERT_TRUE(run.write_key_file(c.key_file));
    std::vector<std::string> env;
    if (c.named_by_kivokey) {
      std::filesystem::rename(run.path(".kivo"), run.path("my-keys"));
      env.push_back("KIVOKEY=" + run.path("my-keys"));
    }
    std::vector<std::string> args = {"--file", run.path("doc"), "--directory", KIVO_TEST_SRCDIR "/../../doc"};
    args.insert(args.end(), c.style.begin(), c.style.end());
    ASSERT_TRUE(run.start(args, env));
    ASSERT_TRUE(run.wait_for_windows(1)) << run.text();

    run.send("h");
    const int help = static_cast<int>(c.windows) - 1;
    ASSERT_TRUE(shows(run, "*Kivo Help*", help));
    ASSERT_TRUE(run.wait_for_windows(c.windows)) << run.text();
    const int top = help == 0 ? 0 : run.mode_line_rows()[0] + 1;
    const bool written = run.wait_until([&] {
      for (size_t k = 0; k < c.reference.size(); k++)
        if (run.row(top + static_cast<int>(k)) != c.reference[k])
          return false;
      return true;
    });
    EXPECT_TRUE(written) << run.text();
    // The help's window is the active one.
    cursor_at(run, 0, top);

    run.send(c.close_keys);
    ASSERT_TRUE(run.wait_for_windows(1)) << run.text();
    shows(run, "(doc)Top");

    run.send(c.manual_keys);
    shows(run, c.manual);
    EXPECT_EQ(run.mode_line_rows().size(), 1u);

    run.send(c.quit_keys);
    ASSERT_TRUE(run.wait_for_exit()) << run.text();
    EXPECT_EQ(run.exit_status(), 0);
  }
}

}  // namespace

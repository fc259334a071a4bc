// The reader's commands by name. A command's row in this list is its action
// code: the built-in key tables, the compiled key file and kivokey all name
// commands by that number, so the order is part of the file format and never
// changes. The command table and kivokey both take the names from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Action codes 0 to KIVO_COMMAND_COUNT - 1 name commands; any larger code
// leaves a key unbound.
inline constexpr int KIVO_COMMAND_COUNT = 113;

// The array takes its size from KIVO_COMMAND_COUNT, not from the rows listed. One row too many
// does not compile, and a missing row leaves a null at the end, which the check below cannot turn
// into a string_view at compile time. The row numbers at the right are plain comments that nothing
// verifies. A new command goes after "set-variable" with the count raised to 114, and gets code
// 113. Inserted before "quit" instead, it would take code 69, and key files already written with
// 69 would run it. The count may reach 121 at most, since KEYFILE_ACTION_INVALID is 121 and must
// stay above the last row.
inline constexpr std::array<const char *, KIVO_COMMAND_COUNT> kivo_command_names = {
  "next-line",                               // 0
  "prev-line",                               // 1
  "end-of-line",                             // 2
  "beginning-of-line",                       // 3
  "forward-char",                            // 4
  "backward-char",                           // 5
  "forward-word",                            // 6
  "backward-word",                           // 7
  "global-next-node",                        // 8
  "global-prev-node",                        // 9
  "scroll-forward",                          // 10
  "scroll-forward-set-window",               // 11
  "scroll-forward-page-only",                // 12
  "scroll-forward-page-only-set-window",     // 13
  "scroll-backward",                         // 14
  "scroll-backward-set-window",              // 15
  "scroll-backward-page-only",               // 16
  "scroll-backward-page-only-set-window",    // 17
  "beginning-of-node",                       // 18
  "end-of-node",                             // 19
  "down-line",                               // 20
  "up-line",                                 // 21
  "scroll-half-screen-down",                 // 22
  "scroll-half-screen-up",                   // 23
  "next-window",                             // 24
  "prev-window",                             // 25
  "split-window",                            // 26
  "delete-window",                           // 27
  "keep-one-window",                         // 28
  "scroll-other-window",                     // 29
  "scroll-other-window-backward",            // 30
  "grow-window",                             // 31
  "tile-windows",                            // 32
  "toggle-wrap",                             // 33
  "toggle-regexp",                           // 34
  "next-node",                               // 35
  "prev-node",                               // 36
  "up-node",                                 // 37
  "last-node",                               // 38
  "first-node",                              // 39
  "last-menu-item",                          // 40
  "menu-digit",                              // 41
  "menu-item",                               // 42
  "xref-item",                               // 43
  "find-menu",                               // 44
  "visit-menu",                              // 45
  "goto-node",                               // 46
  "menu-sequence",                           // 47
  "goto-invocation-node",                    // 48
  "man",                                     // 49
  "top-node",                                // 50
  "dir-node",                                // 51
  "history-node",                            // 52
  "kill-node",                               // 53
  "view-file",                               // 54
  "print-node",                              // 55
  "search-case-sensitively",                 // 56
  "search",                                  // 57
  "search-backward",                         // 58
  "search-next",                             // 59
  "search-previous",                         // 60
  "isearch-forward",                         // 61
  "isearch-backward",                        // 62
  "move-to-prev-xref",                       // 63
  "move-to-next-xref",                       // 64
  "select-reference-this-line",              // 65
  "abort-key",                               // 66
  "move-to-window-line",                     // 67
  "redraw-display",                          // 68
  "quit",                                    // 69
  "do-lowercase-version",                    // 70
  "add-digit-to-numeric-arg",                // 71
  "universal-argument",                      // 72
  "numeric-arg-digit-loop",                  // 73
  "echo-area-forward",                       // 74
  "echo-area-backward",                      // 75
  "echo-area-beg-of-line",                   // 76
  "echo-area-end-of-line",                   // 77
  "echo-area-forward-word",                  // 78
  "echo-area-backward-word",                 // 79
  "echo-area-delete",                        // 80
  "echo-area-rubout",                        // 81
  "echo-area-abort",                         // 82
  "echo-area-newline",                       // 83
  "echo-area-quoted-insert",                 // 84
  "echo-area-insert",                        // 85
  "echo-area-tab-insert",                    // 86
  "echo-area-transpose-chars",               // 87
  "echo-area-yank",                          // 88
  "echo-area-yank-pop",                      // 89
  "echo-area-kill-line",                     // 90
  "echo-area-backward-kill-line",            // 91
  "echo-area-kill-word",                     // 92
  "echo-area-backward-kill-word",            // 93
  "echo-area-possible-completions",          // 94
  "echo-area-complete",                      // 95
  "echo-area-scroll-completions-window",     // 96
  "get-help-window",                         // 97
  "get-kivo-help-node",                      // 98
  "describe-key",                            // 99
  "where-is",                                // 100
  "describe-command",                        // 101
  "execute-command",                         // 102
  "set-screen-height",                       // 103
  "index-search",                            // 104
  "next-index-match",                        // 105
  "index-apropos",                           // 106
  "virtual-index",                           // 107
  "list-visited-nodes",                      // 108
  "select-visited-node",                     // 109
  "show-footnotes",                          // 110
  "describe-variable",                       // 111
  "set-variable",                            // 112
};

// Names compare exactly, so two rows must never share one.
constexpr bool kivo_command_names_distinct()
{
  // The inner loop starts at row + 1, so a name is not compared with itself and a pair is visited
  // once: 113 * 112 / 2 = 6328 comparisons, all of them at compile time when used in the
  // static_assert. The left side is made a string_view on purpose: comparing two const char
  // pointers would compare addresses, not text.
  for (size_t row = 0; row < kivo_command_names.size(); row++)
    for (size_t other = row + 1; other < kivo_command_names.size(); other++)
      if (std::string_view(kivo_command_names[row]) == kivo_command_names[other])
        return false;
  // Reached only when no pair was equal. Names that merely share a beginning pass, such as
  // "search" in row 57 and "search-next" in row 59, because string_view compares lengths as well
  // as bytes.
  return true;
}
// Stops the build on a duplicate, since kivo_command_code returns the first row that matches. If
// row 59 were also called "search", looking up that name would still give 57, and the command in
// row 59 could no longer be reached by name.
static_assert(kivo_command_names_distinct());

// The action code of the command NAME (exact comparison), or
// KIVO_COMMAND_COUNT when no command has that name; for tables that name
// commands and check them at compile time.
constexpr int kivo_command_code(std::string_view name)
{
  // The index of the matching row is itself the action code, so no separate number is stored.
  // "quit" fails on rows 0 to 68 and returns 69. "search" is not caught by
  // "search-case-sensitively" in row 56, because the whole name has to match, and goes on to row
  // 57. The scan is linear, which costs nothing at run time where the result is a compile-time
  // constant.
  for (int row = 0; row < KIVO_COMMAND_COUNT; row++)
    if (name == kivo_command_names[row])
      return row;
  // The value 113 is one past the last row, so a caller has to test for it before indexing
  // kivo_command_names. Written to a key file unchecked, it would count as a larger code and
  // unbind the key instead of reporting the misspelt name. An empty name ends here too, as no row
  // is empty.
  return KIVO_COMMAND_COUNT;
}

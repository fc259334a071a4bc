// Completion of a line read in the echo area against a list of possible
// answers: the typed text completes to the longest prefix the matching
// answers share, the matches are listed in a "*Completions*" window of their
// own, and a must-complete read accepts only an answer of the list. A label
// matches when the typed text is a prefix of it, letter case aside.
#pragma once

#include <span>

#include "echo-area-read.h"
#include "kivo-utils.h"
#include "nodes.h"

struct WINDOW;

// Reads as kivo_read_in_echo_area does, offering the labels of COMPLETIONS
// (null-terminated, only labels used, owned by the caller; null: a plain
// read). The first accepts only one of them or an empty line and returns
// the label in its own letter case; the second accepts any text.
owned_cstring kivo_read_completing_in_echo_area(WINDOW *window, const char *prompt,
                                                REFERENCE **completions);
owned_cstring kivo_read_maybe_completing(WINDOW *window, const char *prompt,
                                         REFERENCE **completions);
// Both: FORCE 1 for the first, 0 for the second.
owned_cstring kivo_read_completing_internal(WINDOW *window, const char *prompt,
                                            REFERENCE **completions, int force);

// The answers of a completing read made of LABELS, in their order: items
// labelled with a copy each, the list growing by STEP.
reference_list completion_items_of_labels(std::span<const char *const> labels, int step);

// Forgets the matches computed, so that the next build computes them anew.
void completions_must_be_rebuilt();

// The commands echo-area-possible-completions and echo-area-complete; the
// list of completions scrolls as a window does (session-window.h).
void ea_possible_completions(WINDOW *window, int count, unsigned char key);
void ea_complete(WINDOW *window, int count, unsigned char key);

// The state of the completing read in progress, which nested reads save, is
// the read's (echo-area-read.h).

// The matches of the typed text among the items: pointers to the caller's
// records, sorted without letter case and without duplicates; data() is
// null-terminated, index() their number.
extern growable_array<REFERENCE *> &completions_found;
// What to complete to: the single match, or a record whose label is the
// prefix that several share; null without a match.
extern REFERENCE *LCD_completion;
// The list built last.
extern NODE *possible_completions_output_node;
// Computes the matches of the typed text, unless they were computed for the
// same text and items.
void build_completions();

// Lists the matches built, with a heading, in columns down the rows: in the
// window that shows a list already, else in one split off below the calling
// window when it has the room, else in the calling window itself.
void echo_area_list_completions();

// The computations of a build and a listing.
//
// Bytes that the labels of neighbours in the sorted MATCHES share from
// their start, letter case aside: the smallest over all pairs (100000 for
// fewer than two matches).
int completions_common_prefix_length(REFERENCE **matches, int count);
// How a listing lays out COUNT labels of at most LONGEST bytes in a window
// WIDTH columns wide: columns of the longest label and 4 blanks, as many as
// fit without filling the width exactly (unless there is only one), and the
// rows they take down the columns.
struct completion_layout {
  int column_width;
  int columns;
  int rows;
};
completion_layout completions_layout(int width, int longest, int count);

// No matches, no cached request, no list built: as at start-up.
void echo_area_completion_reset();

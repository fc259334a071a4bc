// Leaving a node along one of its links: the header pointers Next, Prev (or
// Previous) and Up, the first and last node of the file, the entries of the
// node's menu and its cross references. Every one of them ends in
// kivo_select_reference, which records the node in the window's history.
// Failures are reported through kivo_error and leave the window as it was.
#pragma once

#include "kivo-utils.h"

struct WINDOW;

// Shows in WINDOW the node ENTRY names: its file, or the file of the
// window's node; its node, or "Top". An entry whose node is its own label
// ("* Foo::") may name a document instead. True when the node was shown.
bool kivo_select_reference(WINDOW *window, const REFERENCE *entry);
// Selects LINE, a node name with an optional "(file)" part before it.
bool kivo_parse_and_select(const char *line, WINDOW *window);
// Follows the pointer that the last kivo_parse_label left in the parse
// results; LABEL ("Next", "Prev", "Up") names it in the messages.
bool kivo_handle_pointer(const char *label, WINDOW *window);
// kivo_parse_label of the node's Prev pointer, which may be spelled out as
// "Previous:".
void parse_prev_label(const NODE *node);
// Selects the menu entry that KEY's digit numbers from 1; '0' is the last
// entry. True when its node was shown.
bool kivo_select_menu_digit(WINDOW *window, unsigned char key);

// The entry of XREF_LIST whose label holds POS, else the nearest one, as a
// new one-entry list; an empty one for an empty list.
reference_list nearest_xref(const reference_list &xref_list, long pos);

// Makes the references of a node: kivo_menu_of_node or kivo_xrefs_of_node.
using reference_builder = reference_list (*)(NODE *node);
// Follows one of the references BUILDER finds in the window's node: the one
// the user names, with completion (ASK_P), or the one at the cursor. After a
// cross reference, the cursor goes to the text the reference named.
void kivo_menu_or_ref_item(WINDOW *window, int count, unsigned char key,
                           reference_builder builder, int ask_p);

// The commands.
void kivo_next_node(WINDOW *window, int count, unsigned char key);
void kivo_prev_node(WINDOW *window, int count, unsigned char key);
void kivo_up_node(WINDOW *window, int count, unsigned char key);
void kivo_last_node(WINDOW *window, int count, unsigned char key);
void kivo_first_node(WINDOW *window, int count, unsigned char key);
void kivo_last_menu_item(WINDOW *window, int count, unsigned char key);
void kivo_menu_digit(WINDOW *window, int count, unsigned char key);
void kivo_menu_item(WINDOW *window, int count, unsigned char key);
void kivo_xref_item(WINDOW *window, int count, unsigned char key);
void kivo_find_menu(WINDOW *window, int count, unsigned char key);
void kivo_visit_menu(WINDOW *window, int count, unsigned char key);
void kivo_select_reference_this_line(WINDOW *window, int count, unsigned char key);

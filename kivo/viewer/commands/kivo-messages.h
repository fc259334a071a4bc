// Message texts many of the reader's commands share, translated once at
// start-up by init_messages.
#pragma once

extern const char *msg_cant_find_node;    // "Cannot find node `%s'."
extern const char *msg_cant_file_node;    // "Cannot find node `(%s)%s'."
extern const char *msg_cant_find_window;
extern const char *msg_cant_find_point;
extern const char *msg_cant_kill_last;
extern const char *msg_no_menu_node;
extern const char *msg_no_foot_node;
extern const char *msg_no_xref_node;
extern const char *msg_no_pointer;        // "No `%s' pointer for this node."
extern const char *msg_term_too_dumb;     // "Terminal type `%s' is not smart enough to run Kivo."
extern const char *msg_at_node_bottom;
extern const char *msg_at_node_top;
extern const char *msg_one_window;
extern const char *msg_win_too_small;
extern const char *msg_cant_make_help;

void init_messages();

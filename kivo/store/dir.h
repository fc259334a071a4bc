// The merged directory node: the menu of the first "dir" file along the
// search path, with the menus of every other "dir" and "localdir" file of the
// path appended.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

#include "nodes.h"

struct SEARCH_BINDING;

// Merges once per run, the first time a directory file DIRNAME is asked for.
void maybe_build_dir_node(const char *dirname);

// One directory file already taken.
struct dir_file_list_entry_type {
  dev_t device = 0;
  ino_t inode = 0;
};
extern dir_file_list_entry_type *dir_file_list;
extern int dir_file_list_len;
// Frees the list of files taken: the next directory asked for merges again
// once its buffer is gone too.
void dir_reset_file_list();

// 0 when a file of the same device and non-zero inode was taken before;
// otherwise records it and returns 1.
int new_dir_file_p(const struct stat *info);
// Appends the menu entries of another directory file's text to the menu of
// the directory buffer.
void add_menu_to_file_buffer(const char *contents, size_t size, FILE_BUFFER *fb);
// Inserts TEXT at the binding's start offset into the buffer's text.
void insert_text_into_fb_at_binding(FILE_BUFFER *fb, const SEARCH_BINDING *binding,
                                    const char *text, size_t textlen);

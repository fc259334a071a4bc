// Collection of the texts of the nodes the reader builds itself (help, node
// lists, footnotes, completions, index results): each text is registered
// when its node is made and freed once no window history shows it. And of
// the texts of loaded document files that no window needs any more, which
// the store reads again when a node of them is next looked up.
#pragma once

#include "growable-array.h"

// The registered texts, each once, owned; data() is null-terminated.
using gcable_pointer_list = growable_array<char *, entries_freed>;
extern gcable_pointer_list &gcable_pointers;

// Collects, then registers POINTER, which survives this collection even
// though no window shows it yet: show its node before registering another.
void add_gcable_pointer(char *pointer);
// Frees the registered texts that no history entry shows.
void gc_pointers();
// Frees every registered text, for tests.
void gc_reset_pointers();

// "gc-compressed-files": the texts of files read through a decompressor are
// collected too, although reading them again costs more.
extern int gc_compressed_files;
// Frees the text of every cached file that no node of a window or of a
// window history comes from, but for buffers marked NF_KEEP_CONTENTS and,
// unless gc_compressed_files is on, compressed ones. Buffers, names and tags
// stay.
void kivo_gc_file_buffers();
// The setting as at start-up.
void gc_reset_settings();

// Collection of the texts of the nodes the reader builds itself (help, node
// lists, footnotes, completions, index results): each text is registered
// when its node is made and freed once no window history shows it.
#pragma once

// The registered texts, each once, null after the last.
extern char **gcable_pointers;
extern int gcable_pointers_index, gcable_pointers_slots;

// Collects, then registers POINTER, which survives this collection even
// though no window shows it yet: show its node before registering another.
void add_gcable_pointer(char *pointer);
// Frees the registered texts that no history entry shows.
void gc_pointers();
// Frees every registered text, for tests.
void gc_reset_pointers();

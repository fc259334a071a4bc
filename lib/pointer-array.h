// Null-terminated arrays of pointers that grow in fixed steps, each array
// with its own entry count, slot count and step.
#pragma once

#include <cstddef>
#include <type_traits>

#include "xalloc.h"

// Appends entry at index and keeps a null after it. When index + 2 reaches
// slots, the array first grows by step slots; a null array with 0 slots
// starts it.
template <typename T, typename Count>
void add_pointer_to_array(std::type_identity_t<T> *entry, Count &index, T **&array, Count &slots,
                          std::type_identity_t<Count> step)
{
  if (index + 2 >= slots) {
    slots += step;
    array = static_cast<T **>(xrealloc(array, static_cast<size_t>(slots) * sizeof(T *)));
  }
  array[index++] = entry;
  array[index] = nullptr;
}

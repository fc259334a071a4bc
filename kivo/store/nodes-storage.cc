// Storage that node records borrow from file buffers: holds, retired blocks
// and the release of whole buffers; and the name index of a buffer's tags.
#include "nodes-storage.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

bool is_named(const TAG *tag, std::string_view name)
{
  // NAME need not end in a NUL, so the tag's own end is tested: "Top" matches the first three
  // bytes of "Topics", but the byte at 3 is 'i', not NUL.
  return strncmp(tag->nodename, name.data(), name.size()) == 0 && !tag->nodename[name.size()];
}

// Frees everything the buffer owns; nothing may hold it any more.
void free_whole_buffer(FILE_BUFFER *fb)
{
  // Goes first because it hands the tag names to retire_storage, which needs the storage record;
  // with no holds left they are freed there and then.
  free_file_buffer_tags(fb);
  for (const buffer_storage::retired_block &retired : fb->storage->retired)
    free(retired.block);
  free(fb->contents);
  free(fb->filename);
  free(fb->fullpath);
  delete fb->storage;
  free_file_buffer_record(fb);
}

// Frees the retired blocks that no hold can reach any more: those retired
// before the oldest hold was taken.
void free_unreachable(FILE_BUFFER *fb)
{
  buffer_storage &storage = *fb->storage;
  if (storage.dropped && storage.holds.empty()) {
    free_whole_buffer(fb);
    return;
  }
  // A block retired in epoch 3 may be in use by holds of epoch 3 or earlier: it stays while the
  // oldest hold is of 3 and goes once that is 4. Without holds, ULONG_MAX lets them all go.
  const unsigned long oldest = storage.holds.empty() ? ULONG_MAX : storage.holds.front().epoch;
  size_t freed = 0;
  while (freed < storage.retired.size() && storage.retired[freed].epoch < oldest)
    free(storage.retired[freed++].block);
  if (freed == 0)
    return;
  storage.retired.erase(storage.retired.begin(), storage.retired.begin() + freed);
}

}  // namespace

buffer_storage &storage_of(FILE_BUFFER *fb)
{
  if (!fb->storage)
    fb->storage = new buffer_storage;
  return *fb->storage;
}

storage_hold hold_file_buffer(FILE_BUFFER *fb)
{
  if (!fb)
    return {};
  buffer_storage &storage = storage_of(fb);
  // Holds taken in the same epoch share one counted entry, so the list grows with the epochs, not
  // with the nodes.
  if (storage.holds.empty() || storage.holds.back().epoch != storage.epoch)
    storage.holds.push_back({storage.epoch, 0});
  storage.holds.back().count++;
  return {fb, storage.epoch};
}

void release_hold(storage_hold &hold)
{
  FILE_BUFFER *fb = hold.buffer;
  if (!fb)
    return;
  // Cleared so that releasing the same hold again does nothing.
  hold.buffer = nullptr;
  buffer_storage &storage = *fb->storage;
  for (buffer_storage::holds_of_epoch &holds : storage.holds)
    if (holds.epoch == hold.epoch) {
      holds.count--;
      break;
    }
  size_t done = 0;
  // An entry that drops to 0 behind an older live one stays for now, since the oldest hold alone
  // decides what can be freed.
  while (done < storage.holds.size() && storage.holds[done].count == 0)
    done++;
  if (done == 0)
    return;
  storage.holds.erase(storage.holds.begin(), storage.holds.begin() + done);
  // May free the buffer itself if it was dropped, so FB must not be used after this.
  free_unreachable(fb);
}

void retire_storage(FILE_BUFFER *fb, void *block)
{
  if (!block)
    return;
  buffer_storage &storage = storage_of(fb);
  if (storage.holds.empty()) {
    free(block);
    return;
  }
  storage.retired.push_back({storage.epoch, block});
  // Holds taken from now on cannot see the block.
  storage.epoch++;
}

void replace_file_buffer_text(FILE_BUFFER *fb, char *text, size_t size)
{
  char *old_text = fb->contents;
  fb->contents = text;
  fb->filesize = size;
  storage_of(fb).ends.clear();
  retire_storage(fb, old_text);
}

void collect_file_buffer_text(FILE_BUFFER *fb)
{
  char *old_text = fb->contents;
  // Null contents make a later lookup read the file again; the tags stay.
  fb->contents = nullptr;
  storage_of(fb).ends.clear();
  retire_storage(fb, old_text);
}

void free_file_buffer(FILE_BUFFER *fb)
{
  if (!fb)
    return;
  // Without holds the buffer is freed right here, otherwise by the release_hold that ends the last
  // one.
  storage_of(fb).dropped = true;
  free_unreachable(fb);
}

void tag_name_index::clear()
{
  tags_ = nullptr;
  first_of_name_.clear();
  slots_.clear();
  next_ = 0;
}

void tag_name_index::build(TAG **tags)
{
  size_t count = 0;
  while (tags && tags[count])
    count++;
  // The list is borrowed, not copied: clear or rebuild the index before the tags are freed or
  // moved.
  tags_ = tags;
  first_of_name_.assign(count, false);
  slots_.reset(count);
  next_ = 0;
  for (size_t k = 0; k < count; k++) {
    const std::string_view name = tags[k]->nodename;
    const size_t hash = std::hash<std::string_view>{}(name);
    const hash_slots::place place =
        slots_.find(hash, [&](uint32_t position) { return is_named(tags[position], name); });
    // An earlier tag of the same name keeps its place.
    if (!place.found) {
      slots_.add(place, hash, static_cast<uint32_t>(k));
      first_of_name_[k] = true;
    }
  }
}

TAG *tag_name_index::found(size_t position)
{
  next_ = position + 1;
  return tags_[position];
}

TAG *tag_name_index::find(std::string_view name)
{
  if (slots_.empty())
    return nullptr;
  // With next_ at 5, tag 5 is compared without hashing. If it repeats the name of tag 2,
  // first_of_name_[5] is false and the table answers with tag 2. After the last tag, next_ equals
  // the size and the table is used.
  if (next_ < first_of_name_.size() && first_of_name_[next_] && is_named(tags_[next_], name))
    return found(next_);
  const hash_slots::place place =
      slots_.find(std::hash<std::string_view>{}(name),
                  [&](uint32_t position) { return is_named(tags_[position], name); });
  return place.found ? found(place.position) : nullptr;
}

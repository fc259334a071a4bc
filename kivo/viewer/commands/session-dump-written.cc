#include "session-dump-written.h"

void written_nodes::clear()
{
  names_.clear();
  entries_.clear();
  slots_.clear();
  documents_.clear();
  last_document_ = documents_.end();
}

bool written_nodes::insert(std::string_view document, std::string_view name)
{
  const uint32_t number = number_of(document);
  // The document's number mixed into the hash keeps apart the same name in
  // two documents.
  const size_t hash = std::hash<std::string_view>{}(name) ^ (number * 0x9e3779b97f4a7c15);
  if (slots_.empty() || slots_.full())
    slots_.grow(entries_.size(), [&](size_t k) { return entries_[k].hash; });
  const hash_slots::place place = slots_.find(hash, [&](uint32_t position) {
    const entry &written = entries_[position];
    return written.hash == hash && written.document == number &&
           names_.compare(written.name, name.size(), name) == 0 &&
           names_[written.name + name.size()] == '\0';
  });
  if (place.found)
    return false;
  slots_.add(place, hash, static_cast<uint32_t>(entries_.size()));
  entries_.push_back({hash, names_.size(), number});
  names_.append(name).push_back('\0');
  return true;
}

uint32_t written_nodes::number_of(std::string_view document)
{
  // A dump mostly writes the nodes of one document one after another.
  if (last_document_ != documents_.end() && last_document_->first == document)
    return last_document_->second;
  last_document_ = documents_.find(document);
  if (last_document_ == documents_.end())
    last_document_ = documents_.emplace(document, static_cast<uint32_t>(documents_.size())).first;
  return last_document_->second;
}

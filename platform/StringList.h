#pragma once

#include "platform/TextUtils.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tagcarry {

[[noreturn]] void RaiseListIndexError(long long Index);

// An ordered list of (key, object) entries: unsorted, duplicates kept, keys found without
// regard to letter case, first match wins. It owns its keys and its objects.
template <class T> class THashedStringlist {
public:
  int Count() const { return static_cast<int>(Entries.size()); }

  // Appends the entry and gives its object.
  T* Add(std::string Key, std::unique_ptr<T> Object) {
    Entries.push_back(Entry{std::move(Key), std::move(Object)});
    return Entries.back().Object.get();
  }

  const std::string& Strings(int Index) const { return Entries[Checked(Index)].Key; }
  void SetString(int Index, std::string Key) { Entries[Checked(Index)].Key = std::move(Key); }
  T* Objects(int Index) const { return Entries[Checked(Index)].Object.get(); }

  int IndexOf(const std::string& Key) const {
    for (std::size_t i = 0; i < Entries.size(); ++i)
      if (SameTextIgnoringCase(Entries[i].Key, Key))
        return static_cast<int>(i);
    return -1;
  }

  int IndexOfObject(const T* Object) const {
    for (std::size_t i = 0; i < Entries.size(); ++i)
      if (Entries[i].Object.get() == Object)
        return static_cast<int>(i);
    return -1;
  }

  void Delete(int Index) { Entries.erase(Entries.begin() + Checked(Index)); }
  void Clear() { Entries.clear(); }

private:
  struct Entry {
    std::string Key;
    std::unique_ptr<T> Object;
  };

  std::size_t Checked(int Index) const {
    if (Index < 0 || Index >= Count())
      RaiseListIndexError(Index);
    return static_cast<std::size_t>(Index);
  }

  std::vector<Entry> Entries;
};

} // namespace tagcarry

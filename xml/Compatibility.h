#pragma once

// Names kept for callers written against the library's described interface. Nothing in the
// program uses them: the node lists keep their own entries, and a file is loaded with
// LoadFromFile. They live here, and only here, so that the rest of the code never learns
// of them; the document's header includes this one for the file-name property it mixes in.

#include "platform/Exceptions.h"
#include "platform/TextUtils.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tagcarry {

// An ordered list of (key, object) entries: unsorted, duplicates kept, keys found without
// regard to letter case, first match wins. It owns its keys and its objects. In spite of
// its name it keeps no hash index: every search is linear.
template <class T> class THashedStringlist {
public:
  int Count() const { return static_cast<int>(Entries.size()); }

  // Appends the entry and gives its object.
  T* Add(std::string Key, std::unique_ptr<T> Object) {
    Entries.push_back(TEntry{std::move(Key), std::move(Object)});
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
  struct TEntry {
    std::string Key;
    std::unique_ptr<T> Object;
  };

  std::size_t Checked(int Index) const {
    if (Index < 0 || Index >= Count())
      RaiseListIndexError(Index);
    return static_cast<std::size_t>(Index);
  }

  std::vector<TEntry> Entries;
};

// The document's FileName property: assigning it stores the name, then loads that file at
// once; a load that fails leaves the new name stored. Loading or saving a file by its name
// never changes it. TDocument is the document type that mixes the property in.
template <class TDocument> class TXmlFileNameProperty {
public:
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) {
    FFileName = Value;
    static_cast<TDocument&>(*this).LoadFromFile(Value);
  }

private:
  std::string FFileName;
};

} // namespace tagcarry

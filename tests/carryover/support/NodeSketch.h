#pragma once

// Node trees written down in tests: {"Tag", "k1"}, Group("Other", {{"Tag", "m"}, {"Russian",
// "y"}}).

#include "xml/XmlDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace tagcarry {

struct TNodeSketch {
  TNodeSketch(std::string AName, std::string AValue, std::vector<TNodeSketch> AChildren = {})
      : Name(std::move(AName)), Value(std::move(AValue)), Children(std::move(AChildren)) {}

  std::string Name;
  std::string Value;
  std::vector<TNodeSketch> Children;
};

using TListSketch = std::vector<TNodeSketch>;

// An element with children (and no value of its own).
inline TNodeSketch Group(std::string Name, TListSketch Children) {
  return TNodeSketch{std::move(Name), {}, std::move(Children)};
}

// A root element holding the list.
std::unique_ptr<TXmlElemClassic> BuildRoot(const TListSketch& List);

// The list written back in the notation of the specs: "Tag=k1 Group[Tag=m Russian=y]".
std::string Describe(TXmlElems& List);
std::string Describe(const TListSketch& List);

} // namespace tagcarry

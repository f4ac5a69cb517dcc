/*
 * Builds element trees from sketches and writes trees and sketches in one notation, so that a test
 * can compare the two as strings. Both forms of Describe recurse through the children and leave
 * the spelling of a single node to DescribeNode, which keeps the two from drifting apart.
 */
#include "NodeSketch.h"

namespace tagcarry {

namespace {

void AddChildren(TXmlElem& Parent, const TListSketch& List) {
  for (const TNodeSketch& spec : List) {
    auto child = std::make_unique<TXmlElemClassic>(&Parent);
    child->SetName(spec.Name);
    child->Value = spec.Value;
    // The recursion goes on in the element Append gives back, as "child" has been moved from by
    // then.
    AddChildren(*Parent.Items().Append(std::move(child)), spec.Children);
  }
}

// "Tag" with "k1" gives "Tag=k1", and "Group" holding it gives "Group[Tag=k1]". An empty value
// adds no "=", so it reads like no value.
std::string DescribeNode(const std::string& Name, const std::string& Value,
                         const std::string& Children) {
  std::string text = Name;
  if (!Value.empty())
    text += "=" + Value;
  if (!Children.empty())
    text += "[" + Children + "]";
  return text;
}

} // namespace

std::unique_ptr<TXmlElemClassic> BuildRoot(const TListSketch& List) {
  auto root = std::make_unique<TXmlElemClassic>(nullptr);
  root->SetName("Texts");
  AddChildren(*root, List);
  return root;
}

std::string Describe(TXmlElems& List) {
  std::string text;
  for (int i = 0; i < List.Count(); ++i) {
    TXmlElem& e = *List.Item(i);
    text +=
        (i ? " " : "") + DescribeNode(e.Name(), e.Value, e.ChildCount() ? Describe(e.Items()) : "");
  }
  return text;
}

std::string Describe(const TListSketch& List) {
  std::string text;
  for (std::size_t i = 0; i < List.size(); ++i)
    text += (i ? " " : "") + DescribeNode(List[i].Name, List[i].Value, Describe(List[i].Children));
  return text;
}

} // namespace tagcarry

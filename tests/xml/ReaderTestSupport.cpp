/*
 * Turns nodes into short texts so that tests can compare whole trees with one string, and turns a
 * failed load into its message. Reading goes through the IfAny accessors, so summarizing a node
 * does not create lists in it.
 */
#include "ReaderTestSupport.h"

namespace tagcarry {

// Null and empty lists both give "", so a summary cannot tell them apart.
std::string AttributesSummary(const TXmlProps* Props) {
  if (!Props || Props->Count() == 0)
    return "";
  std::string text = "[";
  for (int i = 0; i < Props->Count(); ++i) {
    const TXmlProp* prop = Props->Item(i);
    if (i > 0)
      text += ' ';
    if (!prop->NameSpace.empty())
      text += prop->NameSpace + ':';
    text += prop->Name + "='" + prop->Value + "'";
  }
  return text + "]";
}

// The special kinds are tested first because whatever is left is printed as an element. An element
// a with prefix p, attribute x of 1, value v and a child b gives p:a[x='1']="v"(b).
std::string Summary(const TXmlElem& Node) {
  if (dynamic_cast<const TXmlElemText*>(&Node))
    return "'" + Node.Value + "'";
  if (dynamic_cast<const TXmlElemComment*>(&Node))
    return "<!--" + Node.Value + "-->";
  if (dynamic_cast<const TXmlElemCData*>(&Node))
    return "<![" + Node.Value + "]>";
  if (dynamic_cast<const TXmlElemDocType*>(&Node))
    return "<!DOCTYPE " + Node.Value + ">";
  if (dynamic_cast<const TXmlElemSheet*>(&Node))
    return "<?sheet" + AttributesSummary(Node.PropsIfAny()) + "?>";
  if (const auto* header = dynamic_cast<const TXmlElemHeader*>(&Node))
    return "<?" + header->Version + "," + header->Encoding + "," +
           (header->Standalone ? "yes" : "no") + "?>";
  std::string text = Node.NameSpace.empty() ? Node.Name() : Node.NameSpace + ':' + Node.Name();
  text += AttributesSummary(Node.PropsIfAny());
  if (!Node.Value.empty())
    text += "=\"" + Node.Value + "\"";
  if (Node.ChildCount() > 0) {
    text += '(';
    for (int i = 0; i < Node.ChildCount(); ++i)
      text += (i > 0 ? " " : "") + Summary(*Node.ItemsIfAny()->Item(i));
    text += ')';
  }
  return text;
}

std::string PrologSummary(TXmlElemsProlog& Prolog) {
  std::string text;
  for (int i = 0; i < Prolog.Count(); ++i)
    text += (i > 0 ? " " : "") + Summary(*Prolog.Item(i));
  return text;
}

// Catches TXmlInvalid only; other exceptions pass on to the test.
std::string InvalidMessage(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const TXmlInvalid& e) {
    return e.message();
  }
  return "no error";
}

// Loads one element with neither a parent nor a document.
std::string ReadElement(const std::string& Text) {
  auto stream = StreamOf(Text);
  TXmlElemClassic element(nullptr);
  element.LoadFromStream(*stream, nullptr);
  return Summary(element);
}

} // namespace tagcarry

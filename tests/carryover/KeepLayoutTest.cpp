#include "carryover/carry/KeepLayout.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

// A splice of the element that starts at the first "<" + Name in Original, its span as a
// load reports it.
TTextSplice SpliceOf(const std::string& Original, const std::string& Name, std::string Content) {
  TXmlElemSpan span{};
  span.Start = static_cast<std::int64_t>(Original.find("<" + Name));
  const auto tagEnd = static_cast<std::int64_t>(Original.find('>', span.Start)) + 1;
  if (Original[static_cast<std::size_t>(tagEnd - 2)] == '/') {
    span.ContentBegin = span.ContentEnd = tagEnd - 2;
    span.End = tagEnd;
  } else {
    span.ContentBegin = tagEnd;
    span.ContentEnd = static_cast<std::int64_t>(Original.find("</", tagEnd));
    span.End = static_cast<std::int64_t>(Original.find('>', span.ContentEnd)) + 1;
  }
  return {span, std::move(Content)};
}

} // namespace

TEST(KeepLayoutTest, ReplacesOnlyTheContents) {
  struct TCase {
    std::string Original, Name, Expected;
  };
  for (const TCase& c : {
           TCase{"<a>\n\t<Russian>old</Russian>\n</a>", "Russian",
                 "<a>\n\t<Russian>NEW</Russian>\n</a>"},
           TCase{"<a>\r\n <Russian></Russian>\r\n</a>", "Russian",
                 "<a>\r\n <Russian>NEW</Russian>\r\n</a>"},
           TCase{"<a><Russian/></a><!-- after -->", "Russian",
                 "<a><Russian>NEW</Russian></a><!-- after -->"},
           TCase{"<a><x:Russian id='1' /></a>", "x:Russian",
                 "<a><x:Russian id='1' >NEW</x:Russian></a>"},
       })
    EXPECT_EQ(SplicedBytes(c.Original, {SpliceOf(c.Original, c.Name, "NEW")}), c.Expected);
}

TEST(KeepLayoutTest, SplicesInAnyOrder) {
  const std::string original = "<r><A>1</A> <B/> <C>3</C></r>";
  EXPECT_EQ(SplicedBytes(original, {SpliceOf(original, "C", "c"), SpliceOf(original, "A", "a"),
                                    SpliceOf(original, "B", "b")}),
            "<r><A>a</A> <B>b</B> <C>c</C></r>");
}

TEST(KeepLayoutTest, CarriesTheOldBytesWhenTheyReadAsTheText) {
  struct TCase {
    std::string OldBytes, Text, Expected;
  };
  for (const TCase& c : {
           // The old file's own references and escaping stay, as long as they read as the text.
           TCase{"&#204;&#229;&#247; &amp; Co", "&#204;&#229;&#247; & Co",
                 "&#204;&#229;&#247; &amp; Co"},
           TCase{"line one\r\nline two", "line one\rline two", "line one\r\nline two"},
           // Bytes that read otherwise (markup inside, a reference decoded twice) give way to
           // the text escaped as the writer escapes it.
           TCase{"a<!--c-->b", "", ""},
           TCase{"<b>x</b>", "x", "x"},
           TCase{"Fish & chips", "Fish &chips", "Fish & chips"}, // as the reader reads it
           TCase{"other", "Fish & chips", "Fish &#38; chips"},
           TCase{"", "\"quoted\" <text>", "&#34;quoted&#34; &#60;text&#62;"},
       })
    EXPECT_EQ(CarriedContent(c.OldBytes, c.Text), c.Expected) << c.OldBytes;
}

} // namespace tagcarry

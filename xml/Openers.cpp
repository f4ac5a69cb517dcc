/*
 * Tells what kind of markup starts at a "<" without moving a cursor. ClassifyOpening settles what
 * it can from the second byte; otherwise MatchOpeners follows the openers recognised at that place
 * side by side, and NoOpener decides once none is left. The result also says how far the decision
 * had to look, or gives End when the data ran out first.
 */
#include "xml/detail/Openers.h"

#include "xml/detail/ByteClass.h"

namespace tagcarry::xmlread {

namespace {

constexpr std::size_t OpenerCount = std::size(Openers);

std::size_t FullLength(const TOpener& Opener) {
  return Opener.Text.size() + (Opener.BlankAfter ? 1 : 0);
}

bool MatchesAt(const TOpener& Opener, std::size_t Index, char Byte) {
  if (Index < Opener.Text.size())
    return Opener.Text[Index] == Byte;
  return Opener.BlankAfter && Index == Opener.Text.size() &&
         xmlbytes::Is(Byte, xmlbytes::MarkupBlank);
}

bool Recognised(const TOpener& Opener, TPlace Place) {
  return Place == TPlace::Prolog ? Opener.InProlog : Opener.InContent;
}

// After the openers died out: the prolog knows nothing else that starts "<!" or "<?"; an
// element's content takes it for an ordinary element's tag.
TOpening NoOpener(const char* Less, const char* At, const char* End, TPlace Place) {
  // At is still the second byte for "<a", an element; a later mismatch is unknown markup.
  if (Place == TPlace::Prolog)
    return {At == Less + 1 ? TMarkup::Element : TMarkup::Unknown, At};
  const char* stop = xmlbytes::FindClass(At, End, xmlbytes::OpeningStop);
  return {stop == End ? TMarkup::Cut : TMarkup::Element, stop};
}

// Follows the openers byte by byte until one is complete or none can be any more.
TOpening MatchOpeners(const char* Less, const char* End, TPlace Place) {
  bool alive[OpenerCount];
  for (std::size_t i = 0; i < OpenerCount; ++i)
    alive[i] = Recognised(Openers[i], Place);
  for (std::size_t index = 1; Less + index < End; ++index) {
    const char* at = Less + index;
    bool any = false;
    for (std::size_t i = 0; i < OpenerCount; ++i) {
      alive[i] = alive[i] && MatchesAt(Openers[i], index, *at);
      // Tested before the stop byte below, so a byte that both completes an opener and is a stop
      // counts for the opener.
      if (alive[i] && FullLength(Openers[i]) == index + 1)
        return {Openers[i].Kind, at};
      any = any || alive[i];
    }
    if (Place == TPlace::Content && xmlbytes::Is(*at, xmlbytes::OpeningStop))
      return {TMarkup::Element, at};
    if (!any)
      return NoOpener(Less, at, End, Place);
  }
  // The data ended with an opener still possible, as with "<!-" in a prolog.
  return {TMarkup::Cut, End};
}

} // namespace

TOpening ClassifyOpening(const char* Less, const char* End, TPlace Place) {
  // A "<" that ends the data has no second byte to look up; MatchOpeners then runs no step and
  // answers Cut.
  const TSecond second =
      Less + 1 < End ? SecondBytes[static_cast<unsigned char>(Less[1])] : OpenersFollow;
  if (second == NoOpenerFollows)
    return Place == TPlace::Content && xmlbytes::Is(Less[1], xmlbytes::OpeningStop)
               ? TOpening{TMarkup::Element, Less + 1}
               : NoOpener(Less, Less + 1, End, Place);
  if (second == TwoByteOpener)
    for (const TOpener& opener : Openers)
      if (opener.Text.size() == 2 && opener.Text[1] == Less[1] && Recognised(opener, Place))
        return {opener.Kind, Less + 1};
  return MatchOpeners(Less, End, Place);
}

} // namespace tagcarry::xmlread

// placeholder
#include "console/transcript.h"

namespace zorvant {
TranscriptDisplay::TranscriptDisplay(std::FILE* out) : out_(out) {}
void TranscriptDisplay::BeforeScroll(const Screen&) {}
void TranscriptDisplay::BeforeClear(const Screen&) {}
void TranscriptDisplay::Show(const Screen&, bool) {}
// The printed rows come from the final cells alone, since the other callbacks keep nothing;
// whatever scrolled away earlier is not printed.
void TranscriptDisplay::Finish(const Screen& screen) {
  for (int row = 1; row <= kRows; ++row) std::fprintf(out_, "%s\n", screen.RowText(row).c_str());
}
}  // namespace zorvant

// A terminal engine from outside the project (libvterm) that judges the bytes sent to it: its
// cells, its cursor and its cursor visibility, with every sequence it does not act on recorded
// as a fault. Beyond what libvterm itself reports, it records a scrolling region being set (the
// program must never set one), and a line feed sent where a terminal that adds a carriage
// return to it would land elsewhere (away from column 1) or where it scrolls (row 25 or below).
#pragma once

#include <vterm.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvant::testing {

class VtermTerminal {
 public:
  VtermTerminal(int rows, int columns);

  // Bytes that come from the program: judged as they go in.
  void Feed(std::string_view bytes);
  // Bytes that come from elsewhere (a shell while the program is stopped): not judged.
  void FeedOther(std::string_view bytes);

  // The character shown at a cell (1-based), a blank for an empty one.
  char32_t At(int row, int column) const;
  int row() const { return Cursor().row + 1; }
  int column() const { return Cursor().col + 1; }
  bool cursor_visible() const { return cursor_visible_; }
  int bells() const { return bells_; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  VTermPos Cursor() const;
  void Fault(std::string what) { faults_.push_back(std::move(what)); }
  // The scrolling region (CSI top ; bottom r) and line feeds, read off the bytes.
  void Watch(unsigned char byte);

  static int OnTermProp(VTermProp prop, VTermValue* value, void* user);
  static int OnBell(void* user);
  static int OnControl(unsigned char control, void* user);
  static int OnCsi(const char* leader, const long args[], int argcount, const char* intermed,
                   char command, void* user);
  static int OnString(const char* command, std::size_t length, void* user);

  std::unique_ptr<VTerm, decltype(&vterm_free)> vterm_;
  VTermScreen* screen_ = nullptr;
  VTermState* state_ = nullptr;
  VTermScreenCallbacks callbacks_ = {};
  VTermParserCallbacks fallbacks_ = {};
  bool cursor_visible_ = true;
  int bells_ = 0;
  bool escape_ = false;
  bool csi_ = false;
  std::string private_;  // the leader and intermediate bytes of the CSI being read
  std::vector<std::string> faults_;
};

}  // namespace zorvant::testing

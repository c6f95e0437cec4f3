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
#include <vector>

namespace zorvant::testing {

class VtermTerminal {
 public:
  VtermTerminal(int rows, int columns) : vterm_(vterm_new(rows, columns), &vterm_free) {
    vterm_set_utf8(vterm_.get(), 1);
    screen_ = vterm_obtain_screen(vterm_.get());
    state_ = vterm_obtain_state(vterm_.get());
    callbacks_.settermprop = &VtermTerminal::OnTermProp;
    callbacks_.bell = &VtermTerminal::OnBell;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    fallbacks_.control = &VtermTerminal::OnControl;
    fallbacks_.csi = &VtermTerminal::OnCsi;
    fallbacks_.osc = &VtermTerminal::OnString;
    fallbacks_.dcs = &VtermTerminal::OnString;
    vterm_screen_set_unrecognised_fallbacks(screen_, &fallbacks_, this);
    vterm_screen_reset(screen_, 1);
  }

  // Bytes that come from the program: judged as they go in.
  void Feed(std::string_view bytes) {
    for (const char c : bytes) {
      Watch(static_cast<unsigned char>(c));
      vterm_input_write(vterm_.get(), &c, 1);
    }
    vterm_screen_flush_damage(screen_);
  }
  // Bytes that come from elsewhere (a shell while the program is stopped): not judged.
  void FeedOther(std::string_view bytes) {
    vterm_input_write(vterm_.get(), bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
  }

  // The character shown at a cell (1-based), a blank for an empty one.
  char32_t At(int row, int column) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell.chars[0] == 0 ? U' ' : cell.chars[0];
  }
  int row() const { return Cursor().row + 1; }
  int column() const { return Cursor().col + 1; }
  bool cursor_visible() const { return cursor_visible_; }
  int bells() const { return bells_; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  VTermPos Cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(state_, &pos);
    return pos;
  }

  void Fault(std::string what) { faults_.push_back(std::move(what)); }

  // The scrolling region (CSI top ; bottom r) and line feeds, read off the bytes.
  void Watch(unsigned char byte) {
    if (byte == '\n') {
      if (Cursor().col != 0) Fault("line feed away from column 1");
      if (Cursor().row >= 24) Fault("line feed on row 25 or below");
    }
    if (csi_) {
      if (byte >= 0x40) {
        csi_ = false;
        if (byte == 'r' && private_.empty()) Fault("scrolling region set");
      } else if ((byte < '0' || byte > '9') && byte != ';') {
        private_ += static_cast<char>(byte);
      }
      return;
    }
    if (escape_ && byte == '[') {
      csi_ = true;
      private_.clear();
    }
    escape_ = byte == 0x1b;
  }

  static int OnTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      static_cast<VtermTerminal*>(user)->cursor_visible_ = value->boolean != 0;
    }
    return 1;
  }
  static int OnBell(void* user) {
    ++static_cast<VtermTerminal*>(user)->bells_;
    return 1;
  }
  static int OnControl(unsigned char control, void* user) {
    static_cast<VtermTerminal*>(user)->Fault("control byte " + std::to_string(control));
    return 1;
  }
  static int OnCsi(const char* leader, const long args[], int argcount, const char* intermed,
                   char command, void* user) {
    std::string text = "CSI ";
    if (leader != nullptr) text += leader;
    for (int i = 0; i < argcount; ++i) {
      text += (i > 0 ? ";" : "") + std::to_string(CSI_ARG(args[i]));
    }
    if (intermed != nullptr) text += intermed;
    static_cast<VtermTerminal*>(user)->Fault(text + command);
    return 1;
  }
  static int OnString(const char* command, std::size_t length, void* user) {
    static_cast<VtermTerminal*>(user)->Fault("string " + std::string(command, length));
    return 1;
  }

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

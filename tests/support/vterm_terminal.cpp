/*
 * Passes bytes to libvterm and collects faults from two sources: Watch, which inspects each byte
 * given to Feed before the engine acts on it, and the fallbacks libvterm calls for sequences it
 * does not recognise. The callbacks are static and reach the object through `user`, which the
 * constructor sets to `this`.
 */
#include "vterm_terminal.h"

#include <utility>

namespace zorvant::testing {

VtermTerminal::VtermTerminal(int rows, int columns)
    : vterm_(vterm_new(rows, columns), &vterm_free) {
  vterm_set_utf8(vterm_.get(), 1);
  screen_ = vterm_obtain_screen(vterm_.get());
  state_ = vterm_obtain_state(vterm_.get());
  callbacks_.settermprop = &VtermTerminal::OnTermProp;
  callbacks_.bell = &VtermTerminal::OnBell;
  // libvterm keeps these addresses, so the object must stay where it was built.
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  fallbacks_.control = &VtermTerminal::OnControl;
  fallbacks_.csi = &VtermTerminal::OnCsi;
  fallbacks_.osc = &VtermTerminal::OnString;
  fallbacks_.dcs = &VtermTerminal::OnString;
  vterm_screen_set_unrecognised_fallbacks(screen_, &fallbacks_, this);
  vterm_screen_reset(screen_, 1);
}

void VtermTerminal::Feed(std::string_view bytes) {
  // One byte at a time, so that Watch sees the cursor as the preceding bytes left it: in "ab\n"
  // the line feed is met at column 3, not at the column where the call began.
  for (const char c : bytes) {
    Watch(static_cast<unsigned char>(c));
    vterm_input_write(vterm_.get(), &c, 1);
  }
  vterm_screen_flush_damage(screen_);
}

void VtermTerminal::FeedOther(std::string_view bytes) {
  vterm_input_write(vterm_.get(), bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

char32_t VtermTerminal::At(int row, int column) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  // A cell that was never written holds 0. Of a character with combining marks only the first code
  // point is returned.
  return cell.chars[0] == 0 ? U' ' : cell.chars[0];
}

VTermPos VtermTerminal::Cursor() const {
  VTermPos pos;
  vterm_state_get_cursorpos(state_, &pos);
  return pos;
}

void VtermTerminal::Watch(unsigned char byte) {
  if (byte == '\n') {
    if (Cursor().col != 0) Fault("line feed away from column 1");
    if (Cursor().row >= 24) Fault("line feed on row 25 or below");
  }
  // The state lives in members, so a sequence may be split between calls. ESC [ 1 ; 24 r ends with
  // `private_` empty and is a fault; ESC [ ? 7 r has "?" there and is not.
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

int VtermTerminal::OnTermProp(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) {
    static_cast<VtermTerminal*>(user)->cursor_visible_ = value->boolean != 0;
  }
  return 1;
}

int VtermTerminal::OnBell(void* user) {
  ++static_cast<VtermTerminal*>(user)->bells_;
  return 1;
}

int VtermTerminal::OnControl(unsigned char control, void* user) {
  static_cast<VtermTerminal*>(user)->Fault("control byte " + std::to_string(control));
  return 1;
}

int VtermTerminal::OnCsi(const char* leader, const long args[], int argcount, const char* intermed,
                         char command, void* user) {
  std::string text = "CSI ";
  if (leader != nullptr) text += leader;
  for (int i = 0; i < argcount; ++i) {
    // CSI_ARG removes the flag bit libvterm keeps in an argument, leaving the plain number.
    text += (i > 0 ? ";" : "") + std::to_string(CSI_ARG(args[i]));
  }
  if (intermed != nullptr) text += intermed;
  static_cast<VtermTerminal*>(user)->Fault(text + command);
  return 1;
}

int VtermTerminal::OnString(const char* command, std::size_t length, void* user) {
  static_cast<VtermTerminal*>(user)->Fault("string " + std::string(command, length));
  return 1;
}

}  // namespace zorvant::testing

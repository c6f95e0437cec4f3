// The console layer's own state: the screen, the first fault, the answer line, and the key
// source, the displays, the samples output and the notes' listener it talks to.
#pragma once

#include <string>
#include <vector>

#include "console/answer_parse.h"
#include "screen/display.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "state/fault.h"
#include "state/notes.h"
#include "state/samples_output.h"

namespace zorvant {

struct Console {
  Screen screen;
  FaultRecord fault;
  KeySource* keys = nullptr;
  std::vector<Display*> displays;
  SamplesOutput* samples = nullptr;  // every solve's samples, when asked for
  AnswerLine line;                   // the one answer line of the program
  NoteListener* notes = nullptr;     // where notes go as they arise, when anywhere
  // The notes of the run whose samples block is not written yet, and whether it is.
  std::vector<std::string> block_notes;
  bool block_written = false;

  // Connects a display: it hears of every scroll and clear from now on.
  void Attach(Display& display) {
    displays.push_back(&display);
    screen.AddListener(&display);
  }

  // Shows the screen on every display, then waits for the next key.
  Key WaitKey(bool cursor_visible) {
    for (Display* display : displays) display->Show(screen, cursor_visible);
    return keys->NextKey();
  }

  void Finish() {
    for (Display* display : displays) display->Finish(screen);
  }
};

}  // namespace zorvant

// Keys from the page: the bytes its terminal sends, decoded as a terminal's (the lone Esc
// judged on the browser's clock), or a scripted stream of them decoded as a pipe's.
#pragma once

#include "codec/key_decoder.h"
#include "screen/keys.h"

namespace zorvant {

class WebKeySource : public KeySource {
 public:
  // `stream`: the keys are a stream that ends, decoded as a pipe's.
  explicit WebKeySource(bool stream);
  // On a terminal's keys, Ctrl-C and Ctrl-\ end the program as SIGINT and SIGQUIT do (thrown as
  // ProgramInterrupted, whatever keys came with them); Ctrl-Z does nothing.
  Key NextKey() override;

 private:
  // Waits for bytes or the decoder's timeout, and feeds what came.
  void Wait();

  bool stream_;
  KeyDecoder decoder_;
  bool ended_ = false;
};

}  // namespace zorvant

// Where the samples of each solve go when they are asked for (zorvant --samples FILE).
#pragma once

#include <string_view>

#include "state/ending.h"

namespace zorvant {

class SamplesOutput {
 public:
  virtual ~SamplesOutput() = default;
  // Writes one block of text and hands it on at once (a reader may follow the file as it
  // grows). Throws OutputFailed when it cannot.
  virtual void WriteBlock(std::string_view block) = 0;
};

}  // namespace zorvant

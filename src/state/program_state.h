// The program's variables: one plain record, zero at start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "extended/extended.h"

namespace zorvant {

inline constexpr int16_t kFastSteps = 100;       // NSTEPS of a fast solution
inline constexpr int16_t kAccurateSteps = 1000;  // NSTEPS of an accurate one
// The table and the plot show 101 samples: every one of a fast run, every tenth of an accurate.
inline constexpr int16_t kAccurateStride = kAccurateSteps / kFastSteps;
inline constexpr int kSampleCount = kAccurateSteps + 1;  // Y(0..1000)

struct ProgramState {
  float KIND = 0;  // input kind as typed
  float M = 0;     // ramp slope
  int16_t N = 0;   // order of the denominator

  // Allocated once by problem entry; entry J belongs to s^(N-J). Empty until then.
  std::vector<float> A;
  std::vector<float> B;
  std::vector<float> X;  // X(row, J) at X[row * (N + 1) + J]; row 1 current step, row 0 previous

  float TLIMIT = 0;
  int16_t NSTEPS = 0;
  float DT = 0;

  int16_t K = 0;
  int16_t J = 0;
  float T = 0;
  float EI = 0;
  float SUM = 0;

  std::array<float, kSampleCount> Y{};
  float YMAX = 0;
  float YMIN = 0;
  float TYMAX = 0;
  float TYMIN = 0;

  float SCALE = 0;
  float PLOTROW = 0;
  float PLOTCOL = 0;
  float PAGECOUNT = 0;

  // Text answers, up to 255 bytes each, compared right after they are read.
  std::string PAUSEREPLY;
  std::string ACCURACYREPLY;
  std::string PLOTREPLY;
  std::string SUMMARYREPLY;
  std::string NEWRUNREPLY;
};

// NSTEPS is 100 or 1000, set by the dialogue; an accurate run is the second. The table and the
// plot show every tenth sample of one.
inline bool IsAccurateRun(const ProgramState& s) {
  return s.NSTEPS == kAccurateSteps;
}

// Index of state J in row 0 (previous step) or row 1 (current step) of X.
inline std::size_t XIndex(const ProgramState& s, int row, int j) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(s.N + 1) +
         static_cast<std::size_t>(j);
}

// The time of step K: K * DT, exact in the extended format; rounded once when it is stored.
inline Extended StepTime(int16_t k, float dt) {
  return static_cast<Extended>(k) * dt;
}

}  // namespace zorvant

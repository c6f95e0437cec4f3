// The solver's one-pass form against its written order (solver/step_in_order.h) on any system: the
// same samples, extremes, states and scalars bit for bit, and the same error stop with the same
// number and location; and the written order against the integer model of the arithmetic over
// the steps it completed.
//
// Input: four selector bytes, then little-endian singles, missing ones 0:
//   byte 0  the order N, 0..63
//   byte 1  the kind: 1, 2, 3, 4, 0, 2.6, 1E10 or -1, and from 8 on the single that follows
//   byte 2  NSTEPS: 100, 1000, 0, 1, 2, 3, -1 or 7
//   byte 3  bit 0: DT is the next single as it stands (also when NSTEPS is 0), else TLIMIT /
//           NSTEPS as the dialogue forms it; bit 1: the rows of X start from singles of the input,
//           else from zero
//   then TLIMIT (or DT), M, A(0..N), B(0..N) and, with bit 1, X(0, 0..N) and X(1, 0..N).
// Any bits make a single, infinities and NaNs too: both orders must meet them alike.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "solve_model.h"
#include "solve_outcome.h"
#include "solver/solve_response.h"

namespace zorvant::fuzz {
namespace {

constexpr int kOrders = 64;

class Reader {
 public:
  Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
  float Single() {
    uint8_t bytes[4] = {Byte(), Byte(), Byte(), Byte()};
    const uint32_t bits = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                          static_cast<uint32_t>(bytes[2]) << 16 |
                          static_cast<uint32_t>(bytes[3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

ProgramState SystemOf(Reader& in) {
  ProgramState s;
  s.N = static_cast<int16_t>(in.Byte() % kOrders);
  const uint8_t kind = in.Byte();
  const uint8_t steps = in.Byte();
  const uint8_t flags = in.Byte();
  constexpr float kKinds[] = {1, 2, 3, 4, 0, 2.6F, 1e10F, -1};
  constexpr int16_t kStepCounts[] = {100, 1000, 0, 1, 2, 3, -1, 7};
  s.KIND = kind < 8 ? kKinds[kind] : in.Single();
  s.NSTEPS = kStepCounts[steps % 8];
  const float time = in.Single();
  if ((flags & 1) != 0 || s.NSTEPS == 0) {
    s.DT = time;
    s.TLIMIT = time;
  } else {
    s.TLIMIT = time;
    FaultRecord ignored;  // a time step beyond the single range is the dialogue's stop, not ours
    s.DT = StoreSingle(ignored, static_cast<Extended>(time) / static_cast<Extended>(s.NSTEPS));
  }
  s.M = in.Single();
  const std::size_t count = static_cast<std::size_t>(s.N) + 1;
  s.A.resize(count);
  s.B.resize(count);
  s.X.assign(2 * count, 0.0F);
  for (float& x : s.A) x = in.Single();
  for (float& x : s.B) x = in.Single();
  if ((flags & 2) != 0) {
    for (float& x : s.X) x = in.Single();
  }
  return s;
}

}  // namespace
}  // namespace zorvant::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zorvant;
  fuzz::Reader in(data, size);
  const ProgramState system = fuzz::SystemOf(in);
  const testing::SolveOutcome want = testing::RunSolve(testing::SolveInWrittenOrder, system);
  const testing::SolveOutcome got = testing::RunSolve(
      [](ProgramState& s, FaultRecord& fault) { SolveResponse(s, fault); }, system);
  const std::string difference = testing::FirstDifference(got, want);
  if (!difference.empty()) std::fprintf(stderr, "%s\n", difference.c_str());
  ZORVANT_FUZZ_CHECK(difference.empty(), "the one pass ends as the written order does");
  const std::string from_model = testing::ModelDifference(want, system);
  if (!from_model.empty()) std::fprintf(stderr, "%s\n", from_model.c_str());
  ZORVANT_FUZZ_CHECK(from_model.empty(), "the written order computes what the model does");
  return 0;
}

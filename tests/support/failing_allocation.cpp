#include "failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace zorvant::testing {

namespace {
// 0 while no FailingAllocation lives. Atomic, for the allocations of other threads.
std::atomic<std::size_t> failing_bytes{0};
std::atomic<int> spared_left{0};
std::atomic<int> failed{0};
}  // namespace

FailingAllocation::FailingAllocation(std::size_t bytes, int spared) {
  failed = 0;
  spared_left = spared;
  failing_bytes = bytes;
}

FailingAllocation::~FailingAllocation() {
  failing_bytes = 0;
}

int FailingAllocation::failures() const {
  return failed;
}

}  // namespace zorvant::testing

// The replaceable allocation functions, over malloc and free. The nothrow, array and sized forms
// of the library call these.
void* operator new(std::size_t size) {
  using namespace zorvant::testing;
  if (size != 0 && size == failing_bytes.load() && spared_left.fetch_sub(1) <= 0) {
    ++failed;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  return ::operator new(size);
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete[](void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}

// A seam for the allocator: while a FailingAllocation lives, the allocations by operator new of
// exactly `bytes` bytes fail with std::bad_alloc, as they do when no memory is left, once the
// first `spared` of them have gone through; every other allocation goes on as usual. A test
// program that uses it gets the operator new of failing_allocation.cpp in place of the library's.
#pragma once

#include <cstddef>

namespace zorvant::testing {

class FailingAllocation {
 public:
  explicit FailingAllocation(std::size_t bytes, int spared = 0);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // How many allocations have failed so far.
  int failures() const;
};

}  // namespace zorvant::testing

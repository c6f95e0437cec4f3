// The cases of a parameterised table are known by their own `name`: in the test's name
// (CaseName, the last argument of INSTANTIATE_TEST_SUITE_P) and in what a failure prints as the
// parameter (PrintTo), never by the bytes of the case. A test file brings PrintTo into the
// namespace of its cases with `using testing::PrintTo;`, where GoogleTest looks for it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zorvant::testing {

template <class Case>
requires requires(const Case& c) {
  std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace zorvant::testing

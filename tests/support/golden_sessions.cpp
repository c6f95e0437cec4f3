#include "golden_sessions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "built_program.h"

namespace zorvant::testing {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A field of the list as its bytes: \n, \r, \t, \b, \\ and \xHH stand for their bytes, - alone
// for nothing; false for any other escape.
bool DecodeField(std::string_view field, std::string& bytes) {
  bytes.clear();
  if (field == "-") return true;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      bytes += field[i];
      continue;
    }
    constexpr std::string_view kEscapes = "nrtb\\";
    constexpr std::string_view kBytes = "\n\r\t\b\\";
    if (++i == field.size()) return false;
    if (const std::size_t at = kEscapes.find(field[i]); at != std::string_view::npos) {
      bytes += kBytes[at];
      continue;
    }
    if (field[i] != 'x' || i + 2 >= field.size()) return false;
    const int high = HexDigit(field[i + 1]);
    const int low = HexDigit(field[i + 2]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

std::vector<std::string> TabFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// The session of one line of the list; false when the line is malformed.
bool ParseSession(const std::string& line, GoldenSession& session) {
  const std::vector<std::string> fields = TabFields(line);
  if (fields.size() < 6) return false;
  for (const std::string& field : fields) {
    if (field.empty()) return false;
  }
  session.name = fields[0];
  char* end = nullptr;
  session.status = static_cast<int>(std::strtol(fields[1].c_str(), &end, 10));
  if (*end != '\0') return false;
  session.transcript = Golden(fields[2]);
  session.has_samples = fields[3] != "-";
  if (session.has_samples) session.samples = Golden(fields[3]);
  if (!DecodeField(fields[4], session.errors) || !DecodeField(fields[5], session.keys)) {
    return false;
  }
  for (std::size_t i = 6; i < fields.size(); ++i) {
    if (!DecodeField(fields[i], session.arguments.emplace_back())) return false;
  }
  return true;
}

std::vector<GoldenSession> ReadSessions() {
  std::vector<GoldenSession> sessions;
  std::istringstream lines(Golden("golden_sessions.tsv"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The list is read as the tests are made, before any runs: a fault in it ends the program.
    if (!ParseSession(line, sessions.emplace_back())) {
      std::cerr << "golden_sessions.tsv: a malformed line: " << line << "\n";
      std::abort();
    }
  }
  return sessions;
}

}  // namespace

const std::vector<GoldenSession>& GoldenSessions() {
  static const std::vector<GoldenSession> sessions = ReadSessions();
  return sessions;
}

const GoldenSession& GoldenSessionNamed(std::string_view name) {
  for (const GoldenSession& session : GoldenSessions()) {
    if (session.name == name) return session;
  }
  ADD_FAILURE() << "no golden session is named " << name;
  static const GoldenSession kNone;
  return kNone;
}

}  // namespace zorvant::testing

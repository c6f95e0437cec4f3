// Each document's list of the dialogue's questions against the prompts the built program prints:
// the same questions in the same order, none left out. A document is one row of the table: the
// part of it that holds the list and how an item shows its prompt there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "built_program.h"

namespace zorvant {
namespace {

using testing::ReadFile;

// A prompt as the documents name it: without the blanks around it, and with the power in a
// coefficient's label as `n` ("A( 2 ) =" is "A( n ) =").
std::string Named(std::string prompt) {
  prompt = std::regex_replace(prompt, std::regex(R"(\( -?[0-9]+ \))"), "( n )");
  const std::size_t first = prompt.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return prompt.substr(first, prompt.find_last_not_of(' ') - first + 1);
}

// The prompts of a transcript in the order shown, a prompt repeated at once (the coefficients,
// the pauses) taken once: the text before the "?" that ends a prompt line.
std::vector<std::string> PromptsOf(const std::string& transcript) {
  std::vector<std::string> prompts;
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);) {
    std::size_t mark = line.find("? ");
    if (mark == std::string::npos && line.ends_with("?")) mark = line.size() - 1;
    if (mark == std::string::npos) continue;
    const std::string prompt = Named(line.substr(0, mark));
    if (prompts.empty() || prompts.back() != prompt) prompts.push_back(prompt);
  }
  return prompts;
}

// A font request as the reader sees it: .B prints its arguments with a blank between them, the
// alternating ones (.BI, .BR) run them together (.BI "A( " n " ) =" reads "A( n ) ="); quotes
// are dropped and escapes undone.
std::string RoffText(const std::string& request, const std::string& arguments) {
  std::vector<std::string> words(1);
  bool quoted = false;
  for (const char c : arguments) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted) {
      if (!words.back().empty()) words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty() && request == "B") text += ' ';
    text += word;
  }
  for (const auto& [escape, plain] :
       {std::pair<std::string_view, std::string_view>{"\\-", "-"}, {"\\(aq", "'"}}) {
    for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape)) {
      text.replace(at, escape.size(), plain);
    }
  }
  return text;
}

struct QuestionList {
  const char* path;     // in the source tree
  const char* opens;    // the line that opens the part holding the list (leading blanks aside)
  const char* closes;   // a line that starts with this (leading blanks aside) closes it
  const char* item;     // an item's line: its group is the prompt (roff: the request, its words)
  const char* follows;  // the line an item's line follows, or "" for any
  bool roff;            // the prompt is a roff request's arguments
};

const QuestionList kLists[] = {
    {"doc/README.md", "## The dialogue", "## ", R"(^[0-9]+\. `([^`]+)`)", "", false},
    {"zorvant.1.in", ".SH THE DIALOGUE", ".SH ", R"(^\.(BI?) (.+)$)", ".TP", true},
    {"web/index.html", "<ol id=\"questions\">", "</ol>", R"(<code class="prompt">([^<]+)</code>)",
     "", false},
};

std::vector<std::string> ListedIn(const QuestionList& list) {
  std::vector<std::string> prompts;
  std::istringstream lines(ReadFile(std::string(testing::kSourceDir) + "/" + list.path));
  bool inside = false;
  std::string before;
  const std::regex item(list.item);
  for (std::string line; std::getline(lines, line); before = line) {
    const std::string_view text =
        std::string_view(line).substr(std::min(line.size(), line.find_first_not_of(" \t")));
    if (!inside) {
      inside = text == list.opens;
      continue;
    }
    if (text.starts_with(list.closes)) break;
    std::smatch found;
    if ((*list.follows == '\0' || before == list.follows) && std::regex_search(line, found, item)) {
      prompts.push_back(Named(list.roff ? RoffText(found[1], found[2]) : std::string(found[1])));
    }
  }
  return prompts;
}

TEST(QuestionLists, AreThePromptsTheProgramPrints) {
  // The ramp (its slope is asked), order 1, the table with its pauses, then a new run to the
  // plot and its own new-run question.
  const testing::Finished table =
      testing::RunWithKeys("3\n1\n1\n0\n1\n1\n1\n10\nF\nN\nN\n\n\n\n\n\n\nY\n10\nF\nY\nN\n");
  ASSERT_EQ(table.status, 0) << table.err;
  const std::vector<std::string> printed = PromptsOf(table.out);
  ASSERT_EQ(printed.size(), 15U) << table.out;
  // The second run asks from the time limit on; its prompts are the first run's.
  const std::vector<std::string> first_run(printed.begin(), printed.begin() + 11);
  EXPECT_EQ(std::vector<std::string>(printed.begin() + 11, printed.end()),
            (std::vector<std::string>{first_run[5], first_run[6], first_run[7], first_run[10]}));
  for (const QuestionList& list : kLists) {
    SCOPED_TRACE(list.path);
    EXPECT_EQ(ListedIn(list), first_run);
  }
}

}  // namespace
}  // namespace zorvant

// Reading one typed line per question: the prompt, "? ", the edited line, its items.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/answer_notes.h"
#include "console/console.h"
#include "extended/extended.h"

namespace zorvant {

inline constexpr std::size_t kLineLimit = 255;

enum class ItemKind { kNumber, kText };

struct AnswerItem {
  Extended number = 0;
  std::string text;
};

// Lets the user type and correct one line until Enter; the line replaces console.line. Throws
// InputEnded when the keys end before any key of the line; a line begun is taken at the end as
// if Enter had followed.
void EditLine(Console& console);

// How the notes name a question and how it takes a text: "B( 1 )", or the choice of a text
// question (none for a text that chooses nothing, such as the table's pause).
struct Question {
  std::string_view name;
  const TextChoice* choice = nullptr;
};

// Writes the prompt (no fit rule), "?" and " ", edits the line, writes the line end, then takes
// the items in order. Each answer not taken as typed gets its note, once, here.
std::vector<AnswerItem> ReadAnswers(Console& console, std::string_view prompt,
                                    std::initializer_list<ItemKind> items, Question question);

// The program's questions: one item each.
Extended AskNumber(Console& console, std::string_view prompt, std::string_view name);
std::string AskText(Console& console, std::string_view prompt, const TextChoice* choice = nullptr);

}  // namespace zorvant

#include "console/line_input.h"

#include <optional>

#include "console/notes.h"

namespace zorvant {

namespace {
constexpr char kCursorLeft = static_cast<char>(control::kLeft);

// One stored character is erased by cursor-left, a blank and cursor-left, three requests.
void EraseLast(Console& console) {
  console.line.text.pop_back();
  const char left[1] = {kCursorLeft};
  console.screen.WriteChars({left, 1});
  console.screen.WriteChars(" ");
  console.screen.WriteChars({left, 1});
}
}  // namespace

void EditLine(Console& console) {
  // Text and read position are reset together, because parsing the previous answer moved the
  // position.
  console.line.text.clear();
  console.line.position = 0;
  // An answer cut off by the end of the keys is taken as if Enter had followed; the end comes
  // again at the next wait.
  bool begun = false;
  for (;;) {
    const Key key = console.WaitKey(true);
    switch (key.kind) {
      case KeyKind::kEnter:
        return;
      case KeyKind::kEndOfInput:
        if (begun) return;
        throw InputEnded{};
      case KeyKind::kBackspace:
        if (!console.line.text.empty()) EraseLast(console);
        break;
      case KeyKind::kEsc:
        while (!console.line.text.empty()) EraseLast(console);
        break;
      case KeyKind::kCharacter:
        // At 255 characters a further one is neither stored nor echoed, so the row and the line
        // stay in step.
        if (console.line.text.size() < kLineLimit) {
          const char code = static_cast<char>(key.code);
          console.line.text.push_back(code);
          console.screen.WriteChars({&code, 1});
        }
        break;
    }
    // Even a Backspace on an empty line counts as begun, so input ending after it yields an empty
    // answer instead of InputEnded.
    begun = true;
  }
}

std::vector<AnswerItem> ReadAnswers(Console& console, std::string_view prompt,
                                    std::initializer_list<ItemKind> items, Question question) {
  console.screen.WriteChars(prompt);
  console.screen.WriteChars("?");
  console.screen.WriteChars(" ");
  EditLine(console);
  console.screen.LineEnd();

  std::vector<AnswerItem> answers;
  answers.reserve(items.size());
  std::vector<std::string> notes;
  std::size_t left = items.size();
  for (const ItemKind kind : items) {
    --left;
    AnswerItem item;
    std::optional<std::string> note;
    if (kind == ItemKind::kNumber) {
      const TakenNumber taken = TakeNumberTold(console.line);
      item.number = taken.value;
      // Only after the last item is the rest of the line what the answer left unread.
      const std::string_view text = console.line.text;
      const std::string_view rest = left == 0 ? text.substr(taken.end) : std::string_view{};
      note = NumberNote(question.name, text, taken, rest);
    } else {
      item.text = TakeText(console.line);
      if (question.choice != nullptr) note = TextNote(*question.choice, item.text);
    }
    if (note) notes.push_back(std::move(*note));
    answers.push_back(std::move(item));
  }
  for (const std::string& note : notes) TellNote(console, note);
  return answers;
}

Extended AskNumber(Console& console, std::string_view prompt, std::string_view name) {
  return ReadAnswers(console, prompt, {ItemKind::kNumber}, {name}).front().number;
}

std::string AskText(Console& console, std::string_view prompt, const TextChoice* choice) {
  return std::move(ReadAnswers(console, prompt, {ItemKind::kText}, {{}, choice}).front().text);
}

}  // namespace zorvant

/*
 * Asks a question and turns the typed line into values. ReadAnswers writes the prompt, has
 * EditLine fill console.line key by key while echoing to the screen, then parses the items from
 * that same line. AskNumber and AskText are its one-item forms.
 */
#include "console/line_input.h"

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
                                    std::initializer_list<ItemKind> items) {
  console.screen.WriteChars(prompt);
  console.screen.WriteChars("?");
  console.screen.WriteChars(" ");
  EditLine(console);
  console.screen.LineEnd();

  std::vector<AnswerItem> answers;
  answers.reserve(items.size());
  // Items share console.line.position, so their order matters: for "3,abc" the number takes 3 and
  // the comma, leaving "abc" for a text.
  for (const ItemKind kind : items) {
    AnswerItem item;
    if (kind == ItemKind::kNumber) {
      item.number = TakeNumber(console.line);
    } else {
      item.text = TakeText(console.line);
    }
    answers.push_back(std::move(item));
  }
  return answers;
}

Extended AskNumber(Console& console, std::string_view prompt) {
  return ReadAnswers(console, prompt, {ItemKind::kNumber}).front().number;
}

std::string AskText(Console& console, std::string_view prompt) {
  return std::move(ReadAnswers(console, prompt, {ItemKind::kText}).front().text);
}

}  // namespace zorvant

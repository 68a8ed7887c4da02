/*
 * Implements the recording dialogs double. Each call is first appended to its log, then answered
 * from the front of its queue. An empty queue gives nullopt, or refusal(buttons) for message
 * boxes. Progress calls return false only at the index set in cancelAtProgress.
 */
#include "support/scripted_dialogs.h"

namespace vh::test {

Answer ScriptedDialogs::message(MessageKind kind, const std::string& text, Buttons buttons) {
  aboutToAsk();
  shown.push_back({kind, text, buttons});
  if (onShown) onShown(shown.back());
  // Ok-only boxes are answered without taking a queued answer, so the queue holds only replies to
  // real questions.
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (answers.empty()) return refusal(buttons);
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::optional<std::string> ScriptedDialogs::chooseFile(const FileRequest& request) {
  aboutToAsk();
  fileRequests.push_back(request);
  if (files.empty()) return std::nullopt;
  auto f = files.front();
  files.pop_front();
  return f;
}

std::optional<std::string> ScriptedDialogs::editLine(const std::string& value) {
  aboutToAsk();
  editedLines.push_back(value);
  if (lineEdits.empty()) return std::nullopt;
  auto v = lineEdits.front();
  lineEdits.pop_front();
  return v;
}

std::optional<std::string> ScriptedDialogs::askNewName(const std::string& text) {
  aboutToAsk();
  askedNames.push_back(text);
  if (newNames.empty()) return std::nullopt;
  auto v = newNames.front();
  newNames.pop_front();
  return v;
}

bool ScriptedDialogs::progress(const std::string& text, std::size_t done, std::size_t total, bool cancellable) {
  int index = static_cast<int>(progressCalls.size());
  progressCalls.push_back({text, done, total, cancellable});
  // The index is taken before the push, so with cancelAtProgress 2 the third call returns false,
  // but only if it is cancellable.
  return !(cancellable && index == cancelAtProgress);
}

std::vector<std::string> ScriptedDialogs::texts(MessageKind kind) const {
  std::vector<std::string> out;
  for (const Shown& s : shown)
    if (s.kind == kind) out.push_back(s.text);
  return out;
}

}  // namespace vh::test

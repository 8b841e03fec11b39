#pragma once
// The platform for tests: records every request and answers from a script
// ("set the next answer, then trigger the action"). Nothing modal ever opens.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui_platform.h"

namespace tessivo::test {

class FakeUiPlatform final : public UiPlatform {
 public:
  struct Box {
    std::string text;
    BoxKind kind;
    BoxButtons buttons;
  };

  BoxAnswer MessageBox(std::string_view text, BoxKind kind, BoxButtons buttons) override {
    boxes.push_back({std::string(text), kind, buttons});
    if (onBox) onBox(boxes.back());
    if (boxAnswers.empty()) return buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
    BoxAnswer answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
  }
  void ErrorBox(std::string_view text) override { errors.emplace_back(text); }
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override {
    fileRequests.push_back(request);
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
  void SetClipboard(std::string_view text, std::string_view html) override {
    clipboard = std::string(text);
    clipboardHtml = std::string(html);
    ++clipboardWrites;
  }
  void Beep() override { ++beeps; }
  void OpenUrl(std::string_view url) override { openedUrls.emplace_back(url); }

  // Scripted answers, taken in order; without one a box answers OK (or
  // Cancel) and a file dialog is backed out of.
  std::deque<BoxAnswer> boxAnswers;
  std::deque<std::optional<std::string>> fileAnswers;
  std::function<void(const Box&)> onBox;  // runs while the box would be open

  // What was asked.
  std::vector<Box> boxes;
  std::vector<std::string> errors;  // default error boxes, without the full stop
  std::vector<FileDialogRequest> fileRequests;
  std::string clipboard;
  std::string clipboardHtml;
  int clipboardWrites = 0;
  int beeps = 0;
  std::vector<std::string> openedUrls;
};

}  // namespace tessivo::test

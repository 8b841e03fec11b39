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
    std::string Text;
    BoxKind Kind;
    BoxButtons Buttons;
  };

  BoxAnswer MessageBox(std::string_view text, BoxKind kind, BoxButtons buttons) override {
    Boxes.push_back({std::string(text), kind, buttons});
    if (OnBox) OnBox(Boxes.back());
    if (BoxAnswers.empty()) return buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
    BoxAnswer answer = BoxAnswers.front();
    BoxAnswers.pop_front();
    return answer;
  }
  void ErrorBox(std::string_view text) override { Errors.emplace_back(text); }
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override {
    FileRequests.push_back(request);
    if (FileAnswers.empty()) return std::nullopt;
    auto answer = FileAnswers.front();
    FileAnswers.pop_front();
    return answer;
  }
  void SetClipboard(std::string_view text, std::string_view html) override {
    Clipboard = std::string(text);
    ClipboardHtml = std::string(html);
    ++ClipboardWrites;
  }
  void Beep() override { ++Beeps; }
  void OpenUrl(std::string_view url) override { OpenedUrls.emplace_back(url); }

  // Scripted answers, taken in order; without one a box answers OK (or
  // Cancel) and a file dialog is backed out of.
  std::deque<BoxAnswer> BoxAnswers;
  std::deque<std::optional<std::string>> FileAnswers;
  std::function<void(const Box&)> OnBox;  // runs while the box would be open

  // What was asked.
  std::vector<Box> Boxes;
  std::vector<std::string> Errors;  // default error boxes, without the full stop
  std::vector<FileDialogRequest> FileRequests;
  std::string Clipboard;
  std::string ClipboardHtml;
  int ClipboardWrites = 0;
  int Beeps = 0;
  std::vector<std::string> OpenedUrls;
};

}  // namespace tessivo::test

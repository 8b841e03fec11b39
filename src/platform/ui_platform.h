#pragma once
// What the windowing platform does for the program: message boxes, the
// default error box, file dialogs, the clipboard, the beep and opening a web
// address. The program asks only through this interface; the real one sits
// on Qt, and tests use a fake that records each request and answers from a
// script, so no modal window ever blocks a test.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

enum class BoxKind { Warning, Information, Confirmation };
// YesNo and YesNoCancel answer Yes to Return; YesNoDefaultNo answers No, for a
// question whose Yes lets in what the program would refuse.
enum class BoxButtons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };
enum class BoxAnswer { Ok, Yes, No, Cancel };

struct FileFilter {
  std::string Name;     // "Sigs database file"
  std::string Pattern;  // "*.SDB"; matched without regard to case
};

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
  FileDialogMode Mode = FileDialogMode::Open;
  std::vector<FileFilter> Filters;
  std::string InitialName;  // file name offered in the name box
  std::string InitialPath;  // last confirmed path, to start from
};

inline constexpr const char* kApplicationTitle = "Tessivo32";

class UiPlatform {
 public:
  virtual ~UiPlatform() = default;

  // A modal box. Lines of text are separated by a single CR (byte 13), as the
  // program's texts give them; the box shows them as line breaks.
  virtual BoxAnswer MessageBox(std::string_view text, BoxKind kind, BoxButtons buttons) = 0;

  // The default error box: the error's text and a full stop, caption
  // "Tessivo32", an error icon, OK.
  virtual void ErrorBox(std::string_view text) = 0;

  // The chosen file's full path, or nothing when the user backs out.
  virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;

  // Replaces the clipboard with plain text and the same text as HTML, both
  // given as UTF-8 (the caller decodes each piece of a sig's bytes by the
  // display rule): a paste takes the one its target reads.
  virtual void SetClipboard(std::string_view text, std::string_view html) = 0;

  virtual void Beep() = 0;

  // Hands the address to the desktop's "open"; the result is not examined.
  virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace tessivo

#pragma once
// The e-mail info lines as every writer of a sent sig copies them: CR LF, a
// lone CR and a lone LF each end a line (Linux editors write LF, the
// program's own editor CR LF), the file ends at its physical end or at its
// first byte 26, a last line without a line end counts, and of a longer line
// only its first 160 characters are used (never ending inside a UTF-8
// sequence).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo {

inline constexpr std::size_t kEmailInfoLineLength = 160;

// Appends each line of fileBytes to out, each followed by CR LF.
void AppendEmailInfoLines(std::string& out, std::string_view fileBytes);

// The e-mail info file's lines as AppendEmailInfoLines frames them, or
// nullopt when the file cannot be opened (an empty path included): the
// callers then leave the info out, or tell the user. Throws IOError when a
// read fails after the file opened.
std::optional<std::string> ReadEmailInfoLines(const std::string& path);

}  // namespace tessivo

#include "core/InputCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

constexpr size_t kListedLines = 10;

bool IsTextControl(unsigned char ch) {
  // Tab, line ends, form feed and the old end-of-file mark stand in texts.
  return ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == 0x1a;
}

bool IsControl(unsigned char ch) { return (ch < 0x20 && !IsTextControl(ch)) || ch == 0x7f; }

// The top bit of each byte of word that is below 0x20 or DEL, the rest 0.
// Each byte is worked out on its own (no carry crosses into the next), so
// a text's words, mostly free of such bytes, cost a few operations each.
std::uint64_t ControlMarks(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kLow7 = 0x7f * kOnes;
  constexpr std::uint64_t kTop = 0x80 * kOnes;
  // Below 0x20: the top bit clear, and adding 0x60 to the rest reaches no top bit.
  const std::uint64_t below = ~(((word & kLow7) + 0x60 * kOnes) | word) & kTop;
  // DEL: the byte is zero once DEL is taken away.
  const std::uint64_t rest = word ^ kLow7;
  const std::uint64_t del = ~(((rest & kLow7) + kLow7) | rest) & kTop;
  return below | del;
}

}  // namespace

std::string SkippedLine::Text() const { return "line " + std::to_string(line) + ": " + reason; }

bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes, std::string& error) {
  bytes.clear();
  std::error_code ec;
  // The stream library throws on reading a folder instead of failing.
  if (std::filesystem::is_directory(file, ec)) {
    error = file.string() + ": is a folder, not a file";
    return false;
  }
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": " + std::strerror(errno ? errno : ENOENT);
    return false;
  }
  try {
    // A file of known size is read in one piece; whatever else it holds
    // (it grew meanwhile, or it is no regular file) follows through the
    // stream.
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > 0) {
      bytes.resize(static_cast<size_t>(size));
      in.read(bytes.data(), static_cast<std::streamsize>(size));
      bytes.resize(static_cast<size_t>(in.gcount()));
    }
    if (in.good() && in.peek() != std::char_traits<char>::eof()) {
      std::ostringstream rest;
      rest << in.rdbuf();
      bytes += std::move(rest).str();
    }
    in.clear(in.rdstate() & std::ios::badbit);
  } catch (const std::exception& e) {
    error = file.string() + ": " + e.what();
    return false;
  }
  if (in.bad()) {
    error = file.string() + ": read error";
    bytes.clear();
    return false;
  }
  return true;
}

bool ReadTextBytes(const std::filesystem::path& file, std::string& bytes, std::string& error) {
  if (!ReadFileBytes(file, bytes, error)) return false;
  const std::string binary = BinaryContentReason(bytes);
  if (binary.empty()) return true;
  error = file.string() + ": " + binary;
  bytes.clear();
  return false;
}

std::string BinaryContentReason(std::string_view bytes) {
  // Every file read is checked: the zero byte is looked for first, then the
  // controls are counted eight bytes at a time.
  if (const void* zero = std::memchr(bytes.data(), 0, bytes.size())) {
    const size_t at = static_cast<size_t>(static_cast<const char*>(zero) - bytes.data());
    return "holds binary data (a zero byte at byte " + std::to_string(at + 1) + "), not text";
  }
  size_t controls = 0;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    for (std::uint64_t marks = ControlMarks(word); marks != 0; marks &= marks - 1) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(marks) : std::countl_zero(marks);
      const auto ch = static_cast<unsigned char>(bytes[i + static_cast<size_t>(bit / 8)]);
      controls += !IsTextControl(ch);
    }
  }
  for (; i < bytes.size(); ++i) controls += IsControl(static_cast<unsigned char>(bytes[i]));
  // A text may hold a stray control character; one in twenty is no text.
  if (controls > 0 && controls * 20 >= bytes.size())
    return "holds binary data (" + std::to_string(controls) + " control characters in " +
           std::to_string(bytes.size()) + " bytes), not text";
  return {};
}

bool IsBlankContent(std::string_view bytes) {
  return bytes.find_first_not_of(" \t\r\n\f\x1a") == std::string_view::npos;
}

bool HasControlCharacter(std::string_view line) {
  for (char c : line)
    if (IsControl(static_cast<unsigned char>(c))) return true;
  return false;
}

bool IsNumberText(std::string_view text) {
  size_t i = text.find_first_not_of(" \t");
  const size_t end = text.find_last_not_of(" \t");
  if (i == std::string_view::npos) return false;
  if (text[i] == '-' || text[i] == '+') ++i;
  bool digits = false;
  bool separator = false;
  for (; i <= end; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
    } else {
      return false;
    }
  }
  return digits;
}

bool EndsInsideALine(std::string_view bytes, char separator, bool sameKind) {
  if (IsBlankContent(bytes) || bytes.back() == '\n' || bytes.back() == '\r' || bytes.back() == 0x1a) return false;
  if (bytes.back() != separator) return true;
  const size_t start = bytes.find_last_of("\r\n") + 1;  // npos + 1 is 0
  const std::string_view last = bytes.substr(start);
  const std::string_view kind = last.substr(0, last.find(separator) + 1);
  // The line before it, of the same kind when asked.
  size_t end = start;
  while (end > 0) {
    const size_t lineEnd = bytes.find_last_not_of("\r\n", end - 1);
    if (lineEnd == std::string_view::npos) break;
    const size_t lineStart = bytes.find_last_of("\r\n", lineEnd);
    const size_t from = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    const std::string_view line = bytes.substr(from, lineEnd + 1 - from);
    end = from;
    if (IsBlankContent(line) || (sameKind && line.substr(0, kind.size()) != kind)) continue;
    return std::count(line.begin(), line.end(), separator) > std::count(last.begin(), last.end(), separator);
  }
  return false;
}

std::string SkippedLinesMessage(const std::filesystem::path& file, const std::vector<SkippedLine>& lines) {
  if (lines.empty()) return {};
  std::string text = file.string() + ": " + std::to_string(lines.size()) +
                     (lines.size() == 1 ? " line" : " lines") + " not read: ";
  for (size_t i = 0; i < lines.size() && i < kListedLines; ++i) text += (i ? "; " : "") + lines[i].Text();
  if (lines.size() > kListedLines) text += "; and " + std::to_string(lines.size() - kListedLines) + " more";
  return text;
}

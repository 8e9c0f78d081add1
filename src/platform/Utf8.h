#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Returns true when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// Converts Windows-1252 bytes to UTF-8.
std::string cp1252ToUtf8(std::string_view bytes);

// Decodes a file's bytes for reading: drops a UTF-8 byte-order mark, keeps valid UTF-8 as it is
// and reads anything else as Windows-1252.
std::string decodeFileText(std::string_view bytes);

// The decoded text of a file where it is its own bytes (those after a byte-order mark, when they
// are valid UTF-8), so it can be read where it is; nullopt where decoding changes them.
std::optional<std::string_view> undecodedFileText(std::string_view bytes);

// The same, line by line: a file put together from lines of different origins keeps each UTF-8
// line as it is and reads each other line as Windows-1252.
std::string decodeFileTextByLine(std::string_view bytes);

// Counts characters (code points) of a UTF-8 text.
int utf8Length(std::string_view text);

// Returns the first n characters of a UTF-8 text.
std::string utf8Left(std::string_view text, int n);

// Returns the characters from index start (0-based) on, at most count of them (all when < 0).
std::string utf8Mid(std::string_view text, int start, int count = -1);

// Returns the text in upper case (ASCII letters only).
std::string asciiUpper(std::string_view text);

// Returns the text in lower case (ASCII letters only).
std::string asciiLower(std::string_view text);

// Returns true when the text holds a double quote or a control character: such a text cannot be
// stored in the quoted items of the tournament files.
bool hasUnstorableCharacter(std::string_view text);

}  // namespace quorvane

#pragma once
// The check a settings file passes before the profile reads it. The file is the user's and may be
// damaged (a line "=oops", binary garbage): the reader would stop at such a line with an assertion
// or an error box at every start and write the line back at exit. Lines that cannot be a section
// header, a key with its value, a comment or a blank line are left out, and their numbers kept for
// the log.
#include <string>
#include <string_view>
#include <vector>

struct ProfileTextCheck {
  std::string text;                    // the lines kept, each ending in '\n'
  std::vector<unsigned> droppedLines;  // numbers (from 1) of the lines left out
};

// Lines end in '\n' (a '\r' before it is dropped with it). Kept are: blank lines; comments
// (';' or '#' first); "[name]" with a non-empty name and nothing after it but blanks or a comment;
// "key = value" with a non-empty key (a '\' takes the next character into the key). Left out are
// lines that are not UTF-8 or hold control characters other than tabs, anything else, and a key
// that appears a second time in the same section.
ProfileTextCheck CheckProfileText(std::string_view bytes);

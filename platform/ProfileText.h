#pragma once
// The check a settings file passes before the profile reads it. The file is the user's and may be
// damaged or edited by hand ("=oops", binary garbage, a group given twice): the toolkit's reader
// stops at such lines with an assertion at every start, and writes them back at exit. The check
// reads every line as that reader would and hands it a text it takes without complaint: lines that
// cannot be a group header, a setting, a comment or a blank line are left out, a group given again
// is joined to its first header, and every setting stays in the group it was written under.
#include <string>
#include <string_view>
#include <vector>

struct ProfileTextCheck {
  std::string text;                    // the lines kept, each ending in '\n', grouped
  std::vector<unsigned> droppedLines;  // numbers (from 1) of the lines left out
  std::vector<unsigned> joinedLines;   // headers of a group given before: its settings join the first
  std::vector<unsigned> cutLines;      // headers read without the text that followed them
};

// Lines end in '\n' (a '\r' before it is dropped with it). Kept are: blank lines and comments (';'
// or '#' first), with the group they stand in; "[name]", where text after the ']' other than a
// comment is cut off; "key = value" (a '\' takes the next character into the key, blanks around
// the key do not count). Left out are: lines that are not UTF-8 or hold control characters other
// than tabs; a header without its ']' or naming no group ("[]", "[/]"), together with the lines
// under it up to the next header, which would otherwise land in the group before; a key that is
// empty, holds a '/' or starts with '!' (which the reader takes as a path or as a key the program
// may not change); a key that its group holds already (the first stays); anything else. Group and
// key names compare as the reader compares them: '/' separates groups, letter case does not count.
ProfileTextCheck CheckProfileText(std::string_view bytes);

#pragma once
// What the desktop makes of a desktop entry, found without the program's own code: the
// freedesktop validator's verdict, and the words a launcher makes of an Exec value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// desktop-file-validate's report on the file: empty when it finds nothing wrong, else what it says
// (or its exit status); nullopt when the tool is not installed (desktop-file-utils).
std::optional<std::string> DesktopFileReport(const std::string& path);

// The Exec values of an entry's text, in their order (the entry's own, then its actions').
std::vector<std::string> ExecValues(const std::string& entry);

// The words a launcher makes of an Exec value, by the rules of desktop entries, strictly: first the
// escapes of every value (\s \n \t \r \\), after which no control character may be left; then
// blank-separated words, a word holding a reserved character in double quotes, inside which '"',
// '`', '$' and '\' take a backslash; then in each word "%%" for a '%', a field code ("%f") being a
// word of its own. nullopt when the value breaks a rule: an unknown escape, a quote left open, a
// reserved character outside quotes, a lone '%'.
std::optional<std::vector<std::string>> ExecWords(std::string_view exec);

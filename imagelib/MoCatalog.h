#pragma once
// A gettext message catalogue (.mo file), read without any toolkit. Every offset and length is
// checked against the data: a damaged catalogue is refused, never read past its end.
#include <map>
#include <string>

namespace tolvo {

class CMoCatalog {
 public:
  // False when the bytes are not a whole, well-formed catalogue; `why` (when given) then says what
  // is wrong with them ("wrong magic number", "truncated", ...).
  bool Parse(const std::string& bytes, std::string* why = nullptr);
  // False when the file cannot be read, is no regular file (never waiting on a FIFO) or holds no
  // catalogue; `why` then completes "Dll '<title>' ...": "cannot be read (<system error>)", "is not
  // a regular file" or "is not a message catalogue (<what Parse says>)".
  bool ReadFile(const std::string& path, std::string* why = nullptr);

  // The translation of a message id (its singular form), or null.
  const std::string* Find(const std::string& id) const;
  const std::map<std::string, std::string>& Messages() const { return m_messages; }

 private:
  std::map<std::string, std::string> m_messages;
};

}  // namespace tolvo

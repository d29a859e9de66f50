#pragma once
// Thrown when writing the part list file fails. The code tells the caller what is on disk now:
//   0  the existing list could not be copied to Parts.old; nothing was written, the list is unchanged
//   1  writing failed and the list is as it was before
//   2  writing failed and the previous list could not be put back; Parts.old holds it
// A reason in words (naming the file) comes with it when the writer gave one.
#include <exception>
#include <string>
#include <utility>

class CLdrException : public std::exception {
 public:
  explicit CLdrException(int code, std::string why = {}) : m_code(code), m_why(std::move(why)) {}
  int GetCode() const { return m_code; }
  const std::string& Why() const { return m_why; }
  const char* what() const noexcept override {
    switch (m_code) {
      case 0:
        return "copying the part list to Parts.old failed; nothing written";
      case 1:
        return "writing the part list failed; the previous list is in place";
      default:
        return "writing the part list failed and the previous list could not be restored";
    }
  }

 private:
  int m_code;
  std::string m_why;
};

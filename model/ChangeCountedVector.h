#pragma once
// A vector that counts every use through which it could change: each non-const access (even one
// that only reads) moves the count on, const access does not. Facts worked out from the vector
// (the model's element counts) stay valid while the count is the one they were worked out at.
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class CChangeCountedVector {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  uint64_t Changes() const { return m_changes; }
  // The vector itself, for code that needs all of it; counts as a change.
  std::vector<T>& Edit() { return Touch(); }
  const std::vector<T>& Get() const { return m_items; }

  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  size_t capacity() const { return m_items.capacity(); }
  const T& operator[](size_t i) const { return m_items[i]; }
  const T& front() const { return m_items.front(); }
  const T& back() const { return m_items.back(); }
  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }

  T& operator[](size_t i) { return Touch()[i]; }
  T& front() { return Touch().front(); }
  T& back() { return Touch().back(); }
  iterator begin() { return Touch().begin(); }
  iterator end() { return Touch().end(); }
  void push_back(T value) { Touch().push_back(std::move(value)); }
  void pop_back() { Touch().pop_back(); }
  iterator insert(const_iterator at, T value) { return Touch().insert(at, std::move(value)); }
  iterator erase(const_iterator at) { return Touch().erase(at); }
  iterator erase(const_iterator from, const_iterator to) { return Touch().erase(from, to); }
  void clear() { Touch().clear(); }
  void reserve(size_t n) { Touch().reserve(n); }
  void resize(size_t n) { Touch().resize(n); }
  void swap(std::vector<T>& other) { Touch().swap(other); }

 private:
  std::vector<T>& Touch() {
    ++m_changes;
    return m_items;
  }

  std::vector<T> m_items;
  uint64_t m_changes = 0;
};

#pragma once
// A rectangle of frame pixels: rows top..bottom-1 and columns left..right-1. What an edit changed
// in a picture is drawn again inside one: the smaller it is, the fewer parts cross it.
#include <algorithm>
#include <cstdint>

struct FrameRect {
  int32_t top = 0, bottom = 0, left = 0, right = 0;

  bool IsEmpty() const { return bottom <= top || right <= left; }
  int64_t Area() const { return IsEmpty() ? 0 : int64_t{bottom - top} * (right - left); }
  // The smallest rectangle holding both; an empty one adds nothing.
  void Unite(const FrameRect& other) {
    if (other.IsEmpty()) return;
    if (IsEmpty()) {
      *this = other;
      return;
    }
    top = std::min(top, other.top);
    bottom = std::max(bottom, other.bottom);
    left = std::min(left, other.left);
    right = std::max(right, other.right);
  }
  // Kept within a frame of width x height; empty when nothing of it lies there.
  FrameRect ClippedTo(int32_t width, int32_t height) const {
    FrameRect r{std::clamp(top, 0, height), std::clamp(bottom, 0, height), std::clamp(left, 0, width),
                std::clamp(right, 0, width)};
    return r.IsEmpty() ? FrameRect() : r;
  }
  bool operator==(const FrameRect&) const = default;
};

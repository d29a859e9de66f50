#pragma once
// While pictures are drawn on threads beside each other (the panes drawn at the same time, each
// in bands of rows on threads of its own), the part images a thread makes and stamps are the
// thread's own: no lock is taken for each stamped part, and no thread replaces an image another
// one is stamping. An image depends only on its key and its file, so the picture is the one the
// files' own images give.
//
// A thread keeps its images from one round of drawing to the next, as the files keep theirs:
// an edit draws only a few pixels again, and remaking the image of every part in them cost more
// than drawing the rows. They go when the part images are flushed (ForgetAll, as the file
// cache's flush frees the files' own), and a file's go when another file takes its address.
#include <array>
#include <atomic>
#include <cstdint>
#include <unordered_map>

#include "model/QvFile.h"

class CThreadPartImages {
 public:
  // A model holds a part in a few dozen rotations at most, and a thread's images are not shared:
  // more of them than a file keeps makes each part's image less often.
  static constexpr size_t kImageCount = 16;
  // More files than a model's small parts: the blocks of files no longer drawn go.
  static constexpr size_t kMaxFiles = 1024;
  struct Slots {
    std::array<CFakeBuffer, kImageCount> images;
    uint8_t next = 0;         // the image a new rotation replaces next
    uint64_t fileSerial = 0;  // the file the images show (CQvFile::GetSerial)
  };

  // A round of drawing on several threads: while one lives, every thread that draws uses a set
  // of its own. Begin and end a round only while no thread draws.
  class Round {
   public:
    Round();
    ~Round();
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;
  };

  // Every thread's images serve no key from its next round on (their blocks stay for new ones).
  // Called while no thread draws.
  static void ForgetAll();

  // The calling thread's set during a round; null while the thread uses the files' own images.
  static CThreadPartImages* Current();
  Slots& For(const CQvFile* file);

 private:
  std::unordered_map<const CQvFile*, Slots> m_slots;
  uint64_t m_generation = 0;  // the generation the images were made in

  static inline std::atomic<bool> theRoundOn{false};
  static inline std::atomic<uint64_t> theGeneration{1};
};

#include "model/ThreadPartImages.h"

#include <memory>

CThreadPartImages::Round::Round() { theRoundOn.store(true, std::memory_order_release); }

CThreadPartImages::Round::~Round() { theRoundOn.store(false, std::memory_order_release); }

void CThreadPartImages::ForgetAll() { theGeneration.fetch_add(1, std::memory_order_acq_rel); }

CThreadPartImages* CThreadPartImages::Current() {
  if (!theRoundOn.load(std::memory_order_acquire)) return nullptr;
  // The renderers' worker threads live on between rounds and draw for whoever calls them: their
  // set is made at their first use.
  static thread_local std::unique_ptr<CThreadPartImages> own;
  if (!own) own = std::make_unique<CThreadPartImages>();
  const uint64_t generation = theGeneration.load(std::memory_order_acquire);
  if (own->m_generation != generation) {
    // The blocks stay for the new images; the slots of files long gone do not.
    if (own->m_slots.size() > kMaxFiles) own->m_slots.clear();
    for (auto& [file, slots] : own->m_slots) {
      for (CFakeBuffer& image : slots.images) image.Forget();
      slots.next = 0;
    }
    own->m_generation = generation;
  }
  return own.get();
}

CThreadPartImages::Slots& CThreadPartImages::For(const CQvFile* file) {
  Slots& slots = m_slots[file];
  if (slots.fileSerial != file->GetSerial()) {
    // Another file at the address of one drawn before.
    for (CFakeBuffer& image : slots.images) image.Forget();
    slots.next = 0;
    slots.fileSerial = file->GetSerial();
  }
  return slots;
}

// The BIOS keyboard buffer: a ring of 16 words (scan code << 8 | ASCII) in which head == tail
// means empty, so 15 keys fit; a key arriving when it is full is dropped, as the BIOS does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace host {

class BiosKeyQueue {
 public:
  static constexpr size_t capacity = 15;

  bool push(uint16_t key) {
    uint8_t next = (tail_ + 1) % words_.size();
    if (next == head_)
      return false;
    words_[tail_] = key;
    tail_ = next;
    return true;
  }
  bool empty() const { return head_ == tail_; }
  uint16_t front() const { return words_[head_]; }
  void pop() { head_ = (head_ + 1) % words_.size(); }
  size_t size() const { return (tail_ + words_.size() - head_) % words_.size(); }

 private:
  std::array<uint16_t, 16> words_{};
  uint8_t head_ = 0;
  uint8_t tail_ = 0;
};

}  // namespace host

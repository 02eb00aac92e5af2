// First-in, first-out byte queue for one direction of the game socket, grown in fixed blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>

namespace gemino {

class ByteQueue {
 public:
  static constexpr std::size_t BLOCK_SIZE = 4096;

  ByteQueue() = default;
  ByteQueue(const ByteQueue&) = delete;
  ByteQueue& operator=(const ByteQueue&) = delete;

  // Adds count bytes at the back, in order. A count of 0 or less adds nothing. True unless the
  // pointer is null with a positive count, which adds nothing.
  bool Append(const void* data, int count) {
    // Most appends are one record that fits in the back block.
    if (count > 0 && data != nullptr && m_back != nullptr &&
        static_cast<std::size_t>(count) <= BLOCK_SIZE - m_tail) {
      std::memcpy(m_back + m_tail, data, static_cast<std::size_t>(count));
      m_tail += static_cast<std::size_t>(count);
      m_size += static_cast<std::size_t>(count);
      return true;
    }
    return AppendAcrossBlocks(data, count);
  }

  // Removes up to max bytes from the front into buffer; returns how many. Bytes beyond max stay.
  int Take(void* buffer, int max) {
    // Most takes come from inside the front block and leave bytes in it.
    if (max > 0 && buffer != nullptr && static_cast<std::size_t>(max) < FrontAvailable()) {
      std::memcpy(buffer, m_front + m_head, static_cast<std::size_t>(max));
      m_head += static_cast<std::size_t>(max);
      m_size -= static_cast<std::size_t>(max);
      return max;
    }
    return TakeAcrossBlocks(buffer, max);
  }

  // Copies up to max bytes from the front without removing them; returns how many. With
  // Discard, a sender can keep at the front whatever the socket did not accept.
  int Peek(void* buffer, int max) const;

  // Drops up to count bytes from the front; returns how many.
  int Discard(int count);

  // Bytes held (capped at the largest unsigned value).
  unsigned GetSize() const;

  // Drops every byte and releases every block.
  void Clear();

 private:
  struct Block {
    std::uint8_t bytes[BLOCK_SIZE];
  };

  // Bytes held in the front block from m_head on: all of them when it is the only block.
  std::size_t FrontAvailable() const {
    return m_size < BLOCK_SIZE - m_head ? m_size : BLOCK_SIZE - m_head;
  }
  bool AppendAcrossBlocks(const void* data, int count);
  int TakeAcrossBlocks(void* buffer, int max);
  void ReleaseFrontIfDrained();

  std::deque<std::unique_ptr<Block>> m_blocks;
  std::unique_ptr<Block> m_spare;   // one drained block kept, so a steady stream allocates nothing
  std::uint8_t* m_front = nullptr;  // bytes of the front and back blocks, null when there are none
  std::uint8_t* m_back = nullptr;
  std::size_t m_head = 0;  // offset of the first byte in the front block
  std::size_t m_tail = 0;  // offset past the last byte in the back block
  std::size_t m_size = 0;
};

}  // namespace gemino

// First-in, first-out byte queue grown and shrunk in fixed blocks: the paths that cross blocks.
#include "core/byte_queue.h"

#include <algorithm>
#include <climits>

namespace gemino {

// Keeps queued bytes in a list of fixed-size blocks. m_head is the read offset in the front block,
// m_tail the write offset in the back block, and m_size the total stored. Appending fills the back
// block and adds blocks as needed, reusing the one spare block when it exists. Taking and
// discarding consume from the front, and each drained front block becomes the spare. Peek walks
// the blocks without moving any offset.
bool ByteQueue::AppendAcrossBlocks(const void* data, int count) {
  if (count <= 0) return true;
  if (data == nullptr) return false;
  const auto* src = static_cast<const std::uint8_t*>(data);
  auto remaining = static_cast<std::size_t>(count);
  while (remaining > 0) {
    if (m_back == nullptr || m_tail == BLOCK_SIZE) {
      m_blocks.push_back(m_spare ? std::move(m_spare) : std::make_unique<Block>());
      m_back = m_blocks.back()->bytes;
      // When the list was empty, the new block is also the front block, so m_front must point at
      // it too.
      m_front = m_blocks.front()->bytes;
      m_tail = 0;
    }
    // Copies only what fits. With 10 bytes free and 25 to write, it copies 10, then adds a block
    // for the remaining 15.
    const std::size_t n = std::min(remaining, BLOCK_SIZE - m_tail);
    std::memcpy(m_back + m_tail, src, n);
    m_tail += n;
    m_size += n;
    src += n;
    remaining -= n;
  }
  return true;
}

void ByteQueue::ReleaseFrontIfDrained() {
  if (FrontAvailable() != 0) return;
  if (m_blocks.size() > 1) {
    // Keeps the drained block for the next append to reuse. Assigning over it frees any earlier
    // spare, so at most one is held.
    m_spare = std::move(m_blocks.front());
    m_blocks.pop_front();
    m_front = m_blocks.front()->bytes;
    m_head = 0;
  } else {
    // The only block is empty: start it over rather than give it back.
    m_head = 0;
    m_tail = 0;
  }
}

int ByteQueue::TakeAcrossBlocks(void* buffer, int max) {
  if (max <= 0 || buffer == nullptr) return 0;
  auto* dst = static_cast<std::uint8_t*>(buffer);
  // Asking for more than is stored copies only what is there, and the return value is the count
  // actually copied.
  const std::size_t total = std::min(static_cast<std::size_t>(max), m_size);
  std::size_t remaining = total;
  while (remaining > 0) {
    const std::size_t n = std::min(remaining, FrontAvailable());
    std::memcpy(dst, m_front + m_head, n);
    m_head += n;
    m_size -= n;
    dst += n;
    remaining -= n;
    // Releases the front block after every chunk, so the next chunk reads from the following block
    // at offset 0.
    ReleaseFrontIfDrained();
  }
  return static_cast<int>(total);
}

int ByteQueue::Peek(void* buffer, int max) const {
  if (max <= 0 || buffer == nullptr) return 0;
  auto* dst = static_cast<std::uint8_t*>(buffer);
  const std::size_t total = std::min(static_cast<std::size_t>(max), m_size);
  std::size_t remaining = total;
  std::size_t offset = m_head;
  for (std::size_t i = 0; remaining > 0; ++i) {
    // Only the first block starts at m_head, and every later block starts at 0.
    const std::size_t n = std::min(remaining, BLOCK_SIZE - offset);
    std::memcpy(dst, m_blocks[i]->bytes + offset, n);
    dst += n;
    remaining -= n;
    offset = 0;
  }
  return static_cast<int>(total);
}

int ByteQueue::Discard(int count) {
  if (count <= 0) return 0;
  const std::size_t total = std::min(static_cast<std::size_t>(count), m_size);
  std::size_t remaining = total;
  while (remaining > 0) {
    const std::size_t n = std::min(remaining, FrontAvailable());
    m_head += n;
    m_size -= n;
    remaining -= n;
    ReleaseFrontIfDrained();
  }
  return static_cast<int>(total);
}

unsigned ByteQueue::GetSize() const {
  // Saturates instead of wrapping when the size does not fit in unsigned.
  return m_size > UINT_MAX ? UINT_MAX : static_cast<unsigned>(m_size);
}

void ByteQueue::Clear() {
  // Frees every block, the spare included, so the next append allocates afresh.
  m_blocks.clear();
  m_spare.reset();
  m_front = nullptr;
  m_back = nullptr;
  m_head = 0;
  m_tail = 0;
  m_size = 0;
}

}  // namespace gemino

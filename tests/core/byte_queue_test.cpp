// Tests of the byte queue: order across any split, partial takes, peeking, and a model check.
#include "core/byte_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <numeric>
#include <random>
#include <vector>

namespace gemino {

namespace {

// std::iota on uint8_t wraps modulo 256, so 300 bytes counting from 0 end with 43.
std::vector<std::uint8_t> Counting(std::size_t n, std::uint8_t first = 0) {
  std::vector<std::uint8_t> v(n);
  std::iota(v.begin(), v.end(), first);
  return v;
}

TEST(ByteQueue, TakeLeavesTheRestAtTheFront) {
  ByteQueue q;
  const auto bytes = Counting(300);
  ASSERT_TRUE(q.Append(bytes.data(), 300));
  std::vector<std::uint8_t> out(132);
  // Takes 132 of 300 bytes, which leaves 168 at the front in their original order.
  EXPECT_EQ(q.Take(out.data(), 132), 132);
  EXPECT_EQ(out, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 132));
  EXPECT_EQ(q.GetSize(), 168u);
  // The buffer is pre-filled with 0xEE and larger than what remains. Only 168 bytes may be
  // written.
  std::vector<std::uint8_t> rest(256, 0xEE);
  EXPECT_EQ(q.Take(rest.data(), 256), 168);
  EXPECT_EQ(rest[0], bytes[132]);
  EXPECT_EQ(std::vector<std::uint8_t>(rest.begin(), rest.begin() + 168),
            std::vector<std::uint8_t>(bytes.begin() + 132, bytes.end()));
  EXPECT_EQ(rest[168], 0xEE) << "nothing written past what was taken";
  EXPECT_EQ(q.GetSize(), 0u);
}

TEST(ByteQueue, EmptyQueueAndNothingToAdd) {
  ByteQueue q;
  std::vector<std::uint8_t> out(16, 0xAA);
  // An empty queue returns 0 from Take, Peek and Discard and leaves the buffer untouched.
  EXPECT_EQ(q.Take(out.data(), 16), 0);
  EXPECT_EQ(q.Peek(out.data(), 16), 0);
  EXPECT_EQ(q.Discard(16), 0);
  EXPECT_EQ(out, std::vector<std::uint8_t>(16, 0xAA));

  const std::uint8_t one = 1;
  // A zero or negative count succeeds without adding anything, even with a null pointer. A null
  // pointer with a positive count fails.
  EXPECT_TRUE(q.Append(&one, 0));
  EXPECT_TRUE(q.Append(&one, -5));
  EXPECT_TRUE(q.Append(nullptr, 0));
  EXPECT_EQ(q.GetSize(), 0u);
  EXPECT_FALSE(q.Append(nullptr, 3)) << "no bytes to copy from";
  EXPECT_EQ(q.GetSize(), 0u);

  ASSERT_TRUE(q.Append(&one, 1));
  // A zero, negative or null Take returns 0 and keeps the queued byte.
  EXPECT_EQ(q.Take(out.data(), 0), 0);
  EXPECT_EQ(q.Take(out.data(), -1), 0);
  EXPECT_EQ(q.Take(nullptr, 1), 0);
  EXPECT_EQ(q.GetSize(), 1u);
}

TEST(ByteQueue, OrderHoldsAcrossAnySplitAndBlockBoundary) {
  // The data spans three blocks plus 77 bytes. The split sizes fall on both sides of 132 and 4096,
  // so pieces start and end at varied offsets within blocks.
  const auto bytes = Counting(3 * ByteQueue::BLOCK_SIZE + 77, 5);
  const std::size_t appendSplits[] = {1, 131, 132, 4095, 4096, 4097, 9000};
  const std::size_t takeSplits[] = {1, 132, 256, 4096, 5000};
  for (std::size_t a : appendSplits) {
    for (std::size_t t : takeSplits) {
      ByteQueue q;
      for (std::size_t pos = 0; pos < bytes.size(); pos += a)
        q.Append(bytes.data() + pos, static_cast<int>(std::min(a, bytes.size() - pos)));
      ASSERT_EQ(q.GetSize(), bytes.size());
      std::vector<std::uint8_t> out;
      std::vector<std::uint8_t> piece(t);
      // The loop ends when Take returns 0, that is once the queue is empty.
      while (int n = q.Take(piece.data(), static_cast<int>(t)))
        out.insert(out.end(), piece.begin(), piece.begin() + n);
      EXPECT_EQ(out, bytes) << "append by " << a << ", take by " << t;
    }
  }
}

// What a sender does when the socket accepts only part of a piece.
TEST(ByteQueue, PeekAndDiscardKeepUnsentBytesAtTheFront) {
  ByteQueue q;
  const auto bytes = Counting(400);
  q.Append(bytes.data(), 400);
  std::vector<std::uint8_t> buffer(256);
  // Peek copies 256 bytes without removing them, so the size stays 400.
  ASSERT_EQ(q.Peek(buffer.data(), 256), 256);
  EXPECT_EQ(q.GetSize(), 400u);
  const int accepted = 100;
  EXPECT_EQ(q.Discard(accepted), accepted);
  EXPECT_EQ(q.Peek(buffer.data(), 256), 256);
  EXPECT_EQ(buffer[0], bytes[100]);
  // Discard stops at what is queued: after 100 are discarded, asking for 1000 drops only the 300
  // left.
  EXPECT_EQ(q.Discard(1000), 300);
  EXPECT_EQ(q.GetSize(), 0u);
}

TEST(ByteQueue, ClearDropsEverythingAndTheQueueWorksAfterwards) {
  ByteQueue q;
  const auto bytes = Counting(10000);
  q.Append(bytes.data(), 10000);
  std::uint8_t x;
  // The partial take before Clear leaves the read position inside the first block.
  q.Take(&x, 1);
  q.Clear();
  EXPECT_EQ(q.GetSize(), 0u);
  EXPECT_EQ(q.Take(&x, 1), 0);
  q.Append(bytes.data() + 7, 3);
  std::uint8_t out[3];
  EXPECT_EQ(q.Take(out, 3), 3);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(out[2], 9);
}

TEST(ByteQueue, RandomOperationsMatchASimpleModel) {
  // The fixed seed makes every run replay the same operations. The deque serves as the reference
  // queue.
  std::mt19937 random(1234);
  ByteQueue q;
  std::deque<std::uint8_t> model;
  std::uint8_t next = 0;
  std::vector<std::uint8_t> in, out;
  for (int step = 0; step < 20000; ++step) {
    // Op 0 appends, op 1 takes, op 2 peeks and op 3 discards.
    const int op = static_cast<int>(random() % 4);
    // Mostly small pieces, now and then several blocks at once.
    const int size =
        random() % 16 == 0 ? static_cast<int>(random() % 20000) : static_cast<int>(random() % 300);
    switch (op) {
      case 0: {
        in.resize(static_cast<std::size_t>(size));
        for (auto& b : in) b = next++;
        ASSERT_TRUE(q.Append(in.data(), size));
        model.insert(model.end(), in.begin(), in.end());
        break;
      }
      case 1:
      case 2: {
        // The buffer gets one spare byte, so data() points at real storage even when size is zero.
        out.assign(static_cast<std::size_t>(size) + 1, 0);
        const int n = op == 1 ? q.Take(out.data(), size) : q.Peek(out.data(), size);
        // A take or peek returns the smaller of the request and the queued size, and the bytes
        // must match the model's front.
        const int expected = std::min(size, static_cast<int>(model.size()));
        ASSERT_EQ(n, expected) << "step " << step;
        ASSERT_TRUE(std::equal(out.begin(), out.begin() + n, model.begin())) << "step " << step;
        if (op == 1) model.erase(model.begin(), model.begin() + n);
        break;
      }
      case 3: {
        const int n = q.Discard(size);
        ASSERT_EQ(n, std::min(size, static_cast<int>(model.size())));
        model.erase(model.begin(), model.begin() + n);
        break;
      }
    }
    // After every step, the queue's size must match the model's size.
    ASSERT_EQ(q.GetSize(), model.size()) << "step " << step;
  }
}

}  // namespace

}  // namespace gemino

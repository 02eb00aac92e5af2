// Benchmarks of the core: time of one deal, and byte queue throughput against a memcpy floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/board_model.h"
#include "core/byte_queue.h"
#include "core/game_message.h"

namespace {

using Clock = std::chrono::steady_clock;

// Records go through in bursts, as a read notification may bring several: 64 records cross
// the queue's 4 KiB blocks.
constexpr int kBurst = 64;

// Builds kBurst serialized records, Chat for even i and Move for odd i, with column and row
// wrapped by the board size. Every iteration reuses the same set, so serialization stays out of
// the timing.
std::vector<gemino::GameMessage::Bytes> MakeRecords() {
  std::vector<gemino::GameMessage::Bytes> records;
  for (int i = 0; i < kBurst; ++i) {
    gemino::GameMessage msg;
    msg.name = "Hráč " + std::to_string(i);
    msg.type = i % 2 ? gemino::MessageType::Move : gemino::MessageType::Chat;
    msg.column = i % gemino::BOARD_COLS;
    msg.row = i % gemino::BOARD_ROWS;
    msg.text = "zpráva číslo " + std::to_string(i);
    records.push_back(msg.Serialize());
  }
  return records;
}

// Appends all kBurst records of GAME_MSG_SIZE bytes, then takes back as many as it appended. Each
// record copied into out overwrites the one before.
void QueueBurst(gemino::ByteQueue& queue, const std::vector<gemino::GameMessage::Bytes>& records,
                std::uint8_t* out) {
  for (const auto& r : records) queue.Append(r.data(), gemino::GAME_MSG_SIZE);
  for (int i = 0; i < kBurst; ++i) {
    queue.Take(out, gemino::GAME_MSG_SIZE);
    // Without these two calls the compiler could drop copies into out that are overwritten before
    // anything reads them.
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}

// The floor for the queue: the same bytes copied into one flat buffer and back out record by
// record, with no queue bookkeeping. flat must hold kBurst * GAME_MSG_SIZE bytes.
void MemcpyBurst(std::uint8_t* flat, const std::vector<gemino::GameMessage::Bytes>& records,
                 std::uint8_t* out) {
  std::size_t offset = 0;
  for (const auto& r : records) {
    std::memcpy(flat + offset, r.data(), gemino::GAME_MSG_SIZE);
    offset += gemino::GAME_MSG_SIZE;
  }
  // Makes the writes into flat count as done before they are read back, so the two loops cannot be
  // folded together.
  benchmark::ClobberMemory();
  offset = 0;
  for (int i = 0; i < kBurst; ++i) {
    std::memcpy(out, flat + offset, gemino::GAME_MSG_SIZE);
    offset += gemino::GAME_MSG_SIZE;
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}

// The seed changes every iteration, so each deal gets new input; reading one card keeps the deal
// from being optimized away.
void BM_Deal(benchmark::State& state) {
  gemino::CBoardModel board;
  std::uint32_t seed = 0;
  for (auto _ : state) {
    board.Deal(seed++);
    benchmark::DoNotOptimize(board.GetCard(0, 0));
  }
}
BENCHMARK(BM_Deal);

void BM_ByteQueueRecords(benchmark::State& state) {
  const auto records = MakeRecords();
  gemino::ByteQueue queue;
  std::uint8_t out[gemino::GAME_MSG_SIZE];
  for (auto _ : state) QueueBurst(queue, records, out);
  // Bytes are counted once per record per burst: 1000 iterations give 1000 * 64 * GAME_MSG_SIZE
  // bytes.
  state.SetBytesProcessed(state.iterations() * kBurst * gemino::GAME_MSG_SIZE);
}
BENCHMARK(BM_ByteQueueRecords);

void BM_MemcpyRecords(benchmark::State& state) {
  const auto records = MakeRecords();
  std::vector<std::uint8_t> flat(kBurst * gemino::GAME_MSG_SIZE);
  std::uint8_t out[gemino::GAME_MSG_SIZE];
  for (auto _ : state) MemcpyBurst(flat.data(), records, out);
  state.SetBytesProcessed(state.iterations() * kBurst * gemino::GAME_MSG_SIZE);
}
BENCHMARK(BM_MemcpyRecords);

// Best of a few timed runs of fn, in seconds.
template <typename Fn>
double BestSeconds(int runs, Fn fn) {
  // Starts above any real time so the first run replaces it; with runs of 0 the function returns
  // 1e30.
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    fn();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

void PrintFigures() {
  constexpr int kSeeds = 20000;
  gemino::CBoardModel board;
  // Best of 3 runs of 20000 deals. The seeds are spread by a fixed multiplier, which wraps modulo
  // 2^32.
  const double dealSeconds = BestSeconds(3, [&] {
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
      board.Deal(seed * 2654435761u);
      benchmark::DoNotOptimize(board.GetCard(0, 0));
    }
  });

  constexpr int kBursts = 200000;  // about 1.7 GB through each path
  const double bytes = static_cast<double>(kBursts) * kBurst * gemino::GAME_MSG_SIZE;
  const auto records = MakeRecords();
  std::uint8_t out[gemino::GAME_MSG_SIZE];
  gemino::ByteQueue queue;
  const double queueSeconds = BestSeconds(3, [&] {
    for (int i = 0; i < kBursts; ++i) QueueBurst(queue, records, out);
  });
  std::vector<std::uint8_t> flat(kBurst * gemino::GAME_MSG_SIZE);
  const double memcpySeconds = BestSeconds(3, [&] {
    for (int i = 0; i < kBursts; ++i) MemcpyBurst(flat.data(), records, out);
  });

  // Bytes over the best time give the fastest observed rate. The ratio printed last is below 1
  // when the queue is slower than plain copies.
  const double queueGBps = bytes / queueSeconds / 1e9;
  const double memcpyGBps = bytes / memcpySeconds / 1e9;
  // The design's board; deal_us (the computer's benchmark) times the largest board of triples.
  std::printf("deal_classic_us: %.3f us\n", dealSeconds / kSeeds * 1e6);
  std::printf("bytequeue_GBps: %.3f GBps\n", queueGBps);
  std::printf("memcpy_floor_GBps: %.3f GBps\n", memcpyGBps);
  std::printf("bytequeue_vs_memcpy: %.3f x\n", queueGBps / memcpyGBps);
}

}  // namespace

// The registered benchmarks run first, then the fixed-size figures are printed. An unrecognized
// argument ends the program with 1 before any timing.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintFigures();
  return 0;
}

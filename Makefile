# gemino: the two commands a newcomer needs are `make play` and `make test`.
.PHONY: play test bench fuzz deps build-play build-test build-bench screenshot clean

JOBS ?= $(shell nproc)
PLAY_DIR  := build/play
TEST_DIR  := build/test
BENCH_DIR := build/bench
FUZZ_DIR  := build/fuzz

deps:
	@./tools/install-deps.sh

build-play: deps
	@cmake -S . -B $(PLAY_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(PLAY_DIR) -j $(JOBS)

# Builds everything, makes the card pictures and starts the game in the folder that holds them.
play: build-play
	@./tools/play.sh $(PLAY_DIR)

build-test: deps
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DGEMINO_SANITIZE=ON -DGEMINO_WERROR=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
test: build-test
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

build-bench: deps
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGEMINO_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)

# Runs every benchmark; each figure is printed as "NAME: VALUE UNIT".
bench: build-bench
	@./bench/run-all.sh $(BENCH_DIR)

# Builds the libFuzzer targets with clang; run one with e.g.
#   build/fuzz/fuzz/<target>/<binary> -max_total_time=600 fuzz/<target>/corpus
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DGEMINO_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)

screenshot: build-play
	@./tools/screenshot.sh $(PLAY_DIR)

clean:
	rm -rf build

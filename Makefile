# gemino: the two commands a newcomer needs are `make play` and `make test`.
# The sub-makes that CMake runs print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: play test bench fuzz fuzz-check format format-check deps deps-play deps-test build-play \
	build-test build-bench build-clang screenshot clean

JOBS ?= $(shell nproc)
# Each build directory is a configure preset of CMakePresets.json under the same name.
PLAY_DIR  := build/play
TEST_DIR  := build/test
BENCH_DIR := build/bench
FUZZ_DIR  := build/fuzz
CLANG_DIR := build/clang

# Installs the Debian packages: deps-play what building and playing need, deps-test that and what
# the tests, benchmarks and fuzz targets need as well.
deps: deps-test
deps-play deps-test:
	@./tools/install-deps.sh $(subst deps-,,$@)

build-play: deps-play
	@cmake --preset play >/dev/null
	@cmake --build $(PLAY_DIR) -j $(JOBS)

# Builds everything, makes the card pictures and starts the game in the folder that holds them.
play: build-play
	@./tools/play.sh $(PLAY_DIR)

build-test: deps-test
	@cmake --preset test >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
test: build-test
	@ctest --preset test -j $(JOBS)

build-bench: deps-test
	@cmake --preset bench >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)

# Runs every benchmark; each figure is printed as "NAME: VALUE UNIT".
bench: build-bench
	@./bench/run-all.sh $(BENCH_DIR)

# Builds the libFuzzer targets with clang; run one with e.g.
#   build/fuzz/fuzz/<target>/<binary> -max_total_time=600 fuzz/<target>/corpus
fuzz: deps-test
	@cmake --preset fuzz >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)

# Runs each fuzz target for a few seconds on a copy of its seeds; fails on anything one finds and
# keeps the input at fault in build/fuzz/fuzz/artifacts. Builds the fuzz targets alone.
fuzz-check: deps-test
	@cmake --preset fuzz >/dev/null
	@cmake --build $(FUZZ_DIR) --target gemino_fuzzers -j $(JOBS)
	@ctest --preset fuzz -j $(JOBS)

# Builds the program, the tests and the benchmarks with clang, whose warnings differ from GCC's.
build-clang: deps-test
	@cmake --preset clang >/dev/null
	@cmake --build $(CLANG_DIR) -j $(JOBS)

# format lays out every tracked C and C++ file as .clang-format says; format-check only fails,
# naming the files, when one is laid out otherwise.
format: deps-test
	@./tools/format.sh
format-check: deps-test
	@./tools/format.sh --check

screenshot: build-play deps-test
	@./tools/screenshot.sh $(PLAY_DIR)

clean:
	rm -rf build

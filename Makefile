# The README's two commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
TEST_PRESET ?= sanitize
ARGS ?=
FUZZ_SECONDS ?= 60
# How long `make test` runs each fuzz target on its corpus: enough to run every seed and keep a
# target from rotting.
FUZZ_SMOKE_SECONDS ?= 5

.PHONY: play test setup build debug sanitize clang fuzz fuzz-build format-check bench clean

setup:
	@tools/setup

# Sets up, builds the release program and plays.
play: setup
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS) --target cabyard
	./build/release/cabyard $(ARGS)

# Sets up, builds with the sanitizers and runs every test.
test: setup
	cmake --preset $(TEST_PRESET) >/dev/null
	cmake --build build/$(TEST_PRESET) -j $(JOBS)
	ctest --test-dir build/$(TEST_PRESET) --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) --no-print-directory fuzz-build
	fuzz/run-fuzzers build/fuzz $(FUZZ_SMOKE_SECONDS) $(JOBS)

debug: setup
	cmake --preset debug >/dev/null
	cmake --build build/debug -j $(JOBS)

# The whole tree and its tests built with clang, warnings as errors as with GCC.
clang: setup
	cmake --preset clang >/dev/null
	cmake --build build/clang -j $(JOBS)

# The libFuzzer targets (clang), each run FUZZ_SECONDS on its corpus; see fuzz/run-fuzzers.
fuzz-build: setup
	cmake --preset fuzz >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	fuzz/run-fuzzers build/fuzz $(FUZZ_SECONDS) $(JOBS)

# Lists the files .clang-format would change, and fails when there are any.
format-check:
	tools/format-check

# Google Benchmark programs and whole-program timings, release build.
bench: setup
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS)
	bench/run-all build/release

clean:
	rm -rf build

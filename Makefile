# The README's two commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
TEST_PRESET ?= sanitize
ARGS ?=
FUZZ_SECONDS ?= 60
# How long `make test` runs each fuzz target on its corpus: enough to run every seed and keep a
# target from rotting.
FUZZ_SMOKE_SECONDS ?= 5

.PHONY: play test soak setup build debug sanitize clang fuzz fuzz-build format-check bench clean web web-serve web-test web-bench

setup:
	@tools/setup

# Sets up, builds the release program and plays.
play: setup
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS) --target cabyard
	./build/release/cabyard $(ARGS)

# Sets up, builds with the sanitizers and runs every test, then the page in a browser (make web-test,
# which builds the whole game for the browser too; WEB_TEST=0 leaves it out). The black-box suite runs the
# release program, the one `make play` runs, so that is built first.
WEB_TEST ?= 1
test: setup
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS) --target cabyard
	cmake --preset $(TEST_PRESET) >/dev/null
	cmake --build build/$(TEST_PRESET) -j $(JOBS)
	ctest --test-dir build/$(TEST_PRESET) --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) --no-print-directory fuzz-build
	fuzz/run-fuzzers build/fuzz $(FUZZ_SMOKE_SECONDS) $(JOBS)
	@if [ "$(WEB_TEST)" != 0 ]; then $(MAKE) --no-print-directory web-test; fi

# The browser build: build/web/ holds the page; tools/setup-web prepares (once) the compiler and the
# libraries compiled to WebAssembly. The compiler's JavaScript tools need Debian's node modules in
# sight, whichever node runs them.
web:
	@out=$$(tools/setup-web) && prefix=$$(printf '%s\n' "$$out" | tail -n 1) && \
	  cmake --preset wasm -DCABYARD_WEB_PREFIX="$$prefix" >/dev/null
	NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH} cmake --build build/wasm -j $(JOBS) --target cabyard

# Serves build/web/ on http://localhost:8016/ (PORT=... for another).
web-serve: web
	tools/web-serve build/web --port $(or $(PORT),8016)

# The page in headless Chromium: loads, draws, plays, saves, resumes, answers touch. What the
# page showed is kept in build/web-shots/.
web-test: web
	tools/web-test build/web --screenshots build/web-shots

# The same, with the desktop program measured beside the page: its logic frame and drawn frame rate.
web-bench: web setup
	cmake --preset release >/dev/null
	cmake --build build/release -j $(JOBS) --target cabyard
	tools/web-test build/web --screenshots build/web-shots --native build/release/cabyard

# An hour of game time on the autopilot under the sanitizers, watched for sanitizer reports,
# memory growth and a game stuck in one state. Not part of `make test`: it takes a while.
SOAK_SECONDS ?= 3600
soak: setup
	cmake --preset sanitize >/dev/null
	cmake --build build/sanitize -j $(JOBS) --target cabyard
	tests/blackbox/soak.py build/sanitize/cabyard --seconds $(SOAK_SECONDS)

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

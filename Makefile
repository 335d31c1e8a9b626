# Quietfoot: every target does its own set-up.
#   make play    build the release program only (no tests, no benchmarks) and play it
#   make test    check formatting and generated files, build everything with sanitizers, run every test and check every scene
#   make bench   build the release benchmarks only and run them
#   make fuzz    build the fuzz harnesses (clang, sanitizers) and run each for FUZZ_SECONDS (default 60)
#   make format  reformat the C++ sources
# Building and its speed: docs/building.md.
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps play test bench fuzz format release debug clean

all: debug

deps:
	@scripts/install-deps.sh

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

play: deps
	cmake --preset release >/dev/null
	cmake --build --preset play -j $(JOBS)
	build/release/quietfoot play $(ARGS)

test: deps
	scripts/check-format.sh
	scripts/check-generated.sh
	$(MAKE) --no-print-directory debug
	ctest --preset debug -j $(JOBS)
	scripts/check-scenes.sh build/debug/quietfoot

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset bench -j $(JOBS)
	build/release/bench/quietfoot_bench $(ARGS)

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz.sh $(FUZZ_SECONDS)

format:
	git ls-files -co --exclude-standard -- '*.h' '*.cpp' | xargs -r clang-format -i

clean:
	rm -rf build

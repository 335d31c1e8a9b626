# Quietfoot: every target does its own set-up.
#   make play    build the release program only (no tests, no benchmarks) and play it; with no
#                display (and no ARGS) the bot plays it headless as a demo and prints its log
#   make test    check formatting and generated files, build everything with sanitizers, run every test and check every scene
#   make soak    the bot plays on for SOAK_MINUTES (default 60) simulated minutes under the sanitizers
#   make bench   build the release benchmarks only and run them
#   make fuzz    build the fuzz harnesses (clang, sanitizers) and run each for FUZZ_SECONDS (default 60)
#   make format  reformat the C++ sources
# Building and its speed: docs/building.md.
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 60

.PHONY: all deps play test soak bench fuzz format release debug clean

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
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$SDL_VIDEODRIVER" ] && [ -z "$(ARGS)" ]; then \
		echo "make play: there is no display here, so the bot plays the level for you, headless (docs/autoplay.md):"; \
		build/release/quietfoot autoplay --tape build/autoplay-demo.qfreplay; \
	else \
		build/release/quietfoot play $(ARGS); \
	fi

test: deps
	scripts/check-format.sh
	scripts/check-generated.sh
	$(MAKE) --no-print-directory debug
	ctest --preset debug -j $(JOBS)
	scripts/check-scenes.sh build/debug/quietfoot

soak: deps
	$(MAKE) --no-print-directory debug
	ASAN_OPTIONS=quarantine_size_mb=4:$$ASAN_OPTIONS build/debug/quietfoot autoplay --seed 1 --soak $(SOAK_MINUTES)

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

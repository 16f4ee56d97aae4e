# The two set-up commands: `make run` builds and plays, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= $(if $(CI),-DSPELLHANDS_WERROR=ON,)
ARGS ?=
FUZZ_SECONDS ?= 20
FUZZ_TARGETS ?=
FUZZ_ARGS ?=

.PHONY: run test test-asan fuzz build bench deps validate

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset release $(CMAKE_FLAGS)
	cmake --build --preset release -j $(JOBS)

run: build
	@scripts/play.sh $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

test-asan: deps
	cmake --preset asan $(CMAKE_FLAGS)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Fuzz targets for the readers of outside data, each run FUZZ_SECONDS on its corpus.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_TARGETS="$(FUZZ_TARGETS)" FUZZ_ARGS="$(FUZZ_ARGS)" tests/fuzz/run.sh build/fuzz

bench: build
	./build/release/bench/bench

validate: build
	./build/release/src/app/spellhands --validate

# Not in CI: the bot plays N levels (default 300) with random seeds and ad outcomes, in one process
# and in processes of ten levels; prints wins, losses, time-outs and memory.
.PHONY: soak
soak: build
	@scripts/soak.sh $(or $(N),300)

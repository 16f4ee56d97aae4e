# The two set-up commands: `make run` builds and plays, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= $(if $(CI),-DSPELLHANDS_WERROR=ON,)
ARGS ?=

.PHONY: run test test-asan build bench deps validate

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

bench: build
	./build/release/bench/bench

validate: build
	./build/release/src/app/spellhands --validate

# Not in CI: the bot plays N levels (default 300) with random seeds and ad outcomes, in one process
# and in processes of ten levels; prints wins, losses, time-outs and memory.
.PHONY: soak
soak: build
	@scripts/soak.sh $(or $(N),300)

# Two entry points for a fresh machine: `make play` and `make test`. Both install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build play test bench clean

setup:
	./scripts/setup

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTHARO_WERROR=ON $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Options for the game; by default it opens at "Open" and signs in from there.
PLAY ?=
play: build
	$(BUILD)/app/zentharo $(PLAY)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DZENTHARO_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	for b in $(BUILD)-bench/bench/bench_*; do $$b || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD)-bench

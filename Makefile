# Two entry points for a fresh machine: `make play` and `make test`. Both install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build play test sanitize bench clean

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

# The whole suite again, built with the address and undefined-behaviour sanitizers in $(BUILD)-sanitize/.
# SDL loads the OpenGL libraries and their software driver for the window's renderer and unloads them before
# the process ends, so that what they keep would be reported from unknown code: they stay loaded for the whole
# run, and what the display libraries keep until the end is left out by name (tests/leaks.supp).
SANITIZE_PRELOAD = libGL.so.1 libGLX.so.0 libGLdispatch.so.0 libEGL.so.1 libEGL_mesa.so.0 \
	$(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))
SANITIZE_ENV = LD_PRELOAD="$(SANITIZE_PRELOAD)" \
	ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/leaks.supp \
	UBSAN_OPTIONS=print_stacktrace=1
sanitize: setup
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTHARO_WERROR=ON \
		-DZENTHARO_SANITIZE=address,undefined $(CMAKE_FLAGS)
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DZENTHARO_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	for b in $(BUILD)-bench/bench/bench_*; do $$b || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-sanitize

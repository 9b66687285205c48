# Thin wrapper around CMake. `make run` builds, stages and starts the program
# in build/run, in this terminal; `make window` starts it there in a window of
# its own, detached from the terminal, as the desktop starts it; `make test`
# builds and runs every test; `make deb` builds the Debian package.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps build test run window stage bench deb clean

all: build

deps:
	@tools/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

stage: build
	cmake --build $(BUILD) --target stage

run: stage
	cd $(BUILD)/run && ./KAMIX

# No terminal on its streams and a session of its own: the window opens on
# the display of this desktop, and closing the terminal leaves it running.
window: stage
	cd $(BUILD)/run && setsid ./KAMIX < /dev/null > /dev/null 2>&1 &

bench: build
	cmake --build $(BUILD) --target bench_run

# The Debian package, built in $(BUILD)/deb and checked by lintian.
deb: deps
	tools/make-deb $(BUILD)/deb $(JOBS)

clean:
	rm -rf $(BUILD)

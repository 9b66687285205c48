# Thin wrapper around CMake. `make run` builds, stages and starts the program
# in build/run; `make test` builds and runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps build test run stage bench clean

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

bench: build
	cmake --build $(BUILD) --target bench_run

clean:
	rm -rf $(BUILD)

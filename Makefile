# Thin wrapper around CMake. `make run` builds, stages and starts the program
# in build/run, in this terminal; `make window` starts it there in a window of
# its own, detached from the terminal, as the desktop starts it; `make test`
# builds and runs every test; `make deb` builds the Debian package.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps build test test-sanitize run window stage bench deb fuzz clean web web-serve bench-web

all: build

deps:
	@tools/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build web
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Only what the staged folder holds is built: the two programs and the data.
stage: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target stage

# The unit and scenario tests (and the fuzz targets' replays) again, built
# with AddressSanitizer and UBSan in their own folder; any finding fails.
SANITIZE_BUILD ?= build-sanitize
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DKAMIX_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) -LE 'e2e|install'

run: stage
	cd $(BUILD)/run && ./KAMIX

# No terminal on its streams and a session of its own: the window opens on
# the display of this desktop, and closing the terminal leaves it running.
window: stage
	cd $(BUILD)/run && setsid ./KAMIX < /dev/null > /dev/null 2>&1 &

bench: build web
	cmake --build $(BUILD) --target bench_run
	$(WEB_BENCH)

# The browser's version: its size, its first frames beside the window's
# (KAMIX and KAMIX1 of this build under Xvfb, in the same run), key to
# canvas, at rest.
WEB_BENCH = node bench/web_bench.js $(WEB_SITE) $(BUILD)/launcher/KAMIX $(BUILD)/main/KAMIX1 \
            $(BUILD)/tests/e2e/window_probe $(BUILD)/web-course
bench-web: build web
	$(WEB_BENCH)

# The Debian package, built in $(BUILD)/deb and checked by lintian.
deb: deps
	tools/make-deb $(BUILD)/deb $(JOBS)

# The fuzz targets (fuzz/), built with clang and libFuzzer in their own
# folder, each run for FUZZ_SECONDS; the findings are kept in
# $(FUZZ_BUILD)/fuzz-findings. `make test` replays the seeds and past findings.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DKAMIX_FUZZ=ON \
	      -DKAMIX_SANITIZE=ON -DKAMIX_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)

# The browser's version (web/): the program compiled by Emscripten and its
# site in $(WEB_SITE), with the course as datconv makes it (tools/make-web,
# which the package's build runs too); `make web-serve`
# serves the site on the loopback address.
WEB_BUILD ?= $(BUILD)/web-build
WEB_SITE  ?= $(BUILD)/web
WEB_PORT  ?= 8025
web: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target datconv
	tools/make-web $(BUILD)/tools/datconv $(BUILD)/web-course $(WEB_BUILD) $(WEB_SITE) $(JOBS)

web-serve: web
	@echo "KAMIX dans le navigateur : http://127.0.0.1:$(WEB_PORT)/"
	cd $(WEB_SITE) && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

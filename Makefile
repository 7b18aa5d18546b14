# The two entry points: `make play` and `make test`. Everything else is a step of those.
# The libraries and test programs are compiled eight files at a time, which CI's time needs;
# FILE_BY_FILE=ON compiles each file on its own, in a folder of its own (build-files/), so that
# compile_commands.json has every file as the compiler sees it (`make build FILE_BY_FILE=ON`).
FILE_BY_FILE ?= OFF
ifeq ($(FILE_BY_FILE),ON)
BUILD ?= build-files
endif
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# The code builds warnings-clean with both compilers; CI sets WERROR=ON to keep it so.
WERROR ?= OFF
SANITIZE_CC ?= clang-16
SANITIZE_CXX ?= clang++-16
TEST_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

.PHONY: deps configure build play test test-sanitize bench fuzz screenshots clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_WERROR=$(WERROR) \
		-DZENTREL_FILE_BY_FILE=$(FILE_BY_FILE)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game and its data only (the game's target depends on its data); it opens a window, so it
# needs a display.
play: configure
	cmake --build $(BUILD) -j $(JOBS) --target vorrim
	$(BUILD)/game/vorrim

test: build
	$(TEST_ENV) JOBS=$(JOBS) scripts/run-tests.sh $(BUILD)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, built by Clang, so that CI
# builds and runs the code with both compilers (`make test` builds with the system's GCC).
# intercept_tls_get_addr=0: the runtime's own record of thread-local blocks guesses their bounds
# from the block's address, and a block that happens to start 16 bytes into a page is read as a
# range from a bogus header; the leak scan then crashes ("Tracer caught signal 11") after the
# tests passed. The blocks are still found through each thread's own table of them, so nothing
# they hold is reported as leaked.
# A folder configured by another compiler is started afresh: CMake, told of a new compiler, would
# drop the cached options (the sanitizers among them) and build without them.
test-sanitize: deps
	@if grep -qs '^CMAKE_CXX_COMPILER:' $(ASAN_BUILD)/CMakeCache.txt && \
	  ! grep -qs '^CMAKE_CXX_COMPILER:.*[=/]$(SANITIZE_CXX)$$' $(ASAN_BUILD)/CMakeCache.txt; then \
	  echo "$(ASAN_BUILD) was configured with another compiler: removing it"; rm -rf $(ASAN_BUILD); fi
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTREL_SANITIZE=ON -DZENTREL_BENCH=OFF \
		-DZENTREL_WERROR=$(WERROR) -DZENTREL_FILE_BY_FILE=OFF \
		-DCMAKE_C_COMPILER=$(SANITIZE_CC) -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(TEST_ENV) JOBS=$(JOBS) ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
		scripts/run-tests.sh $(ASAN_BUILD)

# Every fuzz target under libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (clang), for
# FUZZ_SECONDS each. The tests replay the seeds and past crash inputs; this is the long search.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_FUZZ=ON -DZENTREL_BENCH=OFF \
		-DZENTREL_FILE_BY_FILE=OFF \
		-DCMAKE_C_COMPILER=$(SANITIZE_CC) -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh $(FUZZ_BUILD)

# The README's pictures (docs/*.png), remade by vorrim-playtest from the committed inputs.
screenshots: build
	@scripts/install-deps.sh imagemagick
	$(TEST_ENV) scripts/screenshots.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bench/bench_*; do $(TEST_ENV) $$b; done

clean:
	rm -rf $(BUILD) build-files $(ASAN_BUILD) $(FUZZ_BUILD)

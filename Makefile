# The two entry points: `make play` and `make test`. Everything else is a step of those.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
TEST_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

.PHONY: deps build play test test-sanitize bench clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/game/vorrim

test: build
	$(TEST_ENV) JOBS=$(JOBS) scripts/run-tests.sh $(BUILD)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer (CI runs both).
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTREL_SANITIZE=ON -DZENTREL_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(TEST_ENV) JOBS=$(JOBS) ASAN_OPTIONS=detect_leaks=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
		scripts/run-tests.sh $(ASAN_BUILD)

bench: build
	@for b in $(BUILD)/bench/bench_*; do $(TEST_ENV) $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

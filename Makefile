# The two everyday commands: `make run` plays the game, `make test` runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
ARGS ?=
# `make sanitize` builds and tests in its own folder; `make fuzz` too, for FUZZ_SECONDS per target.
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: setup configure build run test bench format clean sanitize fuzz web web-test

setup:
	@bash tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash tools/run.sh $(BUILD_DIR)/src/quillmere $(ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer; any finding fails it.
sanitize: setup
	@bash tools/sanitize.sh $(SANITIZE_DIR) $(JOBS)

# Each fuzz target under libFuzzer for a bounded time (installs clang's fuzzer runtime if missing).
fuzz: setup
	@bash tools/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(JOBS)

bench: build
	@bash tools/bench.sh $(BUILD_DIR)

# The browser build (build-web/, served as static files) and its test in headless Chromium.
WEB_DIR ?= build-web
export WEB_DIR
web: build
	@JOBS=$(JOBS) bash tools/web/build.sh $(BUILD_DIR) $(WEB_DIR)

web-test: web
	@bash tools/web/test.sh $(BUILD_DIR) $(WEB_DIR)

format:
	@find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)

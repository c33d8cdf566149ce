# Thin wrapper over CMake. `make play` and `make test` work on a fresh Debian 12 machine (as root).
BUILD ?= build
JOBS ?= $(shell nproc)
DEBIAN_PACKAGES := cmake g++ make pkg-config libsdl2-dev libbullet-dev libopenal-dev libsqlite3-dev \
  libepoxy-dev libstb-dev nlohmann-json3-dev libglm-dev xvfb xauth mesa-utils libgl1-mesa-dri \
  libegl-dev libgles-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core libcli11-dev \
  libtinygltf-dev \
  clang-format clang-tidy

.PHONY: deps configure build play test bench soak format lint clean sounds textures models web web-test

deps:
	@./tools/install-deps.sh $(DEBIAN_PACKAGES)

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# Opens the game on its main menu in a window. With no display it says so in one line first, with
# how to run headless or under Xvfb, then builds (for those) and stops there. The game's debug log
# is in its data folder (stuntgame.log); --verbose also prints it.
play:
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "No display to open the game's window on: building it to run headless (./$(BUILD)/stuntgame --headless --frames 600 --screenshot shot.png) or under Xvfb (xvfb-run -a -s \"-screen 0 1280x720x24\" make play)."; \
	fi
	@$(MAKE) --no-print-directory build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "Opening the game: the mouse presses the buttons, arrow keys or W/A/S/D ride and drive, F11 fullscreen."; \
	  ./$(BUILD)/stuntgame; \
	fi

test: build
	cd $(BUILD) && ALSOFT_DRIVERS=null ctest --output-on-failure -j $(JOBS)

# The browser build (docs/web.md): emscripten and the libraries built once from Debian's sources
# into build-web/deps, then the site in build-web/. web-test plays it in headless Chromium as a
# phone, served on the loopback address only, and compares every reference replay's outcome with
# the desktop build's.
WEB_BUILD ?= build-web
WEB_PACKAGES := emscripten node-acorn tcl chromium openssl dpkg-dev xz-utils
web:
	@./tools/install-deps.sh $(WEB_PACKAGES)
	./tools/web/build.sh $(WEB_BUILD) $(JOBS)

web-test: web build
	NATIVE_BUILD=$(BUILD) ./tools/web/test.sh $(WEB_BUILD)

# The sanitizers and the fuzzers (docs/testing.md). The suite under ASan+UBSan builds with g++ into
# build-asan; the fuzzers need libFuzzer, which comes with Debian's clang, so only they install it.
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_SECONDS ?= 600
FUZZ_RUNS ?= 4000
FUZZ_LONG_SECONDS ?= 3600
SANITIZER_ENV := ALSOFT_DRIVERS=null \
  ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp
.PHONY: test-asan fuzz-build fuzz fuzz-long

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTUNTGAME_SANITIZE=ON
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

fuzz-build: deps
	@./tools/install-deps.sh $(FUZZ_PACKAGES)
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DSTUNTGAME_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

# Every fuzzer at once for FUZZ_RUNS inputs from a fixed seed (CI: the same inputs each time, so
# a run repeats the one before on the same code), or FUZZ_LONG_SECONDS each on demand (an hour:
# one process per fuzzer, so a CPU-hour each on a machine with a core for each), from a new seed
# each time.
fuzz: fuzz-build
	$(SANITIZER_ENV) ./fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) 1 $(FUZZ_RUNS)

fuzz-long: fuzz-build
	$(SANITIZER_ENV) ./fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_LONG_SECONDS)

# Runs every benchmark and writes their tables into docs/performance.md.
bench: build
	ALSOFT_DRIVERS=null ./$(BUILD)/bench/stuntgame_bench --report=docs/performance.md

# The long soak and kill runs: a minute of random play per level visit, three visits each, and
# 2000 kills of the game while it saves.
SOAK_SECONDS ?= 60
SOAK_KILLS ?= 2000
soak: build
	cd $(BUILD) && ALSOFT_DRIVERS=null STUNTGAME_SOAK_SECONDS=$(SOAK_SECONDS) STUNTGAME_SOAK_ROUNDS=3 \
	  STUNTGAME_DURABILITY_KILLS=$(SOAK_KILLS) tests/stuntgame_tests --gtest_filter='Soak.*:Durability.*'

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

lint: configure
	git ls-files '*.cpp' | grep -v '^tests/\|^bench/' | xargs clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf $(BUILD)

# Rewrites the generated sounds in assets/ (the same bytes on every machine).
sounds:
	python3 tools/make_sounds.py assets

# Rewrites the generated textures in assets/textures (the same pictures on every machine).
textures:
	python3 tools/make_textures.py assets
	python3 tools/make_ui_skin.py assets

models:
	python3 tools/make_models.py assets

# Rides every shipped bike and car headless and writes their feel figures into docs/feel.md.
.PHONY: feel
feel: build
	ALSOFT_DRIVERS=null ./$(BUILD)/bench/stuntgame_feel --report=docs/feel.md

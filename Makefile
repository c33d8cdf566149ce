# Thin wrapper over CMake. `make play` and `make test` work on a fresh Debian 12 machine (as root).
BUILD ?= build
JOBS ?= $(shell nproc)
DEBIAN_PACKAGES := cmake g++ make pkg-config libsdl2-dev libbullet-dev libopenal-dev libsqlite3-dev \
  libepoxy-dev libstb-dev nlohmann-json3-dev libglm-dev xvfb xauth mesa-utils libgl1-mesa-dri \
  libegl-dev libgles-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core libcli11-dev \
  clang-format clang-tidy

.PHONY: deps configure build play test bench format lint clean sounds

deps:
	@./tools/install-deps.sh $(DEBIAN_PACKAGES)

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# The menus are not built yet, so play opens the stunt scene's practice track in a window. With
# no display it says so in one line, with how to run headless or under Xvfb, and stops there.
play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "Opening the game in a window on the practice track: arrow keys or W/A/S/D ride, F11 fullscreen."; \
	  ./$(BUILD)/stuntgame --scene CarStuntGame; \
	else \
	  echo "No display to open the game's window on: run it headless (./$(BUILD)/stuntgame --headless --scene CarStuntGame --frames 600 --screenshot shot.png) or under Xvfb (xvfb-run -a -s \"-screen 0 1280x720x24\" make play)."; \
	fi

test: build
	cd $(BUILD) && ALSOFT_DRIVERS=null ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/stuntgame_bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

lint: configure
	git ls-files '*.cpp' | grep -v '^tests/\|^bench/' | xargs clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf $(BUILD)

# Rewrites the generated sounds in assets/ (the same bytes on every machine).
sounds:
	python3 tools/make_sounds.py assets

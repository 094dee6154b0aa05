# Entry points for a fresh Debian machine: `make test`, `make demo` and `make package`.
# Each installs the Debian packages the build needs when they are missing.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
# Warnings are errors in the project's own builds; a plain `cmake` leaves them warnings.
WERROR ?= ON
PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libvterm-dev libcsv-dev libncurses-dev libcairo2-dev fonts-dejavu-core \
            libpugixml-dev glabels-data \
            poppler-utils groff-base mandoc man-db dpkg-dev file python3
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build test demo package clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DORVEX_WERROR=$(WERROR) $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j2

demo: build
	tools/make_demo.sh $(BUILD_DIR)/bin $(BUILD_DIR)/demo
	cd "$$(cat $(BUILD_DIR)/demo/.last_data_directory)" && exec "$(abspath $(BUILD_DIR))/bin/reportgen"

# orvex-tools_VERSION_ARCH.deb in $(BUILD_DIR); tools/check_package.sh checks it as CI does.
package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR)

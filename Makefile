# Set-up and everyday commands. `make run` and `make test` install what is missing (Debian),
# configure, build and run.

BUILD ?= build
SAN_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
PACKAGES := cmake g++ make qt6-base-dev libgtest-dev libgmock-dev clang-format ser2net \
            dpkg-dev help2man desktop-file-utils man-db
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test test-sanitize test-tsan bench install package test-install \
        format clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/app/camtool --simulate color8k

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address,undefined -DWITH_BENCH=OFF >/dev/null
	cmake --build $(SAN_BUILD) -j$(JOBS)
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# The serial ring and reader thread under ThreadSanitizer.
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread -DWITH_BENCH=OFF >/dev/null
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target test_serial_port test_protocol_sim
	cd $(TSAN_BUILD) && ctest --output-on-failure -R 'SerialPort|ByteRing|Sim'

bench: build
	$(BUILD)/bench/exchange
	$(BUILD)/bench/window
	$(BUILD)/bench/luteditor
	$(BUILD)/bench/rfc2217
	$(BUILD)/bench/window_log

# The programs, desktop entry, icon, man pages and udev rule under $(PREFIX).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, in $(BUILD)/camtool_VERSION_ARCH.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# Installs the package with apt, uses it, removes it again (root only; CI).
test-install: package
	tests/package/install-test.sh $(BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD)

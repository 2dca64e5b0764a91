# Set-up and everyday commands. `make run` and `make test` install what is missing (Debian),
# configure, build and run.

BUILD ?= build
SAN_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# Most tests wait on a simulated camera's answer or time-out rather than on the processor, so
# `make test` runs three of them per job.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 3 )))
PREFIX ?= /usr/local
PACKAGES := cmake g++ make qt6-base-dev libgtest-dev libgmock-dev clang-format ser2net \
            pybind11-dev python3-dev python3-pytest \
            dpkg-dev help2man desktop-file-utils man-db udev zlib1g-dev lintian
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_TARGETS := fuzz_reply fuzz_setting_file fuzz_lut_file fuzz_sim_request fuzz_telnet
# Seconds each fuzz target runs: long in `make fuzz`, a smoke run in CI.
FUZZ_SECONDS ?= 1800
# Executions after which a long run stops early; -1 for none.
FUZZ_RUNS ?= -1
FUZZ_SMOKE_SECONDS ?= 20
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps deps-fuzz configure build build-bench run test test-sanitize test-tsan fuzz-build fuzz \
        fuzz-smoke bench bench-a11y bench-several install uninstall package lint-package test-install format \
        clean help

all: build

# Installs the Debian packages of the list given that are missing.
define install-missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

deps: ## install the Debian packages the build and the tests need
	$(call install-missing,$(PACKAGES))

deps-fuzz: deps
	$(call install-missing,$(FUZZ_PACKAGES))

configure: deps ## configure the build folder
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure ## build the programs and tests
	cmake --build $(BUILD) -j$(JOBS)

build-bench: build ## build the benchmarks as well
	cmake --build $(BUILD) -j$(JOBS) --target benches

run: build ## build, then open the window on the simulated colour camera
	$(BUILD)/app/camtool --simulate color8k

test: build ## build, then run every test headless
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(TEST_JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps ## run every test under AddressSanitizer and UBSan
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address,undefined -DWITH_BENCH=OFF >/dev/null
	cmake --build $(SAN_BUILD) -j$(JOBS)
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# The whole suite under ThreadSanitizer. Qt is not built with it, so tests/tsan.supp silences
# reports that lie wholly inside Qt's own libraries; none of ours is suppressed.
test-tsan: deps ## run every test under ThreadSanitizer
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread -DWITH_BENCH=OFF >/dev/null
	cmake --build $(TSAN_BUILD) -j$(JOBS)
	cd $(TSAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
	  ctest --output-on-failure -j$(JOBS)

# The fuzz targets, built with clang, libFuzzer, AddressSanitizer and UBSan.
fuzz-build: deps-fuzz ## build the fuzz targets with clang and libFuzzer
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DWITH_FUZZ=ON -DWITH_TESTS=OFF -DWITH_BENCH=OFF -DSANITIZE=address,undefined >/dev/null
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(FUZZ_TARGETS)

# Long runs, one target after the other (FUZZ_SECONDS each); prints the executions reached.
fuzz: fuzz-build ## run every fuzz target for FUZZ_SECONDS
	FUZZ_RUNS=$(FUZZ_RUNS) fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The short run of every target that CI makes.
fuzz-smoke: fuzz-build ## run every fuzz target briefly, as CI does
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS) $(FUZZ_TARGETS)

bench: build-bench ## run the benchmarks
	$(BUILD)/bench/exchange
	$(BUILD)/bench/window
	$(BUILD)/bench/luteditor
	$(BUILD)/bench/rfc2217
	$(BUILD)/bench/share
	$(BUILD)/bench/window_log
	$(BUILD)/bench/settingfile
	$(BUILD)/bench/several
	if ls $(BUILD)/python/camtool*.so >/dev/null 2>&1; then bench/python-get $(BUILD); fi

# Four simulated cameras at 115200 baud saved by one camctl, against one camera.
bench-several: build-bench ## time camctl on four cameras at once against one camera
	$(BUILD)/bench/several

# How fast the window answers a screen reader while it reads a camera or waits for a silent one.
bench-a11y: build ## time accessibility queries (AT-SPI) during camera work
	$(call install-missing,xvfb at-spi2-core dbus python3-dbus)
	bench/a11y-latency $(BUILD)

# The programs, desktop entry, icon, man pages and udev rule under $(PREFIX).
install: build ## install under PREFIX (default /usr/local)
	cmake --install $(BUILD) --prefix $(PREFIX)

# The files the last `make install` listed in its manifest; folders it made stay.
uninstall: ## remove what the last install put under its prefix
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	xargs -d '\n' rm -f < $(BUILD)/install_manifest.txt
	rm -f $(BUILD)/install_manifest.txt

# The Debian package, in $(BUILD)/camtool_VERSION_ARCH.deb. The build carries the hardening flags
# Debian asks for (fortified functions, stack protector, full RELRO).
package: build ## build the Debian package
	cd $(BUILD) && cpack -G DEB

# lintian, pedantic tags included, must find nothing in the package.
lint-package: package ## run lintian on the Debian package
	tests/package/lint-package.sh $(BUILD)

# Installs the package with apt, uses it, removes it again (root only; CI).
test-install: lint-package ## lintian, then install the package, use it and remove it (root)
	tests/package/install-test.sh $(BUILD)

format: ## clang-format every source file
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean: ## remove the build folders
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)

# One line per target, from the "## " text after its name.
help: ## list these targets
	@grep -E '^[a-z-]+:.*## ' $(firstword $(MAKEFILE_LIST)) | \
	  sed -E 's/^([a-z-]+):.*## (.*)/\1\t\2/' | expand -t 16

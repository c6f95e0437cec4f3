# make        configure and build into build/ (the program is build/zorvant)
# make run    build the program alone and start it in this terminal
# make install    install the program and its manual page under PREFIX (default /usr/local);
#                 DESTDIR, when given, is put in front of every installed path (staged installs)
# make uninstall  remove what make install put there (same PREFIX and DESTDIR)
# make test   install what the tests lack (Debian packages), build, run every test
# make bench  build and run the benchmarks, and the solve's cost with the software extended type
# make aarch64       cross-build for 64-bit ARM Linux into build-aarch64/ (build-aarch64/zorvant)
# make test-aarch64  run its tests there under qemu-user
# make bench-aarch64 the solve's cost there, under qemu-user
# make deb          the Debian package zorvant_VERSION_ARCH.deb in build-deb/ (tests run while it
#                   builds unless DEB_BUILD_OPTIONS=nocheck), held to lintian
# make deb-arm64    the arm64 package, cross-built without tests, checked under qemu-user
# WERROR=1 treats warnings as errors for that one command; it does not stay in build/.
BUILD ?= build
SOFT_BUILD ?= build-soft
AARCH64_BUILD ?= build-aarch64
AARCH64_RUN = qemu-aarch64 -L /usr/aarch64-linux-gnu
# Under qemu-user the emulator, not the program, handles a death by a core-dumping signal and a
# SIGTERM that interrupts a blocked write: those tests are left to the native build.
AARCH64_NATIVE_ONLY = Signals/ProcessOnAPty|BlockedOutput|ExitPath.RestoresTheTerminal/Quit|RealTerminalEnding.*/CtrlBackslash
DEB_BUILD ?= build-deb
DEB_VERSION = $(shell dpkg-parsechangelog -l debian/changelog -S Version)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
ifeq ($(WERROR),1)
CMAKE_FLAGS += -DZORVANT_WERROR=ON
else
CMAKE_FLAGS += -DZORVANT_WERROR=OFF
endif

.PHONY: all configure program run install uninstall test test-packages bench aarch64 test-aarch64 \
        bench-aarch64 deb deb-arm64 clean
all: configure
	cmake --build $(BUILD) -j$$(nproc)

configure:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# The program alone: none of the tests, benchmarks or fuzz replays.
program: configure
	cmake --build $(BUILD) --target zorvant -j$$(nproc)

run: program
	./$(BUILD)/zorvant

# CMake's install rules (the root CMakeLists.txt) say what goes where; the uninstall script the
# configure writes removes the same files.
install: program
	DESTDIR='$(DESTDIR)' cmake --install $(BUILD) --prefix '$(PREFIX)'

uninstall: configure
	DESTDIR='$(DESTDIR)' cmake -DPREFIX='$(PREFIX)' -P $(BUILD)/uninstall.cmake

test-packages:
	.ci/install-packages build test deb

test: test-packages
	$(MAKE) all
	ctest --test-dir $(BUILD) --output-on-failure -j$$(nproc)

bench: test-packages configure
	.ci/install-packages bench
	cmake --build $(BUILD) --target zorvant_bench -j$$(nproc)
	./$(BUILD)/bench/zorvant_bench
	cmake --build $(BUILD) --target zorvant_solve_cost -j$$(nproc)
	cmake -S . -B $(SOFT_BUILD) -DZORVANT_SOFT_EXTENDED=ON $(CMAKE_FLAGS)
	cmake --build $(SOFT_BUILD) --target zorvant_solve_cost -j$$(nproc)
	./$(BUILD)/bench/zorvant_solve_cost
	./$(SOFT_BUILD)/bench/zorvant_solve_cost

aarch64:
	.ci/install-packages build cross
	cmake -S . -B $(AARCH64_BUILD) --toolchain cmake/aarch64-linux-gnu.cmake $(CMAKE_FLAGS)
	cmake --build $(AARCH64_BUILD) -j$$(nproc)

test-aarch64: test-packages
	$(MAKE) aarch64
	ctest --test-dir $(AARCH64_BUILD) -E '$(AARCH64_NATIVE_ONLY)' --output-on-failure -j$$(nproc)

bench-aarch64: aarch64
	$(AARCH64_RUN) ./$(AARCH64_BUILD)/bench/zorvant_solve_cost

deb:
	.ci/install-packages build test deb
	packaging/build-deb $(DEB_BUILD)

deb-arm64:
	.ci/install-packages build deb deb-arm64
	packaging/build-deb $(DEB_BUILD) arm64
	RUN="$(AARCH64_RUN)" packaging/check-deb $(DEB_BUILD)/zorvant_$(DEB_VERSION)_arm64.deb

clean:
	rm -rf $(BUILD) $(SOFT_BUILD) $(AARCH64_BUILD) $(DEB_BUILD)

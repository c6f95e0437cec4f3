# make        configure and build into build/ (the program is build/zorvant)
# make run    build the program alone and start it in this terminal
# make install    install the program and its manual page under PREFIX (default /usr/local);
#                 DESTDIR, when given, is put in front of every installed path (staged installs)
# make uninstall  remove what make install put there (same PREFIX and DESTDIR)
# make test   install what the tests lack (Debian packages), build, run every test, the browser's
#             among them
# make bench  build and run the benchmarks, the solve's cost with the software extended type,
#             the stability judgements' in both extended types, and the input formula's cost
#             beside a compiled FCN
# make aarch64       cross-build for 64-bit ARM Linux into build-aarch64/ (build-aarch64/zorvant)
# make test-aarch64  run its tests there under qemu-user
# make bench-aarch64 the solve's cost there, under qemu-user
# make deb          the Debian package zorvant_VERSION_ARCH.deb in build-deb/ (tests run while it
#                   builds unless DEB_BUILD_OPTIONS=nocheck), held to lintian
# make deb-arm64    the arm64 package, cross-built without tests, checked under qemu-user
# make web          the browser's site in build-web/site/ (emscripten, xterm.js from npm)
# make web-serve    serve it on http://127.0.0.1:8080/ (WEB_PORT=...), this machine only
# make test-web     the browser's program held to the native one: under node, and in headless
#                   chromium (make test runs it too)
# make release      dist/: the static executables for x86-64 and aarch64, both packages, the site,
#                   the manual page and SHA256SUMS, each checked, built in build-release/
#                   (RELEASE_BUILD=..., DIST=...), the same bytes from the same commit anywhere
# JOBS=n     at most n jobs in every step, the builds and ctest alike (default: every processor)
# WERROR=1   treats warnings as errors, in folders of their own (build-werror/, build-soft-werror/,
#            build-aarch64-werror/), so that switching between it and a plain make rebuilds nothing

# make expands a variable typed on its command line wherever it is used or handed to a recipe's
# environment, and the make that `cmake --build` starts expands it again: a $( or ${ in one
# would be run as a function (a $(shell ...)). Such a value is refused here, before anything is
# expanded. A value in the environment (PREFIX='...' make install) is taken as typed.
dollar_paren := $$(
dollar_brace := $${
runs_a_function = $(or $(findstring $(dollar_paren),$(value $(1))),$(findstring $(dollar_brace),$(value $(1))))
typed_to_run := $(strip $(foreach name,$(.VARIABLES),$(if $(filter command line,$(origin $(name))),$(if $(call runs_a_function,$(name)),$(name)))))
ifneq ($(typed_to_run),)
$(error $(typed_to_run) on make's command line holds $(dollar_paren) or $(dollar_brace), which make would run: refused; give it in the environment instead, where it is taken as typed)
endif

JOBS ?= $(shell nproc)
ifeq ($(WERROR),1)
flavour = -werror
werror_flag = -DZORVANT_WERROR=ON
else
werror_flag = -DZORVANT_WERROR=OFF
endif
BUILD ?= build$(flavour)
SOFT_BUILD ?= build-soft$(flavour)
AARCH64_BUILD ?= build-aarch64$(flavour)
# Runs a 64-bit ARM program here under qemu-user; the cross build's tests use it too.
AARCH64_RUN = $(CURDIR)/cmake/run-aarch64
DEB_BUILD ?= build-deb
DEB_VERSION = $(shell dpkg-parsechangelog -l debian/changelog -S Version)
WEB_BUILD ?= build-web$(flavour)
WEB_PORT ?= 8080
RELEASE_BUILD ?= build-release
DIST ?= dist
# Debian's emscripten runs its JavaScript optimizer under node, which finds the optimizer's
# modules only through NODE_PATH when node is not Debian's own build.
WEB_ENV = NODE_PATH=/usr/share/nodejs
CMAKE_FLAGS ?=
configure_flags = $(CMAKE_FLAGS) $(werror_flag)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all configure program run install uninstall test test-packages bench aarch64 test-aarch64 \
        bench-aarch64 deb deb-arm64 web web-serve test-web release clean
all: configure
	cmake --build $(BUILD) -j$(JOBS)

configure:
	cmake -S . -B $(BUILD) $(configure_flags)

# The program alone: none of the tests, benchmarks or fuzz replays.
program: configure
	cmake --build $(BUILD) --target zorvant -j$(JOBS)

run: program
	./$(BUILD)/zorvant

# The configure lists what goes where (BUILD/install-files.txt); packaging/install-files installs
# or removes those files. PREFIX and DESTDIR reach it through the environment as they were typed
# ($(value ...), never read by a shell), so blanks, quotes, $ and backslashes stay theirs; one
# typed on the command line with a $( or ${ is refused above.
install uninstall: export ZORVANT_PREFIX := $(value PREFIX)
install uninstall: export ZORVANT_DESTDIR := $(value DESTDIR)
install: program
	packaging/install-files install $(BUILD)

uninstall: configure
	packaging/install-files uninstall $(BUILD)

test-packages:
	.ci/install-packages build test deb

# The browser's tests need the web group too: installed with the rest, in one go.
test:
	.ci/install-packages build test deb web
	$(MAKE) all
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	$(MAKE) test-web

bench: test-packages configure
	.ci/install-packages bench
	cmake --build $(BUILD) --target zorvant_bench -j$(JOBS)
	./$(BUILD)/bench/zorvant_bench
	cmake --build $(BUILD) --target zorvant_solve_cost zorvant_input_cost zorvant_stability_cost \
	  -j$(JOBS)
	cmake -S . -B $(SOFT_BUILD) -DZORVANT_SOFT_EXTENDED=ON $(configure_flags)
	cmake --build $(SOFT_BUILD) --target zorvant_solve_cost zorvant_stability_cost -j$(JOBS)
	./$(BUILD)/bench/zorvant_solve_cost
	./$(SOFT_BUILD)/bench/zorvant_solve_cost
	./$(BUILD)/bench/zorvant_stability_cost
	./$(SOFT_BUILD)/bench/zorvant_stability_cost
	./$(BUILD)/bench/zorvant_input_cost

aarch64:
	.ci/install-packages build cross
	cmake -S . -B $(AARCH64_BUILD) --toolchain cmake/aarch64-linux-gnu.cmake $(configure_flags)
	cmake --build $(AARCH64_BUILD) -j$(JOBS)

# The tests labelled native-only (tests/CMakeLists.txt says why) are left to the native build.
test-aarch64: test-packages
	$(MAKE) aarch64
	ctest --test-dir $(AARCH64_BUILD) -LE native-only --output-on-failure -j$(JOBS)

bench-aarch64: aarch64
	$(AARCH64_RUN) ./$(AARCH64_BUILD)/bench/zorvant_solve_cost

deb:
	.ci/install-packages build test deb
	JOBS=$(JOBS) packaging/build-deb $(DEB_BUILD)

deb-arm64:
	.ci/install-packages build deb deb-arm64
	JOBS=$(JOBS) packaging/build-deb $(DEB_BUILD) arm64
	RUN="$(AARCH64_RUN)" packaging/check-deb $(DEB_BUILD)/zorvant_$(DEB_VERSION)_arm64.deb

# npm ci runs again only when web/package-lock.json has changed since it last succeeded.
web:
	.ci/install-packages web
	mkdir -p $(WEB_BUILD)/npm
	if ! cmp -s web/package-lock.json $(WEB_BUILD)/npm/node_modules/.zorvant-lock; then \
	  cp web/package.json web/package-lock.json $(WEB_BUILD)/npm/ && \
	  (cd $(WEB_BUILD)/npm && npm ci --no-audit --no-fund --loglevel=error) && \
	  cp web/package-lock.json $(WEB_BUILD)/npm/node_modules/.zorvant-lock; fi
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release $(configure_flags)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)

web-serve: web
	node web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT)

# Of the native build only the program and the in-process session tool the tests compare with,
# and of the software-format build the solve's cost, the figure the page's solve is set beside.
test-web: test-packages web configure
	cmake --build $(BUILD) --target zorvant zorvant_session_frames -j$(JOBS)
	cmake -S . -B $(SOFT_BUILD) -DZORVANT_SOFT_EXTENDED=ON $(configure_flags)
	cmake --build $(SOFT_BUILD) --target zorvant_solve_cost -j$(JOBS)
	web/test/run-tests $(BUILD) $(WEB_BUILD) $(SOFT_BUILD)

# packaging/release says what each file is; DEB_BUILD_OPTIONS=nocheck leaves out the packages'
# tests.
release:
	.ci/install-packages build test cross deb deb-arm64 web
	JOBS=$(JOBS) packaging/release $(RELEASE_BUILD) $(DIST)

# Every folder a build makes: these, their WERROR=1 twins, and those of CI's own scripts.
clean:
	rm -rf $(BUILD) $(SOFT_BUILD) $(AARCH64_BUILD) $(DEB_BUILD) $(WEB_BUILD) $(RELEASE_BUILD) $(DIST)
	rm -rf build-werror build-soft-werror build-aarch64-werror build-web-werror \
	       build-asan build-fuzz build-posix-fallbacks

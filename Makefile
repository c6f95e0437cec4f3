# make        configure and build into build/ (the program is build/zorvant)
# make run    build and start zorvant in this terminal
# make test   install what the tests lack (Debian packages), build, run every test
# make bench  build and run the benchmarks
# WERROR=1 treats warnings as errors for that one command; it does not stay in build/.
BUILD ?= build
CMAKE_FLAGS ?=
ifeq ($(WERROR),1)
CMAKE_FLAGS += -DZORVANT_WERROR=ON
else
CMAKE_FLAGS += -DZORVANT_WERROR=OFF
endif

.PHONY: all configure run test test-packages bench clean
all: configure
	cmake --build $(BUILD) -j$$(nproc)

configure:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

run: all
	./$(BUILD)/zorvant

test-packages:
	.ci/install-packages build test

test: test-packages
	$(MAKE) all
	ctest --test-dir $(BUILD) --output-on-failure -j$$(nproc)

bench: test-packages configure
	.ci/install-packages bench
	cmake --build $(BUILD) --target zorvant_bench -j$$(nproc)
	./$(BUILD)/bench/zorvant_bench

clean:
	rm -rf $(BUILD)

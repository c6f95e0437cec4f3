# make        configure and build into build/ (the program is build/zorvant)
# make run    build and start zorvant in this terminal
# make test   build and run every test
# make bench  build and run the benchmarks
BUILD ?= build
CMAKE_FLAGS ?=
ifeq ($(WERROR),1)
CMAKE_FLAGS += -DZORVANT_WERROR=ON
endif

.PHONY: all configure run test bench clean
all: configure
	cmake --build $(BUILD) -j$$(nproc)

configure:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

run: all
	./$(BUILD)/zorvant

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j$$(nproc)

bench: configure
	cmake --build $(BUILD) --target zorvant_bench -j$$(nproc)
	./$(BUILD)/bench/zorvant_bench

clean:
	rm -rf $(BUILD)

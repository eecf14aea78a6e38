# The two set-up commands of the project: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

.PHONY: run test package deps build build-asan bench fuzz tidy clean

run: build
	$(BUILD)/bin/quorvan

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package, made by CPack from build/ into build-pkg/.
package: build
	cpack -G DEB --config $(BUILD)/CPackConfig.cmake -B build-pkg
	@ls build-pkg/*.deb

deps:
	tools/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVAN_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

# The core and its tests once more under AddressSanitizer and UBSan (no windows).
build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVAN_GUI=OFF -DQUORVAN_SANITIZE=ON -DQUORVAN_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVAN_GUI=ON -DQUORVAN_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	@echo "benchmarks are in build-bench/bin/ (quorvan-bench, quorvan-bench-ui)"

# Fuzzes the case-file reader for FUZZ_SECONDS (not run by CI).
FUZZ_SECONDS ?= 600
fuzz:
	tools/install-deps --fuzz
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUORVAN_GUI=OFF -DQUORVAN_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target ficha_fuzz
	mkdir -p build-fuzz/corpus
	build-fuzz/bin/ficha_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=7000 \
	  build-fuzz/corpus tests/fixtures/cases

# The checks of .clang-tidy over src, on the compile commands of build/ (about a
# quarter of an hour on two cores, so not part of `make test`).
tidy: build
	tools/install-deps --tidy
	run-clang-tidy -quiet -p $(BUILD) -j $(JOBS) '^$(CURDIR)/src/.*\.cpp$$'

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench build-fuzz build-pkg

# The two commands a new user types: `make test` and `make run`.
.PHONY: test run deps build bench clean fuzz package

JOBS ?= $(shell nproc)

deps:
	@./scripts/install-deps

test: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Carries the sample mod in examples/ over into build/release/example-run/Результат.
run: build
	@./scripts/run-example build/release

# Every benchmark on a release build; prints the table and updates bench/RESULTS.md.
bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tagcarry tagcarry_gen bench_xml bench_launch xml_roundtrip
	bench/run-all build/release

# Runs each fuzz target for FUZZ_SECONDS (default 10 minutes each), one after the other.
FUZZ_SECONDS ?= 600
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(JOBS) ./fuzz/run.sh

# The Debian package of both programs, built in its own tree without tests or benchmarks.
package: deps
	cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTAGCARRY_BUILD_TESTS=OFF -DTAGCARRY_BUILD_BENCH=OFF
	cmake --build build/package -j $(JOBS) --target package

clean:
	rm -rf build

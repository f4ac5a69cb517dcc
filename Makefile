# The two commands a new user types: `make test` and `make run`.
.PHONY: test run deps build bench clean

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

run: build
	@echo "tagcarry: everything is built in build/release"

# Every benchmark on a release build; prints the table and updates bench/RESULTS.md.
bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tagcarry tagcarry_gen bench_xml xml_roundtrip
	bench/run-all build/release

clean:
	rm -rf build

# The two commands a new user types: `make test` and `make run`. Each installs only the
# Debian packages it needs (scripts/install-deps).
.PHONY: test tsan run deps build bench clean fuzz package windows test-windows

JOBS ?= $(shell nproc)

deps:
	@./scripts/install-deps all

test:
	@./scripts/install-deps test
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The XML library's, the carry-over's and the command line's tests under ThreadSanitizer.
tsan:
	@./scripts/install-deps test
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

build:
	@./scripts/install-deps test
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Builds the two programs alone (no tests, no GoogleTest) and carries the sample mod in
# examples/ over into build/app/example-run/Результат; says where the two programs are.
run:
	@./scripts/install-deps run
	cmake --preset app
	cmake --build --preset app -j $(JOBS)
	@./scripts/run-example build/app
	@echo
	@echo "The window:  build/app/ui/tagcarry-gui"
	@echo "The command: build/app/cli/tagcarry"

# Every benchmark on a release build; prints the table and updates bench/RESULTS.md.
bench:
	@./scripts/install-deps test bench
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tagcarry tagcarry_gen bench_xml bench_launch xml_roundtrip xml_sametree
	bench/run-all build/release

# Runs each fuzz target for FUZZ_SECONDS (default 10 minutes each), one after the other.
FUZZ_SECONDS ?= 600
fuzz:
	@./scripts/install-deps fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(JOBS) ./fuzz/run.sh

# The Debian package of both programs, built in its own tree without tests or benchmarks,
# with the hardening flags Debian builds its own packages with.
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package:
	@./scripts/install-deps test
	cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTAGCARRY_BUILD_TESTS=OFF -DTAGCARRY_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)"
	cmake --build build/package -j $(JOBS) --target package

# Windows: both programs cross-built with MinGW-w64 and the zip
# build/windows/tagcarry-<version>-windows-x64.zip.
WINDOWS_ENV = CCACHE_BASEDIR=$(CURDIR) CCACHE_NOHASHDIR=1 WINEPREFIX=$(CURDIR)/build/wine \
  WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
windows:
	@./scripts/install-deps windows
	$(WINDOWS_ENV) cmake --preset windows
	$(WINDOWS_ENV) cmake --build --preset windows -j $(JOBS) --target tagcarry tagcarry-gui
	cd build/windows && $(WINDOWS_ENV) cpack -G ZIP

# The platform, xml, carryover and cli suites built for Windows and run under Wine, then the
# programs end to end under Wine (compared with the Linux build's results) and the window
# under Xvfb.
test-windows: windows
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target tagcarry
	$(WINDOWS_ENV) cmake --build --preset windows -j $(JOBS)
	@# A Wine program started while the server of its prefix shuts down (as the server of the
	@# build's test discovery does a few seconds after it) dies before it runs: one server,
	@# kept running, serves the suites and the end-to-end runs.
	@mkdir -p build/wine
	$(WINDOWS_ENV) wineserver -k 2>/dev/null || true
	$(WINDOWS_ENV) wineserver -w
	$(WINDOWS_ENV) wineserver -p
	@# The prefix's own services start with the first program a server runs and inherit its
	@# output; started here, they hold no test's output open, which ctest would wait on until
	@# the server ends.
	$(WINDOWS_ENV) wineboot </dev/null >/dev/null 2>&1
	$(WINDOWS_ENV) ctest --preset windows -j $(JOBS) && $(WINDOWS_ENV) scripts/windows-e2e build/windows; \
	  status=$$?; $(WINDOWS_ENV) wineserver -k; exit $$status
	$(WINDOWS_ENV) scripts/windows-window-test build/windows

clean:
	rm -rf build

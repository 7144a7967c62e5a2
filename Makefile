# SPDX-License-Identifier: MIT
# make        Release build of plivex (build/release/plivex)
# make test   install what is missing, Debug build with ASan+UBSan, run every test
#             (and a warning-free release build: warnings are errors in both)
# make demo   build, start the bundled demo service, run plivex against it
# make deb    build the Debian package (build/deb/package/plivex_*.deb), checked by lintian
# make fuzz   build the libFuzzer targets with clang, run each FUZZ_SECONDS over fuzz/corpus/
#             (FUZZ_TARGETS="render load_config" runs only those)
# make check  clang-tidy over src/ with the project's .clang-tidy; fails on any finding
# make bench  benchmarks against their references; rewrites docs/benchmarks.md
#             (BENCH=core or BENCH=network runs one part and rewrites its section)
JOBS ?= $(shell nproc)
CMAKE_GENERATOR ?= Ninja

.PHONY: all release deps build-deps test demo deb bench fuzz check clean

all: release

deps:
	@scripts/install-deps

build-deps:
	@scripts/install-deps --build-only

# The release build needs neither the test libraries nor the fake service;
# it builds what `cmake --install build/release` installs.
release: build-deps
	cmake -S . -B build/release -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPLIVEX_TESTS=OFF
	cmake --build build/release -j $(JOBS) --target plivex plivex_man_page plivex_completion_scripts

# Warnings in the project's own code fail the build, in the test build and in
# a release build of plivex (optimisation finds warnings a debug build does not),
# which compiles while the tests run (scripts/run-tests).
test: deps
	cmake -S . -B build/test -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPLIVEX_SANITIZE=ON \
	  -DPLIVEX_WERROR=ON
	cmake --build build/test -j $(JOBS)
	cmake -S . -B build/warnings -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPLIVEX_TESTS=OFF \
	  -DPLIVEX_WERROR=ON
	scripts/run-tests build/test build/warnings $(JOBS)

demo: deps
	cmake -S . -B build/demo -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPLIVEX_TESTS=ON
	cmake --build build/demo -j $(JOBS) --target plivex fake_plivex
	@scripts/demo build/demo

# The package is checked by lintian, which must report no error.
deb:
	@scripts/install-deps --build-only --package
	cmake -S . -B build/deb -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPLIVEX_TESTS=OFF
	cmake --build build/deb -j $(JOBS)
	cd build/deb && cpack -G DEB
	lintian --fail-on error build/deb/package/plivex_*.deb

BENCH ?= all

bench:
	@scripts/install-deps --bench
	cmake -S . -B build/bench -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPLIVEX_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target plivex fake_plivex fold_scale summary_scale run_timed
	/usr/bin/python3 bench/run_benchmarks.py build/bench docs/benchmarks.md --only $(BENCH)

FUZZ_SECONDS ?= 60
# Empty: every target (fuzz/targets/fuzz_targets.cpp lists them).
FUZZ_TARGETS ?=

fuzz:
	@scripts/install-deps --dev-tools
	CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G $(CMAKE_GENERATOR) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIVEX_FUZZ=ON -DPLIVEX_TESTS=OFF -DCMAKE_UNITY_BUILD=OFF
	cmake --build build/fuzz -j $(JOBS) --target plivex_fuzzer
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

check:
	@scripts/install-deps --dev-tools
	CC=clang-14 CXX=clang++-14 cmake -S . -B build/check -G $(CMAKE_GENERATOR) \
	  -DCMAKE_BUILD_TYPE=Debug -DPLIVEX_TESTS=OFF -DCMAKE_UNITY_BUILD=OFF
	find src -name '*.cpp' | sort | xargs -P $(JOBS) -n 4 clang-tidy-14 -p build/check --quiet \
	  --warnings-as-errors='*'

clean:
	rm -rf build

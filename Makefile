# SPDX-License-Identifier: MIT
# make        Release build of plivex (build/release/plivex)
# make test   install what is missing, Debug build with ASan+UBSan, run every test
# make demo   build, start the bundled demo service, run plivex against it
# make deb    build the Debian package (build/deb/package/plivex_*.deb)
# make fuzz   build the libFuzzer targets with clang, run each FUZZ_SECONDS over fuzz/corpus/
# make check  clang-tidy over src/ with the project's .clang-tidy; fails on any finding
# make bench  benchmarks against their references; rewrites docs/benchmarks.md
JOBS ?= $(shell nproc)
CMAKE_GENERATOR ?= Ninja

.PHONY: all release deps test demo deb bench fuzz check clean

all: release

deps:
	@scripts/install-deps

release: deps
	cmake -S . -B build/release -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPLIVEX_TESTS=ON
	cmake --build build/release -j $(JOBS) --target plivex

test: deps
	cmake -S . -B build/test -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPLIVEX_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

demo: release
	cmake --build build/release -j $(JOBS) --target fake_plivex
	@scripts/demo build/release

deb: deps
	cmake -S . -B build/deb -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPLIVEX_TESTS=OFF
	cmake --build build/deb -j $(JOBS)
	cd build/deb && cpack -G DEB

bench: deps
	@scripts/install-bench-deps
	cmake -S . -B build/bench -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPLIVEX_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target plivex fake_plivex fold_scale run_timed
	/usr/bin/python3 bench/run_benchmarks.py build/bench docs/benchmarks.md

FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= parse_plivex_date render parse_dotenv load_config fold_work_days write_json \
                write_csv key_prompter

fuzz:
	@scripts/install-deps --dev-tools
	CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G $(CMAKE_GENERATOR) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIVEX_FUZZ=ON -DPLIVEX_TESTS=OFF
	cmake --build build/fuzz -j $(JOBS) $(addprefix --target ,$(addsuffix _fuzzer,$(FUZZ_TARGETS)))
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

check:
	@scripts/install-deps --dev-tools
	CC=clang-14 CXX=clang++-14 cmake -S . -B build/check -G $(CMAKE_GENERATOR) \
	  -DCMAKE_BUILD_TYPE=Debug -DPLIVEX_TESTS=OFF
	find src -name '*.cpp' | sort | xargs -P $(JOBS) -n 4 clang-tidy-14 -p build/check --quiet \
	  --warnings-as-errors='*'

clean:
	rm -rf build

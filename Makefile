# SPDX-License-Identifier: MIT
# make        Release build of plivex (build/release/plivex)
# make test   install what is missing, Debug build with ASan+UBSan, run every test
# make demo   build, start the bundled demo service, run plivex against it
# make deb    build the Debian package (build/deb/package/plivex_*.deb)
JOBS ?= $(shell nproc)
CMAKE_GENERATOR ?= Ninja

.PHONY: all release deps test demo deb clean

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

clean:
	rm -rf build

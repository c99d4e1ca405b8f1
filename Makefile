# Each goal first installs the packages that it misses. The presets are in CMakePresets.json.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
SOURCES = $(shell find . \( -path ./build -o -path ./.git \) -prune -o \( -name '*.cpp' -o -name '*.[ch]' \) -print)

.NOTPARALLEL:
.PHONY: demo test sanitize lint format fuzz bench clean setup setup-arm

demo: build-native
	rm -rf out
	build/native/bin/bakery out

test: test-native test-armhf

sanitize: test-asan test-tsan

lint: setup
	@clang-format-14 --dry-run --Werror $(SOURCES)
	cmake --preset lint --log-level=WARNING
	@run-clang-tidy-14 -p build/lint -quiet -j $(JOBS) >build/lint/report.txt 2>&1 \
		|| { grep -A3 -E '(error|warning):' build/lint/report.txt; exit 1; }

format: setup
	@clang-format-14 -i $(SOURCES)

fuzz: setup
	cmake --preset fuzz --log-level=WARNING
	cmake --build build/fuzz -j $(JOBS) --target fuzzer
	fuzz/run build/fuzz $(FUZZ_SECONDS)

bench: build-native
	build/native/bin/benchmarks

clean:
	rm -rf build out

setup:
	@tools/setup

setup-arm:
	@tools/setup arm

build-armhf: setup-arm

build-%: setup
	cmake --preset $* --log-level=WARNING
	cmake --build --preset $* -j $(JOBS)

test-%: build-%
	ctest --preset $* -j $(JOBS)

# The README's commands; thin wrappers over CMake.
BUILD    ?= build
PREFIX   ?= /usr/local
DESTDIR  ?=
SANITIZE ?=
WERROR   ?=
JOBS     ?= $(shell nproc)
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 20
FUZZ_TARGETS ?=
PROGRAMS = kivo install-kivo kivokey ombrel

# WERROR=1 turns warnings into errors, SANITIZE=1 builds with ASan and UBSan.
CMAKE_FLAGS = -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
  -DKIVO_WERROR=$(if $(WERROR),ON,OFF) \
  $(if $(SANITIZE),-DKIVO_SANITIZE=ON -DKIVO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
# The fuzz build is clang's, in a folder of its own; FUZZ_SECONDS is each
# target's run time, FUZZ_TARGETS (names) runs only those.
FUZZ_CMAKE_FLAGS = -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKIVO_FUZZ=ON -DKIVO_BENCH=OFF -DKIVO_WERROR=$(if $(WERROR),ON,OFF)

.PHONY: all bootstrap configure build run test install bench fuzz po clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Running needs the reader alone, installing the four programs.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target kivo
	@scripts/run-reader $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD)

bench: build
	@scripts/run-benchmarks $(BUILD)

fuzz:
	@FUZZ=1 scripts/bootstrap
	@cmake -S . -B $(FUZZ_BUILD) $(FUZZ_CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz-targets
	@scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

po: configure
	@cmake --build $(BUILD) --target pot

clean:
	rm -rf $(BUILD)

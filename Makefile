# The README's commands; thin wrappers over CMake.
BUILD    ?= build
PREFIX   ?= /usr/local
DESTDIR  ?=
SANITIZE ?=
WERROR   ?=
JOBS     ?= $(shell nproc)

# WERROR=1 turns warnings into errors, SANITIZE=1 builds with ASan and UBSan.
CMAKE_FLAGS = -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
  -DKIVO_WERROR=$(if $(WERROR),ON,OFF) \
  $(if $(SANITIZE),-DKIVO_SANITIZE=ON -DKIVO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)

.PHONY: all bootstrap configure build run test install bench po clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-reader $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: build
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD)

bench: build
	@scripts/run-benchmarks $(BUILD)

po: configure
	@cmake --build $(BUILD) --target pot

clean:
	rm -rf $(BUILD)

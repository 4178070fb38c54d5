# Two commands: `make run` builds PLVSET and starts it in a scratch directory
# that holds the shipped help file (so it runs on the built-in defaults);
# `make test` builds everything and runs every test; `make deb` builds the
# Debian package (installed under /usr) in build-deb.
BUILD    ?= build
TYPE     ?= RelWithDebInfo
WERROR   ?= OFF
SANITIZE ?= OFF
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DPLVSET_WERROR=$(WERROR) -DPLVSET_SANITIZE=$(SANITIZE)

.PHONY: run test build deb clean

run:
	@scripts/bootstrap.sh run
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DPLVSET_TESTS=OFF >/dev/null
	cmake --build $(BUILD) --target plvset
	mkdir -p .scratch/run
	cp data/plovik.hlp .scratch/run/
	cd .scratch/run && exec $(CURDIR)/$(BUILD)/plvset

test:
	@scripts/bootstrap.sh test
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DPLVSET_TESTS=ON >/dev/null
	cmake --build $(BUILD)
	ctest --test-dir $(BUILD) --output-on-failure -j2

build:
	@scripts/bootstrap.sh run
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)

deb:
	@scripts/bootstrap.sh deb
	cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLVSET_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	cmake --build build-deb
	cd build-deb && cpack -G DEB

clean:
	rm -rf $(BUILD) build-asan build-deb .scratch

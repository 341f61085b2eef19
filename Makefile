# The two commands of the README. Everything else is detail.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)

.PHONY: run test build deps configure clean package

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The quick lane first, so a plain fault shows in a minute; then the slow
# suites (labelled slow: Wine, the discs, the tools, the fuzzers' runs).
CTEST = cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

test: build
	@echo "== quick tests (ctest -LE slow)"
	@$(CTEST) -LE slow
	@echo "== slow tests (ctest -L slow)"
	@$(CTEST) -L slow

# The setup folder as a .tar.gz to hand out, and a .deb (in $(BUILD)).
package: build
	@cmake --build $(BUILD) --target package

run: build
	@bash tools/run.sh $(BUILD)

clean:
	@rm -rf $(BUILD)

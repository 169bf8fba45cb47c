# Entry points for people and CI; CMake does the real work.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps program build run test test-fast sanitize bench package check-fresh clean validate

all: program

# The Debian packages the goals on the command line need, installed first
# when missing (tools/install-deps holds the list; a no-op when all are there).
# The program alone (make, make run, make validate) needs the build group;
# whatever builds the tests or benchmarks needs the test group too.
DEPS_GROUPS := build
ifneq ($(filter build test test-fast sanitize bench,$(MAKECMDGOALS)),)
  DEPS_GROUPS += test
endif
ifneq ($(filter test test-fast package,$(MAKECMDGOALS)),)
  DEPS_GROUPS += package
endif
ifneq ($(filter fuzz,$(MAKECMDGOALS)),)
  DEPS_GROUPS += fuzz
endif

deps:
	@tools/install-deps $(DEPS_GROUPS)

# The first configure is a plain one: the program and its modules, without
# the tests and benchmarks, so make run needs nothing a test needs. make
# test configures the same folder again with them turned on; make run after
# that still builds only the program.
$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

program: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target program

run: program
	$(abspath $(BUILD))/quorvex

# Everything, the tests and benchmarks included.
build: deps $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DQUORVEX_TESTS=ON -DQUORVEX_BENCHMARKS=ON > $(BUILD)/configure.log || \
	  { cat $(BUILD)/configure.log; exit 1; }
	cmake --build $(BUILD) -j $(JOBS)

$(SAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUORVEX_SANITIZE=ON \
	      -DQUORVEX_TESTS=ON -DQUORVEX_BENCHMARKS=OFF $(CMAKE_ARGS)

sanitize: deps $(SAN_BUILD)/CMakeCache.txt
	cmake --build $(SAN_BUILD) -j $(JOBS)

# Every test twice: under AddressSanitizer and UndefinedBehaviorSanitizer,
# then in the normal build, whose CTest summary closes the output.
test: build sanitize
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every benchmark, then the pipe-mode soak's figures beside them.
bench: build
	for b in $(BUILD)/bench/*/*_bench; do $$b || exit 1; done
	cmake --build $(BUILD) --target soak_report

# The predictions against the measured data bank in data/itu-r-d1/: the
# table kept in README.md ("How far to trust the figures").
validate: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target quorvex_validate
	$(abspath $(BUILD))/tools/validate/quorvex_validate data/itu-r-d1
	$(abspath $(BUILD))/tools/validate/quorvex_validate --optimum data/itu-r-d1

# The Debian package of the normal build, in $(BUILD)/ (install it with
# apt install ./$(BUILD)/quorvex_*.deb).
package: program
	cd $(BUILD) && cpack -G DEB

# make run on a fresh Debian 12 chroot, as root and as a user with and
# without sudo (needs root; takes a while). Not part of make test.
FRESH_DIR ?= build-fresh
check-fresh:
	@tools/install-deps fresh
	JOBS=$(JOBS) tools/check-fresh $(FRESH_DIR)

# --one-file-system: never into what a killed check-fresh left mounted.
clean:
	rm -rf $(BUILD) $(SAN_BUILD)
	rm -rf --one-file-system $(FRESH_DIR)

# Coverage-guided fuzzing under ASan and UBSan, FUZZ_SECONDS per target.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= input_line number_format dialogue solar_table country_file sky_feeds

.PHONY: fuzz
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_FUZZ=ON \
	    $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
	  $(FUZZ_BUILD)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 \
	      $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

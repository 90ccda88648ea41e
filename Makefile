# The two commands of a new machine:  make demo   and   make test
BUILD ?= build
JOBS  ?= $(shell nproc)
# ccache (when installed) shares its results between clones of this tree and
# keeps the compiles that use the precompiled header
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all build demo test sanitize timings clean

all: build

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# builds only (the packages must be there: make demo or make test installs them)
build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

demo:
	tools/install-deps.sh build run demo
	$(MAKE) --no-print-directory build
	$(BUILD)/bin/golf-demo-db --terminal-journal $(BUILD)/bin/golf-card-terminal.journal \
	  --settings $(BUILD)/bin/golf.ini $(BUILD)/bin/golf-demo.db
	$(BUILD)/bin/golf-gtupdate-pass $(BUILD)/bin GOLF EMP_PASS_KEY
	tools/run-demo.sh

# every test on the embedded SQLite file, then the tests labelled "pg" once
# more on a throwaway PostgreSQL cluster (pg_virtualenv removes it afterwards)
test:
	tools/install-deps.sh build run pg
	$(MAKE) --no-print-directory build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(BUILD) && pg_virtualenv -t -o fsync=off -o synchronous_commit=off \
	  env GOLF_TEST_DB=pg QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -L pg

# the README's timings table, measured on this machine in one run of both
# engines (a throwaway PostgreSQL cluster; FIVE_YEARS=1 adds the five-year
# rows, BEFORE=<older build folder> that build's figures beside). Run it on a
# calm machine: nothing else building or testing.
timings:
	tools/install-deps.sh build run pg
	$(MAKE) --no-print-directory build
	tools/bench/timings.sh $(if $(FIVE_YEARS),--five-years) $(if $(BEFORE),--before $(BEFORE)) $(BUILD)

# the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer in
# a folder of their own (not part of make test; the options and the leak
# suppressions come with the tests, cmake/lsan.supp)
ASAN_BUILD ?= build-asan
sanitize:
	tools/install-deps.sh build run pg
	test -f $(ASAN_BUILD)/build.ninja || cmake -S . -B $(ASAN_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGOLF_SANITIZE=ON -DGOLF_PCH=OFF -DGOLF_PCH_PLAIN=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && pg_virtualenv -t -o fsync=off -o synchronous_commit=off \
	  env GOLF_TEST_DB=pg QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -L pg

clean:
	rm -rf $(BUILD)

# Two front doors: `make run` and `make test`. Everything else is a helper.
JOBS ?= $(shell nproc)
TEST_DIR := build/test
RUN_DIR := build/run

.PHONY: deps run test build-run build-test bench fuzz clean format

deps:
	./scripts/install-deps

build-run: deps
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=Release -DTAVIK_TESTS=OFF -DTAVIK_BENCH=ON
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build-run
	./scripts/run-main $(RUN_DIR)

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DTAVIK_SANITIZE=ON -DTAVIK_TESTS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j $(JOBS)

bench: build-run
	for b in $(RUN_DIR)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

format:
	find foundation model runtime player editor tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

# The libFuzzer binaries (clang) of the expression language, of the scene,
# object and interaction readers and of the player's path (seeded from the
# scenes), each run for FUZZ_SECONDS on a working corpus in build/fuzz seeded
# from fuzz/. Inputs are taken as long as the seeds: whole example scenes
# (56-81 KB, past libFuzzer's default 4,096 bytes) and a megabyte of blanks; a
# parse that is not linear in its text shows as a timeout.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus build/fuzz/scene-corpus build/fuzz/object-corpus build/fuzz/interaction-corpus \
		build/fuzz/player-corpus
	build/fuzz/numexpr_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=2097152 \
		build/fuzz/corpus fuzz/corpus
	build/fuzz/scene_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=20 -max_len=262144 -len_control=0 \
		build/fuzz/scene-corpus fuzz/scene-corpus
	build/fuzz/object_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=20 -max_len=262144 -len_control=0 \
		build/fuzz/object-corpus fuzz/object-corpus
	build/fuzz/interaction_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=20 -max_len=262144 -len_control=0 \
		build/fuzz/interaction-corpus fuzz/interaction-corpus
	build/fuzz/player_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=20 -max_len=262144 -len_control=0 \
		build/fuzz/player-corpus fuzz/player-corpus fuzz/scene-corpus

# The media import fuzzers: picture import (the editor's reader from bytes)
# and sound import (the sound layer's decoder), each run for FUZZ_SECONDS on a
# working corpus seeded from fuzz/, made from the examples' pictures and
# sounds. Inputs up to 64 KB: a picture or sound file of any format fits.
.PHONY: fuzz-media
fuzz: fuzz-media
fuzz-media: deps
	cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/fuzz -j $(JOBS) --target picture_fuzz sound_fuzz
	mkdir -p build/fuzz/picture-corpus build/fuzz/sound-corpus
	build/fuzz/picture_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=20 -max_len=65536 \
		build/fuzz/picture-corpus fuzz/picture-corpus
	build/fuzz/sound_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=20 -max_len=65536 \
		build/fuzz/sound-corpus fuzz/sound-corpus

clean:
	rm -rf build

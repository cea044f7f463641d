// Replays the scene loader's fuzz corpus, so that every input once found stays
// harmless.
#include "../../fuzz/SceneLoaderFuzzer.cpp"

#include "SceneSamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// Each corpus file is read whole in binary mode, so line endings and zero bytes reach the entry
// point unchanged. The final count keeps an emptied corpus directory from passing with nothing
// replayed.
TEST(SceneLoaderCorpus, EveryInputLoadsOrFailsCleanly)
{
    std::filesystem::path const corpus = std::filesystem::path(TAVIK_SOURCE_DIR) / "fuzz" / "scene-corpus";
    unsigned int inputs = 0;
    for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size()),
                  0);
        ++inputs;
    }
    EXPECT_GE(inputs, 2u);
}

// Feeds lengths 0, 13, 26 and so on below the full size, so the empty input is covered and the
// complete text is left out.
TEST(SceneLoaderCorpus, EveryPrefixOfARichSceneFailsCleanly)
{
    Tavik::Scene scene;
    TavikTest::fillRichScene(scene);
    std::string const text = Tavik::writeSceneText(scene);
    for (std::size_t n = 0; n < text.size(); n += 13)
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<std::uint8_t const*>(text.data()), n), 0);
}

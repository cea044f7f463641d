// Feeds arbitrary bytes to the reader of interaction files, as the
// interaction panel's Load does: every input ends in a loaded interaction or
// an archive error that leaves the interaction as it was, never a crash, a
// hang or a leak. What loads is checked, compiled, copied and written and read
// again. The tests replay its corpus in fuzz/interaction-corpus.
#include "model/core/NameString.h"
#include "model/interaction/Interaction.h"
#include "model/scene/SceneFile.h"
#include "runtime/InteractionRunner.h"

#include "foundation/Exception.h"

#include <boost/archive/archive_exception.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const text(reinterpret_cast<char const*>(data), size);
    Tavik::Interaction interaction;
    interaction.getName()->set("kept");
    std::string const before = Tavik::writeInteractionText(interaction);
    try {
        Tavik::readInteractionText(text, interaction);
    } catch (boost::archive::archive_exception const&) {
        if (Tavik::writeInteractionText(interaction) != before)
            std::abort(); // a failed load changed the interaction
        return 0;
    }
    try {
        interaction.check();
        std::unique_ptr<Tavik::InteractionRunner> runner(interaction.compile());
    } catch (My::Exception const&) {
    }
    Tavik::Interaction const copy(interaction);
    Tavik::Interaction again;
    Tavik::readInteractionText(Tavik::writeInteractionText(copy), again);
    return 0;
}

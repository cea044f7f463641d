/*
 * Supplies input and observation for tests of Interaction. fill builds a populated object whose
 * expressions, action tree and variable references give a copy or an archive trip something to
 * preserve. The save functions turn an interaction into a string and the matching load functions
 * read it into another one, text with text and binary with binary. tokens then makes two text
 * archives comparable, while a Recorder linked to an object keeps the order of the events it
 * hears.
 */
#ifndef TAVIK_TESTS_INTERACTIONFIXTURES_H
#define TAVIK_TESTS_INTERACTIONFIXTURES_H

// Shared by the interaction tests: a listener that writes down what it hears,
// a filled interaction, and archive round trips.

#include "model/actions/ConditionalInteractionAction.h"
#include "model/actions/VarChangeInteractionAction.h"
#include "model/interaction/Interaction.h"
#include "ModelTestSupport.h"

#include "foundation/Exception.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Tavik {
namespace testing {

// Every event as "name(index,toIndex)", or "name" when both are -1.
class Recorder : public Linkable
{
public:
    explicit Recorder(Linkable* watched = nullptr)
    {
        if (watched)
            linkTo(watched);
    }
    void handleNotification(Linkable const*, Event event) override
    {
        // One index other than -1 is enough for the long form: event x with index 2 and toIndex -1
        // is kept as "x(2,-1)". The sender is ignored, so a recorder linked to several objects
        // would mix their events in order of arrival.
        if (event.index == -1 && event.toIndex == -1)
            events.push_back(event.name);
        else
            events.push_back(event.name + "(" + std::to_string(event.index) + "," +
                             std::to_string(event.toIndex) + ")");
    }
    // Grows until a test clears it, which lets the test compare just the events of its next step.
    std::vector<std::string> events;
};

using TavikTest::checkMessage;

// Every list filled, the actions alternating between the two kinds, and a
// conditional action nested three deep.
inline void fill(Interaction& interaction)
{
    interaction.getName()->set("bounce");
    GenericParam* speed = interaction.getGenericParamsNewItem();
    speed->getName()->set("speed");
    speed->getDefaultValue()->set("2*pi");
    TemporaryVar* a = interaction.getTemporaryVarsNewItem();
    a->getName()->set("a");
    // The port named body is added further down. Setting an expression stores its text, and names
    // are resolved when the interaction is checked or compiled, so this order works.
    a->getStartValue()->set("colliding(each.body, other.body)");
    TemporaryVar* b = interaction.getTemporaryVarsNewItem();
    b->getName()->set("b");
    b->getStartValue()->set("speed + each.mass");
    interaction.getCollisionLayerPortsNewItem()->getName()->set("body");
    Influence* push = interaction.getInfluencesNewItem();
    push->getName()->set("push");
    push->getOtherReceivedValue()->set("a * b + shapeX");
    Influence* pull = interaction.getInfluencesNewItem();
    pull->getName()->set("pull");
    pull->getOtherReceivedValue()->set("-other.mass");
    interaction.getPropertyPortsNewItem()->getName()->set("mass");

    VarChangeInteractionAction* first = interaction.getInteractionActionsNewVarChangeInteractionActionItem();
    first->setVarReference(b);
    first->getValue()->set("b + 1");
    ConditionalInteractionAction* outer =
        interaction.getInteractionActionsNewConditionalInteractionActionItem();
    outer->getCondition()->set("a > 0");
    ConditionalInteractionAction* middle = outer->getIfActionsNewConditionalInteractionActionItem();
    middle->getCondition()->set("b > 1");
    VarChangeInteractionAction* elseChange = outer->getElseActionsNewVarChangeInteractionActionItem();
    elseChange->setVarReference(a);
    elseChange->getValue()->set("0");
    // Reached when a > 0 holds and b > 1 does not, for example a = 1 and b = 0. With b = 2 the
    // middle action has no if actions and nothing changes.
    ConditionalInteractionAction* inner = middle->getElseActionsNewConditionalInteractionActionItem();
    inner->getCondition()->set("colliding(1, -1)");
    VarChangeInteractionAction* deepest = inner->getIfActionsNewVarChangeInteractionActionItem();
    deepest->setVarReference(a);
    deepest->getValue()->set("a + speed");
    VarChangeInteractionAction* last = interaction.getInteractionActionsNewVarChangeInteractionActionItem();
    last->setVarReference(a);
    last->getValue()->set("a * 2");
}

inline std::string saveText(Interaction const& interaction)
{
    std::ostringstream stream(std::ios::binary);
    {
        // The inner scope destroys the archive before the string is taken, because a Boost archive
        // may finish its output only in its destructor.
        boost::archive::text_oarchive out(stream);
        out << interaction;
    }
    return stream.str();
}

inline void loadText(Interaction& interaction, std::string const& text)
{
    std::istringstream stream(text, std::ios::binary);
    // The constructor reads the archive header, so text that is not a Boost text archive throws
    // here, before the interaction is touched.
    boost::archive::text_iarchive in(stream);
    in >> interaction;
}

inline std::string saveBinary(Interaction const& interaction)
{
    std::ostringstream stream(std::ios::binary);
    {
        // Binary archives store native representations, so these bytes are meant for loadBinary in
        // the same kind of build.
        boost::archive::binary_oarchive out(stream);
        out << interaction;
    }
    return stream.str();
}

inline void loadBinary(Interaction& interaction, std::string const& bytes)
{
    std::istringstream stream(bytes, std::ios::binary);
    boost::archive::binary_iarchive in(stream);
    in >> interaction;
}

// The text archive without its header: the tokens after "serialization::archive N".
inline std::vector<std::string> tokens(std::string const& text)
{
    std::istringstream stream(text);
    std::vector<std::string> all;
    for (std::string token; stream >> token;)
        all.push_back(token);
    // The header tokens stay in place and only the third, the library's archive version, is
    // masked: "22 serialization::archive 19 0" ends as 22, serialization::archive, <version>, 0.
    // Shorter input is returned as split.
    if (all.size() >= 3)
        all[2] = "<version>";
    return all;
}

} // namespace testing
} // namespace Tavik

#endif
